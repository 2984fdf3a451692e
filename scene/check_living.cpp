// The props that move by themselves: every tap button sends names its target takes, and every
// sound object, child effect, seat and light a prop names is there. A gap here would only show
// as a prop that stays still (the game skips what it cannot find).
#include <string>
#include <string_view>

#include "areas/area_controllers.h"
#include "props/ambient_props.h"
#include "props/beach_props.h"
#include "props/boat_anims.h"
#include "props/fish_movement.h"
#include "props/tap_button.h"
#include "scene/check_parts.h"

namespace ts::scene::check {

namespace {

// The messages tap buttons send, and the class that takes each.
struct OpRow {
  // Both views point at string literals in the table below, so a row owns nothing and can be
  // constexpr.
  std::string_view op, component;
};
// Each message stands here once, with the class its target must carry. A message absent from this
// table is reported even if its target could take it, so a new tap message needs a row.
constexpr OpRow kOps[] = {{"JetSkiClick", "BoatAnims"},     {"BoatClick", "BoatAnims"},
                          {"SubmarineClick", "BoatAnims"},  {"ShowerClick", "ShowerObj"},
                          {"FishClick", "FishMovement"},    {"MermaidClick1", "UnderWaterObj"},
                          {"MermaidClick2", "UnderWaterObj"}};

// Puts the direct parent's name in front, giving "Parent/Child", so that objects sharing a name
// can be told apart in the report. A root has no parent and gives its bare name.
std::string name_of(const eng::Object& o) { return o.parent() ? o.parent()->name() + "/" + o.name() : o.name(); }

// Runs once for the press message and once for the release message of a button. An empty message
// means that phase sends nothing, which is no fault by itself.
void check_op(const Report& r, const TapButton& b, const std::string& op) {
  if (op.empty()) return;
  const std::string who = "tap button " + name_of(b.object());
  const OpRow* row = nullptr;
  for (const OpRow& x : kOps)
    if (x.op == op) row = &x;
  if (!row) return r.miss(who + " sends " + op + ", which no living prop takes");
  const eng::Object* target = b.targetObject.get();
  // A null target is passed over here because check_tap_buttons has already reported it; otherwise
  // one gap would be listed again for each message.
  if (target && !carries(*target, row->component))
    r.miss(who + " sends " + op + " to " + target->name() + ", which has no " + std::string(row->component));
}

void check_tap_buttons(const Report& r, eng::Object& root) {
  for (TapButton* b : root.get_all_in_children<TapButton>(true)) {
    const std::string who = "tap button " + name_of(b->object());
    if (!b->targetObject) r.miss(who + " has no target");
    // One message is enough: a button that acts on press alone or on release alone passes.
    if (b->TouchDown.empty() && b->TouchUp.empty()) r.miss(who + " sends nothing");
    check_op(r, *b, b->TouchDown);
    check_op(r, *b, b->TouchUp);
  }
}

// Accepts null, so a lookup result can be passed straight in and a missing object counts the same
// as one without a particle system.
bool effect_at(const eng::Object* o) { return o && o->get<eng::ParticleSystem>(); }

// Effects are found by position, not by name. Reordering the children of a prop therefore changes
// which object is tested.
void child_effect(const Report& r, const eng::Object& o, std::size_t i, const char* what) {
  if (!effect_at(o.child(i)))
    r.miss(name_of(o) + " has no " + what + " effect at child " + std::to_string(i));
}

void check_beach(const Report& r, eng::World& w, eng::Object& root) {
  check_sound_objects(r, w, root, {kJetSkiSound, kBoatSound, kSubmarineSound, kShowerSound});
  if (eng::Object* sand = find_in(root, kSandPar); !effect_at(sand)) r.miss("no particle effect " + std::string(kSandPar));
  for (BoatAnims* b : root.get_all_in_children<BoatAnims>(true)) {
    eng::Object& o = b->object();
    // The flags are tested independently, so an object with several set must meet the needs of
    // each. The jet ski's spray is child 0, but the boat's is child 1.
    if (b->JetSki) child_effect(r, o, 0, "spray");
    if (b->Boat) child_effect(r, o, 1, "spray");
    if (b->Submarine) {
      if (!b->SubCap) r.miss(name_of(o) + " has no hatch");
      if (!b->Sub_Child) r.miss(name_of(o) + " has no seat");
    }
  }
  for (ShowerObj* s : root.get_all_in_children<ShowerObj>(true))
    for (std::size_t i = 0; i < 2; ++i) child_effect(r, s->object(), i, "water");
  if (root.get_all_in_children<SandCave>(true).empty()) r.miss("no sand pile");
  std::vector<eng::Object*> edges;
  find_all_in(root, kPanCol, edges);
  bool spade = false;
  // Several objects may carry the edge's name; one with a box collider and a parent to move with
  // it is enough.
  for (eng::Object* e : edges) spade = spade || (e->get<eng::BoxCollider>() && e->parent());
  if (!spade) r.miss("no spade with a " + std::string(kPanCol) + " edge for the sand pile");
  for (BeachEnable* be : root.get_all_in_children<BeachEnable>(true)) {
    if (!be->DrumsObj) r.miss("BeachEnable has no drum seat");
    if (!be->Guitar) r.miss("BeachEnable has no guitar");
    if (!be->canvas3) r.miss("BeachEnable has no canvas3");
  }
  // A beam only has to be set, while an inner light must also have a sprite renderer. Missing
  // beams share one message; inner lights are reported one by one.
  for (lightRotate* l : root.get_all_in_children<lightRotate>(true)) {
    if (!l->light1 || !l->light2) r.miss("the disco lights lack a beam");
    for (const eng::Ref<eng::Object>& in : {l->InnerLight1, l->InnerLight2})
      if (!in || !in->get<eng::SpriteRenderer>()) r.miss("the disco lights lack an inner light sprite");
    if (l->LightColor.empty()) r.miss("the disco lights have no colours");
  }
}

void check_underwater(const Report& r, eng::World& w, eng::Object& root) {
  check_sound_objects(r, w, root, {UnderWaterObj::kMermaid1Sound, UnderWaterObj::kMermaid2Sound});
  for (UnderWaterObj* u : root.get_all_in_children<UnderWaterObj>(true))
    for (const eng::Ref<eng::Object>& par : {u->Mermaid_Par1, u->Mermaid_Par2}) {
      // The order of the two tests matters: the second reads the first child of p, which is valid
      // only once p is known to be set and to have its own effect.
      const eng::Object* p = par.get();
      if (!effect_at(p)) {
        r.miss("a mermaid has no particle effect");
      } else if (!effect_at(p->child(0))) {
        r.miss(p->name() + " has no child effect");
      }
    }
}

}  // namespace

// Tap buttons are checked in all three areas, the beach and underwater props only in their own.
// Each report refers to the caller's list, so misses from every area gather there in order.
void check_living(std::vector<std::string>& out, eng::World& w) {
  for (std::string_view area : {"EntranceScene", "BeachScene", "UnderwaterScene"}) {
    eng::Object* root = root_named(w, area);
    if (!root) continue;  // the areas' own check reports a missing root
    const Report r{out, std::string(area)};
    check_tap_buttons(r, *root);
    if (area == "BeachScene") check_beach(r, w, *root);
    if (area == "UnderwaterScene") check_underwater(r, w, *root);
  }
}

}  // namespace ts::scene::check
