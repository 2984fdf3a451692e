// The beach's drop rules and the steps of a beach prop's press that undo what holding it meant.
#include <string>

#include "effects/beach_collectable.h"
#include "objects/beach_zones.h"
#include "objects/obj_drags.h"
#include "common/rest_spot.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "props/boat_anims.h"

namespace ts {

namespace {

using namespace beach;

constexpr float kJumpHeight = 0.5f;
constexpr float kHopSeconds = 0.4f;

enum class Placement {
  Landing,     // hop to (x, height, 0)
  ConeHome,    // hop to Pos; the cone's scoop (child 0) goes when it lands
  Deck,        // hop to (x, height, z)
  Boat,        // the same, then it rocks with the boat
  Home,        // hop to Pos
  HomeHeight,  // hop to (x, Pos y, z)
  Floor,       // set onto the floor line; a ball glides down and bounces
};

struct Row {
  std::string_view name{};     // the prop's object name, or
  std::string_view tag{};      // its tag; either matches, and neither given: any prop
  std::string_view not_tag{};  // but not a prop of this tag
  const DropZone* zone = nullptr;  // null: anywhere
  Placement placement = Placement::Floor;
  float height = 0;
  std::string_view needs{};    // a scene object the landing needs; without it the next row is tried
  bool rides = false;          // the zone moves with the `needs` object's rides (the boat's deck)

