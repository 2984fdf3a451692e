// The underwater world's drop rules: three rock surfaces, else the floor line.
#include "objects/obj_drags.h"

namespace ts {

namespace {

struct Surface {
  DropZone zone;
  float height;
};

constexpr Surface kSurfaces[] = {
    {{-1.43f, -0.54f, -1.53f, -0.4f}, -1.4f},
    {{-2.855f, -2.002f, -1.497f, -0.45f}, -1.35f},
    {{-5.395f, -4.626f, -1.303f, -0.506f}, -1.008f},
};

constexpr float kJumpHeight = 0.7f;
constexpr float kHopSeconds = 0.4f;

}  // namespace

void UW_ObjDrag::drop_table() {
  const eng::Vec3 at = object().position();
  for (const Surface& s : kSurfaces) {
    if (!s.zone.contains(at)) continue;
    landing_hop(s.height, kJumpHeight, kHopSeconds);
    return;
  }
  floor_drop();
}

}  // namespace ts
