#include "props/boat_anims.h"

#include <cmath>

#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace ts {

void BoatAnims::start() {
  eng::Object& me = object();
  // Floating things sit in the unturned beach container, so the local angle is the world one.
  const float span = std::fabs(kRockDegrees - me.local_euler().z);
  world().tweens().ping_pong_rotate(me, eng::Axis::Z, kRockDegrees, span / kRockDegreesPerSecond);
  Right = true;
}

void BoatAnims::stop_rocking(eng::Object& obj) { obj.world().tweens().cancel_ping_pong(obj); }

}  // namespace ts
