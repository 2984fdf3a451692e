// The 3:2 area the game draws into inside a window or image of any size, and the mapping of
// output pixels (origin top left, y down) to viewport pixels (origin bottom left, y up).
#pragma once

#include "platform/scene/math.h"

namespace eng::sdl {

inline constexpr float kViewAspect = 1.5f;  // width over height

struct Viewport {
  int x = 0, y = 0, w = 0, h = 0;  // in output pixels, origin top left

  // Output pixel to viewport pixel; points in the bars land outside [0, w] x [0, h].
  Vec3 to_view(float out_x, float out_y) const {
    return {out_x - static_cast<float>(x), static_cast<float>(y + h) - out_y, 0};
  }
  // Viewport pixel to output pixel.
  void to_output(Vec3 view, float& out_x, float& out_y) const {
    out_x = static_cast<float>(x) + view.x;
    out_y = static_cast<float>(y + h) - view.y;
  }
  bool contains_output(float out_x, float out_y) const {
    return out_x >= static_cast<float>(x) && out_x < static_cast<float>(x + w) &&
           out_y >= static_cast<float>(y) && out_y < static_cast<float>(y + h);
  }
};

// The largest centred 3:2 rectangle inside an output of `out_w` x `out_h`; bars take the rest.
inline Viewport letterbox(int out_w, int out_h) {
  Viewport v;
  if (out_w <= 0 || out_h <= 0) return v;
  if (static_cast<float>(out_w) > static_cast<float>(out_h) * kViewAspect) {
    v.h = out_h;
    v.w = static_cast<int>(static_cast<float>(out_h) * kViewAspect + 0.5f);
  } else {
    v.w = out_w;
    v.h = static_cast<int>(static_cast<float>(out_w) / kViewAspect + 0.5f);
  }
  if (v.w < 1) v.w = 1;
  if (v.h < 1) v.h = 1;
  v.x = (out_w - v.w) / 2;
  v.y = (out_h - v.h) / 2;
  return v;
}

}  // namespace eng::sdl
