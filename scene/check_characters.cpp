// The characters of an area's roster: the hierarchy the drags, the collectables and the
// dress-up address by child index, place name and depth, and the sorting band of each.
#include <algorithm>
#include <string>

#include "common/names.h"
#include "effects/collectable.h"
#include "platform/anim/animator.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "scene/check_parts.h"

namespace ts::scene::check {

namespace {

constexpr int kWornOrderReach = 10;  // the most a worn prop adds to its body part's order (glasses)

// The character's own box first, every place a shallower trigger volume.
bool check_boxes(const Report& r, eng::Object& c) {
  const std::string n = c.name();
  std::vector<eng::BoxCollider*> boxes = c.get_all_in_children<eng::BoxCollider>(true);
  // The box list has to begin with the character itself. If it does not, there is no own depth to
  // measure the places against, and false makes check_character stop for this character.
  if (boxes.empty() || &boxes.front()->object() != &c) {
    r.miss(n + "'s own box collider is not the first of its hierarchy");
    return false;
  }
  // Depths are compared in world units: a box of size 2 at scale 0.5 is 1 deep, and a place of
  // size 1 at scale 1 is then reported, because equal depth counts as too deep.
  const float own_depth = boxes.front()->size.z * c.lossy_scale().z;
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    const eng::BoxCollider& place = *boxes[i];
    if (!place.is_trigger) r.miss(n + "/" + place.object().name() + " is not a trigger volume");
    if (place.size.z * place.object().lossy_scale().z >= own_depth)
      r.miss(n + "/" + place.object().name() + " is as deep as the character's own box");
  }
  return true;
}

// The part group and the necklace's reference part.
void check_part_groups(const Report& r, eng::Object& c) {
  const std::string n = c.name();
  eng::Object* parts = c.child(0);
  // The count test must come first: it makes sure that child(i) exists in the loop below, where
  // the result is used untested.
  if (!parts || parts->child_count() < 9) {
    r.miss(n + " has no part group of 9 parts at child 0");
  } else {
    for (std::size_t i = 0; i < 9; ++i)
      if (!parts->child(i)->get<eng::SpriteMesh>()) r.miss(n + "'s part " + std::to_string(i) + " has no sprite mesh");
  }
  eng::Object* neck_group = c.child(1);
  if (!neck_group || !neck_group->child(0) || !neck_group->child(0)->get<eng::SpriteMesh>())
    r.miss(n + " has no collar part at child 0 of child 1");
}

// Places at the depths the collectables climb; from the right hand, the other-hand anchor (3 up,
// then children 1, 0, 0).
void check_places(const Report& r, eng::Object& c) {
  const std::string n = c.name();
  struct PlaceDepth {
    std::string_view name;
    int depth;
    std::size_t count;
  };
  for (const PlaceDepth& p : {PlaceDepth{kHandPlace, 6, 2}, {kHatPlace, 6, 1}, {kGlassesPlace, 6, 1},
                              {kMouthPlace, 6, 1}, {kNeckPlace, 5, 1}, {kShoePlace, 3, 1}}) {
    std::vector<eng::Object*> found;
    find_all_in(c, p.name, found);
    // With a wrong count the depths are not looked at, so a missing or extra place gives one line
    // for that name.
    if (found.size() != p.count) {
      r.miss(n + " has " + std::to_string(found.size()) + " " + std::string(p.name) + ", not " + std::to_string(p.count));
      continue;
    }
    for (eng::Object* o : found) {
      if (depth_below(*o, c) != p.depth) r.miss(n + "/" + std::string(p.name) + " is not " + std::to_string(p.depth) + " levels below");
      if (!o->get<eng::BoxCollider>()) r.miss(n + "/" + std::string(p.name) + " has no trigger volume");
    }
  }
  std::vector<eng::Object*> hands;
  find_all_in(c, kHandPlace, hands);
  eng::Object* right = nullptr;
  // The right hand is told apart by its parent's bone, not by its order in the tree; if several
  // match, the last one is kept.
  for (eng::Object* h : hands)
    if (h->parent() && h->parent()->name() == bone_name(Bone::RightLowerArm)) right = h;
  if (!right) {
    r.miss(n + " has no " + std::string(kHandPlace) + " under " + std::string(bone_name(Bone::RightLowerArm)));
  } else {
    // Three steps up from a hand place at depth 6 lead to depth 3, and children 1, 0, 0 lead back
    // down to depth 6. The walk stops at the first null, so a branch that is cut off ends as a
    // finding.
    eng::Object* up = right;
    for (int i = 0; i < 3 && up; ++i) up = up->parent();
    eng::Object* anchor = up && up->child(1) && up->child(1)->child(0) ? up->child(1)->child(0)->child(0) : nullptr;
    if (!anchor || anchor->name() != kHandPlace) r.miss(n + " has no other-hand anchor");
  }
}

// Sorting orders: one character and what it wears stay inside its band.
void check_band(const Report& r, eng::Object& c, int stride) {
  const std::string n = c.name();
  eng::Object* parts = c.child(0);
  int lo = 1 << 30, hi = -(1 << 30);
  for (eng::Renderer* rd : c.get_all_in_children<eng::Renderer>(true)) {
    if (dynamic_cast<eng::ParticleSystem*>(rd)) continue;
    lo = std::min(lo, rd->sorting_order);
    hi = std::max(hi, rd->sorting_order);
  }
  // Part 0 gets room for a worn prop: with lo 100, hi 128, the part at 120 and a stride of 30, hi
  // becomes 130 and the span 31, which is reported. A span of exactly 30 is reported too.
  if (parts && parts->child(0))
    if (auto* head = parts->child(0)->get<eng::SpriteMesh>()) hi = std::max(hi, head->sorting_order + kWornOrderReach);
  if (hi >= lo && hi - lo + 1 >= stride) r.miss(n + "'s sorting orders span " + std::to_string(hi - lo + 1) + ", not fewer than " + std::to_string(stride));
}

void check_area_extras(const Report& r, eng::Object& c, RigKind kind) {
  const std::string n = c.name();
  if (kind == RigKind::Beach) {
    const std::size_t k = c.child_count();
    // Children are addressed from the end, so appending one to a beach character shifts both. The
    // size test comes first because k is unsigned and k - 2 would wrap round for a smaller count.
    if (k < 2 || c.child(k - 2)->name() != kBallHolder) r.miss(n + "'s second-to-last child is not " + std::string(kBallHolder));
    if (k < 1 || !c.child(k - 1)->get<eng::SpriteRenderer>()) r.miss(n + "'s last child has no sprite");
    const eng::Animator* anim = c.get<eng::Animator>();
    for (std::string_view p : {kDrumPose, kBallPose, kGuitarPose})
      if (anim && !anim->has_parameter(p)) r.miss(n + "'s animator has no \"" + std::string(p) + "\"");
  }
  if (kind == RigKind::Underwater && !c.get_in_children_first<eng::ParticleSystem>(true)) r.miss(n + " has no bubbles");
}

}  // namespace

// Checks one character of the roster. Its parent must be a slot named after it that hangs directly
// in the panel. The box check gates what follows, so a character without its own box gets no lines
// about parts, places or sorting.
void check_character(const Report& r, eng::Object& c, eng::Object& panel, int stride, RigKind kind, std::string_view drag) {
  const std::string n = c.name();
  if (!carries(c, drag)) r.miss(n + " has no " + std::string(drag));
  if (!c.get<eng::Animator>()) r.miss(n + " has no animator");
  eng::Object* slot = c.parent();
  if (!slot || slot->name() != std::string(kSlotPrefix) + n || slot->parent() != &panel)
    r.miss("no roster slot P" + n + " for " + n);
  if (!check_boxes(r, c)) return;
  check_part_groups(r, c);
  check_places(r, c);
  check_band(r, c, stride);
  check_area_extras(r, c, kind);
}

}  // namespace ts::scene::check
