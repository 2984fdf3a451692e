/*
 * Runs a prop's jump and links it to the prop's drag by tween id: hop stores the id, stop_hop
 * kills that tween, and landing clears it.
 */
#include "common/carried_prop.h"

#include "common/scene_util.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace ts {

void hop(eng::Object& prop, eng::Vec3 end, float height, float seconds, std::function<void()> landed) {
  ObjDragCore* d = prop.get<ObjDragCore>();
  if (d) d->stop_hop();  // one hop at a time
  eng::Tween& t = jump_tween(prop, end, height, 1, seconds);
  const std::uint64_t id = t.id();
  eng::Ref<ObjDragCore> drag;
  if (d) {
    d->hop_tween_ = id;
    drag = d->ref<ObjDragCore>();
  }
  t.on_complete([drag, id, landed = std::move(landed)] {
    // The drag may be gone by now, and the id check keeps one hop's completion from clearing the
    // id of another. A prop without a drag still gets its landing action.
    if (ObjDragCore* o = drag.get(); o && o->hop_tween_ == id) o->hop_tween_ = 0;
    if (landed) landed();
  });
}

std::optional<eng::Vec3> ObjDragCore::pointer() const { return pointer_world(world(), screenPoint.z); }
std::optional<eng::Vec3> ObjDragCore::carrying_pointer() const {
  return carrying_pointer_world(world(), screenPoint.z);
}

// Only the hop's own tween: a prop being eaten keeps shrinking.
void ObjDragCore::stop_hop() {
  if (hop_tween_ == 0) return;
  world().tweens().kill(hop_tween_);
  hop_tween_ = 0;
}

}  // namespace ts
