// The prop drag family's shared steps. Included only where the members are instantiated
// (obj_drags.cpp); everyone else sees the declarations in obj_drag.h.
#pragma once

#include "objects/obj_drag.h"
#include "common/rest_spot.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"

namespace ts {

// Takes the prop's resting state: local position and scale, and the sorting order that drops
// restore through `Sort`. The collectable waits disabled until a press switches it on.
template <class Self, class Traits>
void ObjDrag<Self, Traits>::start() {
  eng::Object& me = object();
  Pos = me.local_position();
  Oscal = me.local_scale();
  if (auto* c = collectable()) c->set_enabled(false);
  if (auto* sprite = me.get<eng::SpriteRenderer>()) Sort = sprite->sorting_order;
  Dragging_Bool = true;
}

template <class Self, class Traits>
void ObjDrag<Self, Traits>::press() {
  eng::Object& me = object();
  held_ = true;
  stop_hop();  // a hop still running would pull the prop out of the finger
  if (auto p = pointer()) offset = me.position() - *p;
  if constexpr (Traits::pick_up_sound == PickUpSound::Second) play_sound(world(), kPickUpSound);
  press_after_sound();
  Lock::CamMove = false;
  // Sets the flag again after a collectable cleared it; left false, carry would return at once and
  // the release would skip the drop table.
  if constexpr (Traits::press_sets_dragging) Dragging_Bool = true;
  if (auto* c = collectable()) c->set_enabled(true);
  me.get_or_add<eng::Body>([](eng::Body& body) {
    body.use_gravity = false;
    body.is_kinematic = true;
  });
  // floor_y and the landing heights are local coordinates, so they count from this container; if
  // it is not found, the prop stays under its old parent.
  if (eng::Object* container = world().find(Traits::container)) me.set_parent(container, true);
  set_sprite_order(me, Traits::carried_order);
  press_extra();
  if constexpr (Traits::pick_up_sound == PickUpSound::Last) play_sound(world(), kPickUpSound);
}

template <class Self, class Traits>
void ObjDrag<Self, Traits>::carry() {
  // False once a collectable has taken the prop, so a finger still moving does not pull it off the
  // character.
  if (!Dragging_Bool) return;
  auto p = carrying_pointer();
  if (!p || !carry_allowed()) return;
  object().set_position({p->x + offset.x, p->y + offset.y, 0});
}

template <class Self, class Traits>
void ObjDrag<Self, Traits>::release() {
  // Cleared before the hooks and the drop table, so a disable they cause is not taken for a prop
  // lost mid-press, which would hand the lock back again.
  held_ = false;
  world().input().set_cursor_visible(true);
  Lock::CamMove = true;
  release_before_table();
  bool ran = false;
  // Members without a collectable drop at every release, whatever the flag held before; only a
  // running hop still keeps them from the table.
  if constexpr (kAlwaysRunsTable) Dragging_Bool = true;
  // A garment thrown off a character mid-carry is still on its way down: its hop places it.
  if (Dragging_Bool && !hopping()) {
    // Let go at or past the edge: the drop table sees it where the child can reach it.
    eng::Object& me = object();
    const eng::Vec3 p = me.position();
    const float x = reachable_x(world(), kPan, p.x, half_extent(me).x);
    if (x != p.x) me.set_position({x, p.y, p.z});
    drop_table();
    ran = true;
  }
  // Otherwise a collectable put the prop on a character: it stays where it is.
  if constexpr (Traits::release_sound == ReleaseSound::Always) {
    play_sound(world(), kReleaseSound);
  } else if constexpr (Traits::release_sound == ReleaseSound::WhenTableRan) {
    if (ran) play_sound(world(), kReleaseSound);
  }
}

template <class Self, class Traits>
bool ObjDrag<Self, Traits>::covered_by_roster() const {
  const Controller* c = Controller::instance.get();
  if (!c) return false;
  const auto p = pointer();
  return p && c->roster_covers(*p);
}

template <class Self, class Traits>
void ObjDrag<Self, Traits>::on_disable() {
  if (!held_) return;
  held_ = false;
  world().input().set_cursor_visible(true);
  Lock::give_back_mid_press();
}

template <class Self, class Traits>
void ObjDrag<Self, Traits>::OnEnableFalse() {
  eng::Object& me = object();
  world().destroy(*this);
  if (auto* box = me.get<eng::BoxCollider>()) world().destroy(*box);
  world().tweens().scale(me, Oscal, kRestoreScaleSecondsProp);
}

template <class Self, class Traits>
bool ObjDrag<Self, Traits>::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<ObjDrag> ops[] = {{"OnEnableFalse", &ObjDrag::OnEnableFalse}};
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

// Compiles to nothing for members whose Collectable is void. For the others the collectable stays
// off until the next press enables it.
template <class Self, class Traits>
void ObjDrag<Self, Traits>::collectable_release() {
  if constexpr (!std::is_void_v<Collectable>) {
    if (auto* c = collectable()) {
      c->set_enabled(false);
      c->onetime = true;
    }
    if (Controller* ctl = Controller::instance.get()) remove_once(ctl->Picked_Items, &object());
  }
}

template <class Self, class Traits>
void ObjDrag<Self, Traits>::destroy_body() {
  if (auto* body = object().get<eng::Body>()) world().destroy(*body);
}

// Ends the pick-up state before the jump starts, then lets rest_spot_local adjust the target, so
// the prop may land at another point than asked. With order_at_once false it keeps the carried
// order in the air and takes `Sort` on landing.
template <class Self, class Traits>
void ObjDrag<Self, Traits>::hop_to(eng::Vec3 end, float height, float seconds, bool order_at_once,
                                   std::function<void()> landed) {
  eng::Object& me = object();
  collectable_release();
  destroy_body();
  if (order_at_once) set_sprite_order(me, Sort);
  end = rest_spot_local(me, kPan, end);
  // The drag may be gone when the hop lands (OnEnableFalse): keep what the landing needs.
  hop(me, end, height, seconds, [prop = me.ref(), sort = Sort, order_at_once, landed = std::move(landed)] {
    eng::Object* o = prop.get();
    if (!o) return;
    if (!order_at_once) set_sprite_order(*o, sort);
    if (landed) landed();
  });
}

// Keeps the x where the prop was let go: a drink can at local x 4 over surface A asks for (4,
// -1.15, 0), with jump height 0.4 and 0.4 seconds.
template <class Self, class Traits>
void ObjDrag<Self, Traits>::landing_hop(float height, float jump_height, float seconds,
                                        std::function<void()> landed) {
  hop_to({object().local_position().x, height, 0}, jump_height, seconds, false, std::move(landed));
}

// Touches neither the collectable nor the sorting order; floor_drop and the drop tables see to
// those.
template <class Self, class Traits>
void ObjDrag<Self, Traits>::set_down(eng::Vec3 local) {
  destroy_body();
  object().set_local_position(rest_spot_local(object(), kPan, local));
}

template <class Self, class Traits>
void ObjDrag<Self, Traits>::floor_drop() {
  eng::Object& me = object();
  collectable_release();
  set_down({me.local_position().x, Traits::floor_y, 0});
  set_sprite_order(me, Sort);
}

}  // namespace ts
