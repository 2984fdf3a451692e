// The character drag family, one class per area (CRTP over a traits struct; the members are in
// chrctr_drags.h): the press lifts a character out of the roster or the area, the finger
// carries it, and the release lands it in the roster slot or on the area's ground line.
//
// Traits, named fields: `Controller` (the area controller class), `Lock` (the camera lock
// holder), `return_dist`, `ground_y`, `placed_layer`, `underwater`, `beach`, `strict_close`
// (the roster closes only when the release is strictly farther than the return distance).
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "characters/puppet.h"
#include "common/names.h"
#include "common/rest_spot.h"
#include "common/scene_util.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace ts {

inline constexpr float kCarriedScale = 0.8f;
inline constexpr float kRestoreScaleSeconds = 0.2f;  // OnEnableFalse's scale back

template <class Self, class Traits>
class ChrctrDrag : public eng::Behaviour, public CarryState {
 public:
  using Controller = typename Traits::Controller;

  eng::Vec3 offset;  // character minus pointer, world units, at pick-up
  eng::Vec3 Oscal;   // local scale when the component started
  int Sort = 0;      // resting order for some beach landings (set in the scene)
  float Dist = 0;    // vertical distance to the roster at a release with the roster open
  std::vector<eng::Ref<eng::SpriteRenderer>> Clicked_Chrctrs;
  std::vector<eng::Ref<eng::SpriteMesh>> Clicked_Chrctrs2;

  void start() override { Oscal = object().local_scale(); }
  bool carried() const override { return carried_; }

  void pointer_down() override {
    held_ = true;
    pick_up();
  }
  void pointer_drag() override {
    auto p = carrying_pointer_world(world());
    if (!p) return;
    object().set_position({p->x + offset.x, p->y + offset.y, 0});
  }
  void pointer_up() override {
    held_ = false;
    release();
  }
  // Taken out of play while the finger still holds it: the release never comes, so give the
  // camera back here, or the area could never pan again; the rest of that press pans nothing.
  void on_disable() override {
    if (!held_) return;
    held_ = false;
    world().input().set_cursor_visible(true);
    Traits::Lock::give_back_mid_press();
  }

  // Takes the character out of play for dragging (an animation event may call it).
  void OnEnableFalse() {
    eng::Object& me = object();
    world().tweens().scale(me, Oscal, kRestoreScaleSeconds).ease(eng::Ease::OutQuad);
    if (auto* own = me.get<eng::BoxCollider>()) world().destroy(*own);
    world().destroy(*this);
  }

  void pick_up() {
    eng::Object& me = object();
    if (auto p = pointer_world(world())) offset = me.position() - *p;
    pick_up_clear_flags();
    Clicked_Chrctrs2 = collect_refs<eng::SpriteMesh>(me);
    Clicked_Chrctrs = collect_refs<eng::SpriteRenderer>(me);
    set_sorting_layer(Clicked_Chrctrs2, kLayerCarried);
    set_sorting_layer(Clicked_Chrctrs, kLayerCarried);
    carried_ = true;
    pick_up_leave_seat();
    Traits::Lock::CamMove = false;
    if (eng::Object* container = world().find(Controller::kContainer)) me.set_parent(container, true);
    me.set_local_scale({kCarriedScale, kCarriedScale, kCarriedScale});
    pick_up_straighten();
    if (auto* anim = me.get<eng::Animator>()) anim->set_enabled(true);
    if constexpr (Traits::underwater) stop_particles(me);
    pick_up_look_at_hierarchy();
    if (Controller* c = Controller::instance.get()) set_place_colliders(c->CharactersPrefab, true);
  }

  // The release: back into the open roster when let go near it, else onto the ground line. A
  // member with its own drop rules overrides it and calls the three landings below.
  virtual void release() {
    eng::Object& me = object();
    world().input().set_cursor_visible(true);
    Traits::Lock::CamMove = true;
    // The roster counts as open only while its panel and this character's slot can be found:
    // a panel switched off meanwhile (a burst of roster taps) lands the character on the floor.
    eng::Object* roster = Controller::Pop ? nullptr : world().find(kRosterHeightObject);
    const bool open = roster && roster_slot();
    if (open) Dist = std::abs(me.position().y - roster->position().y);
    if (open && Dist < Traits::return_dist) {
      return_to_roster();
    } else if (open && (!Traits::strict_close || Dist > Traits::return_dist)) {
      put_into_area_closing();
    } else {
      put_into_area();
    }
  }

  // The character's roster slot "P" + name, when it is shown.
  eng::Object* roster_slot() const { return world().find(std::string(kSlotPrefix) + object().name()); }
  // Whether the character sits in its roster slot (then it draws on the roster's layer, whatever
  // a landing that is still running may do when it ends).
  static bool in_roster_slot(const eng::Object& character) {
    const eng::Object* p = character.parent();
    return p && p->name().size() == kSlotPrefix.size() + character.name().size() &&
           p->name().starts_with(kSlotPrefix) && p->name().ends_with(character.name());
  }

