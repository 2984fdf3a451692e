// The underwater world's drop rules: three rock surfaces, else the floor line.
#include "objects/obj_drags.h"
#include "objects/underwater_zones.h"

namespace ts {

namespace {

constexpr float kJumpHeight = 0.7f;
constexpr float kHopSeconds = 0.4f;

}  // namespace

void UW_ObjDrag::drop_table() {
  const eng::Vec3 at = object().position();
  for (const LandingZone& s : underwater::kLandings) {
    if (!s.zone.contains(at)) continue;
    landing_hop(s.rest, kJumpHeight, kHopSeconds);
    return;
  }
  floor_drop();
}

}  // namespace ts
