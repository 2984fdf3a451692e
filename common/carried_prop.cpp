#include "common/carried_prop.h"

#include "common/scene_util.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace ts {

void hop(eng::Object& prop, eng::Vec3 end, float height, float seconds, std::function<void()> landed) {
  eng::Ref<ObjDragCore> drag;
  std::uint64_t serial = 0;
  if (auto* d = prop.get<ObjDragCore>()) {
    serial = ObjDragCore::next_hop_++;
    d->hop_serial_ = serial;
    drag = d->ref<ObjDragCore>();
  }
  jump_tween(prop, end, height, 1, seconds).on_complete([drag, serial, landed = std::move(landed)] {
    if (ObjDragCore* d = drag.get(); d && d->hop_serial_ == serial) d->hop_serial_ = 0;
    if (landed) landed();
  });
}

std::optional<eng::Vec3> ObjDragCore::pointer() const { return pointer_world(world(), screenPoint.z); }

void ObjDragCore::stop_hop() {
  if (hop_serial_ == 0) return;
  hop_serial_ = 0;
  world().tweens().kill(object());
}

}  // namespace ts