  // Onto the ground line, at an x where the child can reach it again (let go at or past the
  // edge, its body would stand beyond what any pan shows).
  void stand_on_ground() {
    eng::Object& me = object();
    me.set_local_position({me.local_position().x, Traits::ground_y, 0});
    const eng::Vec3 p = me.position();
    const float x = reachable_x(world(), Traits::Lock::kBounds, p.x, half_extent(me).x);
    if (x != p.x) me.set_position({x, p.y, p.z});
  }

  // Back into the roster slot "P" + name.
  void return_to_roster() {
    eng::Object& me = object();
    Controller* c = Controller::instance.get();
    if (c) remove_once(c->Chracters_on_ground, &me);
    const std::string slot_name = std::string(kSlotPrefix) + me.name();
    if (eng::Object* slot = world().find(slot_name)) {
      me.set_parent(slot, true);
      me.set_local_position({0, 0, 0});
    }
    roster_pose();
    if constexpr (Traits::underwater) stop_particles(me);
    set_sorting_layer(Clicked_Chrctrs2, kLayerRoster);
    set_sorting_layer(Clicked_Chrctrs, kLayerRoster);
    roster_let_go();
    me.set_local_scale({1, 1, 1});
    carried_ = false;
    if (c) {
      set_box_colliders(c->Picked_Items, false);
      set_place_colliders(c->CharactersPrefab, false);
    }
  }

  // Onto the ground line from an open roster, which slides shut (its panel is left active).
  // The slide's end action sets the placed layer on the parts collected at this pick-up, even
  // if the character has been picked up again meanwhile.
  void put_into_area_closing() {
    eng::Object& me = object();
    Controller* c = Controller::instance.get();
    if (c) c->Chracters_on_ground.push_back(me.ref());
    stand_on_ground();
    auto done = [character = me.ref(), drag = ref<ChrctrDrag>(), meshes = Clicked_Chrctrs2, sprites = Clicked_Chrctrs] {
      eng::Object* o = character.get();
      // Put back into the roster before the slide ended: it stays as the roster shows it.
      const bool back_in_slot = o && in_roster_slot(*o);
      if (!back_in_slot) {
        if constexpr (Traits::underwater)
          if (o) play_particles(*o);
        set_sorting_layer(meshes, Traits::placed_layer);
        set_sorting_layer(sprites, Traits::placed_layer);
      }
      if (ChrctrDrag* d = drag.get(); d && !back_in_slot) d->carried_ = false;
      if (Controller* ctl = Controller::instance.get()) set_box_colliders(ctl->Picked_Items, true);
    };
    if (c) {
      c->slide_roster(kRosterShutY, false, std::move(done));
    } else {
      Controller::Pop = true;
      done();
    }
  }

  // Onto the ground line with the roster closed (or, in the entrance, exactly at the distance).
  void put_into_area() {
    eng::Object& me = object();
    stand_on_ground();
    if constexpr (Traits::underwater) play_particles(me);
    set_sorting_layer(Clicked_Chrctrs2, Traits::placed_layer);
    set_sorting_layer(Clicked_Chrctrs, Traits::placed_layer);
    carried_ = false;
    if (Controller* c = Controller::instance.get()) set_box_colliders(c->Picked_Items, true);
  }

  bool receive(std::string_view op, std::optional<int> arg) override {
    static constexpr eng::Op<ChrctrDrag> ops[] = {{"OnEnableFalse", &ChrctrDrag::OnEnableFalse}};
    return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
  }

 protected:
  // ---- hooks of the pick-up, in the order they run; a member overrides the ones it needs ----
  // First, right after the grip is taken.
  virtual void pick_up_clear_flags() {}
  // After the carried layer is set, before the camera lock is cleared.
  virtual void pick_up_leave_seat() {}
  // After the move under the container and the carried scale.
  virtual void pick_up_straighten() {}
  // Last before the place colliders are switched on.
  virtual void pick_up_look_at_hierarchy() {}
  // ---- hooks of the return to the roster ----
  // In the slot: the animation stops (the rest pose).
  virtual void roster_pose() {
    if (auto* anim = object().get<eng::Animator>()) anim->set_enabled(false);
  }
  // After the roster's layer is set, before the scale goes back to 1.
  virtual void roster_let_go() {}

  // The character has come to rest (a member's own landing): it no longer looks carried.
  void landed() { carried_ = false; }

  static void stop_particles(eng::Object& character) {
    if (auto* p = character.get_in_children_first<eng::ParticleSystem>()) p->stop();
  }
  static void play_particles(eng::Object& character) {
    if (auto* p = character.get_in_children_first<eng::ParticleSystem>()) p->play();
  }

 private:
  bool held_ = false;  // between pointer_down and pointer_up
  bool carried_ = false;
};

}  // namespace ts