  bool matches(const eng::Object& p) const {
    if (!not_tag.empty() && p.tag() == not_tag) return false;
    if (name.empty() && tag.empty()) return true;
    return (!name.empty() && p.name() == name) || (!tag.empty() && p.tag() == tag);
  }
};

constexpr Row kRows[] = {
    {.tag = kBurgerTag, .zone = &kBurgerSpot1.zone, .placement = Placement::Landing, .height = kBurgerSpot1.rest},
    {.name = kBeachHandHeld, .tag = kBurgerTag, .zone = &kBurgerSpot2.zone, .placement = Placement::Landing,
     .height = kBurgerSpot2.rest},
    {.tag = kBurgerTag, .zone = &kBurgerSpot3.zone, .placement = Placement::Landing, .height = kBurgerSpot3.rest},
    {.name = kBeachHandHeld, .tag = kBurgerTag, .zone = &kBurgerSpot4.zone, .placement = Placement::Landing,
     .height = kBurgerSpot4.rest},
    {.name = kBeachHandHeld, .zone = &kCollectorSpot1.zone, .placement = Placement::Landing, .height = kCollectorSpot1.rest},
    {.name = kBeachHandHeld, .zone = &kCollectorSpot2.zone, .placement = Placement::Landing, .height = kCollectorSpot2.rest},
    {.tag = kConeTag, .zone = &kConeStand, .placement = Placement::ConeHome},
    {.name = kBeachHandHeld, .tag = kCharacterTag, .zone = &kBoatDeck.zone, .placement = Placement::Deck,
     .height = kBoatDeck.rest, .needs = kBoat, .rides = true},
    {.zone = &kBoatZone.zone, .placement = Placement::Boat, .height = kBoatZone.rest, .needs = kBoat},
    {.zone = &kReturnZone, .placement = Placement::Home},
    {.name = kBeachFood, .not_tag = kTarboozTag, .zone = &kIceCreamZone, .placement = Placement::HomeHeight},
    {.tag = kTarboozTag, .zone = &kTarboozSpot, .placement = Placement::HomeHeight},
    {.placement = Placement::Floor},
};

void set_child0_active(eng::Object& prop, bool on) {
  if (eng::Object* c = prop.child(0)) c->set_active(on);
}
void show_own_sprite(eng::Object& prop, bool on) {
  if (auto* sprite = prop.get<eng::SpriteRenderer>()) sprite->set_enabled(on);
}

void set_pose_everywhere(std::string_view pose) {
  if (BeachSceneObj* c = BeachSceneObj::instance.get())
    for (const auto& ch : c->CharactersPrefab)
      if (auto* anim = ch ? ch->get<eng::Animator>() : nullptr) anim->set_bool(pose, false);
}

void marker_home(eng::World& w, std::string_view marker) {
  eng::Object* m = w.find(marker);
  eng::Object* container = w.find(kBeachContainer);
  if (m && container) m->set_parent(container, true);
}

// Right after the grip is taken: the look the prop has in the hand, and off the boat.
void press_looks(eng::Object& me) {
  const std::string& tag = me.tag();
  if (tag == kConeTag || tag == kPanTag) set_child0_active(me, true);
  if (tag == kFishRodTag) {
    show_own_sprite(me, false);
    set_child0_active(me, true);
  }
  BoatAnims::leave_deck(me);
  if (auto* rocking = me.get<BoatAnims>()) {
    me.world().destroy(*rocking);
    BoatAnims::stop_rocking(me);
  }
  // A ball still gliding down or bouncing stays in the finger.
  if (me.name() == kBeachBall) me.world().tweens().kill(me);
}

// After the carried order: straight, back on the props' layer, and a guitar or ball taken back
// from whoever held it.
void press_take_back(eng::Object& me) {
  eng::World& w = me.world();
  me.set_local_euler({0, 0, 0});
  if (auto* s = me.get<eng::SpriteRenderer>()) {
    s->sorting_layer = std::string(kBeachPropLayer);
    // The in-hand look (child 0) draws with the prop, in front of whoever it passes.
    if (eng::Object* c = me.child(0))
      if (auto* cs = c->get<eng::SpriteRenderer>()) cs->sorting_order = s->sorting_order + 1;
  }
  if (me.name() == kBeachGuitar) {
    if (eng::AudioSource* s = sound_source(w, kGuitarSound)) s->stop();
    marker_home(w, kGuitarMarker);
    set_pose_everywhere(kGuitarPose);
  }
  if (me.name() == kBeachBall) {
    set_pose_everywhere(kBallPose);
    marker_home(w, kBallMarkerL);
    marker_home(w, kBallMarkerR);
  }
}

// Let go while free: the fishing rod and the pan lose their in-hand look; a look that stays
// (the cone's, until it is home) comes to rest with the prop.
void release_looks(eng::Object& me, int sort) {
  if (eng::Object* c = me.child(0))
    if (auto* cs = c->get<eng::SpriteRenderer>()) cs->sorting_order = sort + 1;
  if (me.tag() == kFishRodTag) {
    show_own_sprite(me, true);
    set_child0_active(me, false);
  }
  if (me.tag() == kPanTag) set_child0_active(me, false);
}

template <class Drag>
void place(Drag& d, const Row& r, bool reset_scale) {
  eng::Object& me = d.object();
  const eng::Vec3 lp = me.local_position();
  switch (r.placement) {
    case Placement::Landing:
      d.landing_hop(r.height, kJumpHeight, kHopSeconds);
      break;
    case Placement::ConeHome:
      d.hop_to(d.Pos, kJumpHeight, kHopSeconds, false, [ref = me.ref()] {
        if (eng::Object* o = ref.get()) set_child0_active(*o, false);
      });
      break;
    case Placement::Deck: {
      // On the deck it rides with the boat from the end of the hop.
      eng::Object* vehicle = d.world().find(r.needs);
      d.hop_to({lp.x, r.height, lp.z}, kJumpHeight, kHopSeconds, false,
               vehicle ? BoatAnims::board(*vehicle, me) : std::function<void()>{});
      break;
    }
    case Placement::Boat:
      d.hop_to({lp.x, r.height, lp.z}, kJumpHeight, kHopSeconds, false, [ref = me.ref()] {
        if (eng::Object* o = ref.get()) o->get_or_add<BoatAnims>();
      });
      break;
    case Placement::Home:
      d.hop_to(d.Pos, kJumpHeight, kHopSeconds);
      break;
    case Placement::HomeHeight:
      d.hop_to({lp.x, d.Pos.y, lp.z}, kJumpHeight, kHopSeconds);
      break;
    case Placement::Floor:
      if (reset_scale) me.set_local_scale(d.Oscal);
      if (me.name() == kBeachBall) {
        d.collectable_release();
        if (auto* body = me.template get<eng::Body>()) d.world().destroy(*body);
        ball_fall(me, rest_spot_local(me, Drag::kPan, {lp.x, kFloorY, 0}), d.Sort);
      } else {
        d.floor_drop();
      }
      break;
  }
}

// Whether `at` lies in the row's zone; a zone that rides with its object is taken where that
// object is now (the deck where the boat has gone).
bool in_zone(eng::World& w, const Row& r, eng::Vec3 at) {
  if (!r.zone) return true;
  eng::Object* vehicle = r.rides ? w.find(r.needs) : nullptr;
  const eng::Vec3 d = vehicle ? BoatAnims::away_from_rest(*vehicle) : eng::Vec3{};
  return DropZone{r.zone->x_min + d.x, r.zone->x_max + d.x, r.zone->y_min + d.y, r.zone->y_max + d.y}.contains(at);
}

// The first row that holds for the prop where it was let go. A row whose landing needs an
// object the scene lacks is passed over, with one line in the log.
template <class Drag>
void run_table(Drag& d, bool reset_scale) {
  eng::Object& me = d.object();
  const eng::Vec3 at = me.position();
  bool logged = false;
  for (const Row& r : kRows) {
    if (!r.matches(me) || !in_zone(d.world(), r, at)) continue;
    if (!r.needs.empty() && !d.world().find(r.needs)) {
      if (!logged) d.world().log().warn("beach: no " + std::string(r.needs) + " to land " + me.name() + " on");
      logged = true;
      continue;
    }
    place(d, r, reset_scale);
    return;
  }
}

}  // namespace

void BeachDup_ObjDrag::press_after_sound() { press_looks(object()); }
void BeachDup_ObjDrag::press_extra() { press_take_back(object()); }
void BeachDup_ObjDrag::release_before_table() {
  if (Dragging_Bool) release_looks(object(), Sort);
}
void BeachDup_ObjDrag::drop_table() { run_table(*this, true); }

void BeachDup2_ObjDrag::press_after_sound() { press_looks(object()); }
void BeachDup2_ObjDrag::press_extra() { press_take_back(object()); }
bool BeachDup2_ObjDrag::carry_allowed() const { return object().position().x < kKeepLeftOfX; }

// A free prop let go at or right of the far-left end's edge, where the finger left it behind,
// goes back into the end; one a character took during the drag stays with the character.
void BeachDup2_ObjDrag::release_before_table() {
  if (!Dragging_Bool) return;
  eng::Object& me = object();
  const eng::Vec3 p = me.position();
  if (p.x >= kKeepLeftOfX) me.set_position({kPutBackX, p.y, 0});
  release_looks(me, Sort);
}

// After the put-back only the ice-cream zone and the watermelon's spot lie this far left; the
// floor line keeps the prop's scale.
void BeachDup2_ObjDrag::drop_table() { run_table(*this, false); }

}  // namespace ts
