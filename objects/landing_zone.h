// A drop zone where the rules land props at fixed heights, with the surface those props stand
// on. The scene lays its furniture on these surfaces, and its check holds it to them.
#pragma once

#include <string_view>

#include "common/scene_util.h"

namespace ts {

struct LandingZone {
  std::string_view name;  // what shows the surface
  DropZone zone;
  float top;      // world height of the surface; with `inside`, the floor inside the picture
  float rest;     // where props land (their centres)
  float hanging;  // where the necklace lands, which hangs from its picture's top
  bool inside = false;  // props land inside the picture (a tank), not on its top
};

}  // namespace ts
