// Pictures resampled on the CPU through a turn, a scale and a mirror, with their edges smoothed
// and a tint applied, into premultiplied 0xAARRGGBB words (see blend.h). Internal to the SDL layer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/picture.h"

namespace eng::sdl {

// A picture's place on screen, in viewport pixels with y down: its centre, the vector its full
// width spans (ex) and the one its full height spans upwards (ey).
struct Quad {
  float cx = 0, cy = 0;
  float exx = 0, exy = 0, eyx = 0, eyy = 0;
};

// The part of a box to fill: `x0, y0` from its top left corner, `w` x `h` pixels.
struct Window {
  int x0 = 0, y0 = 0, w = 0, h = 0;
};

// A picture's pixels premultiplied, framed by copies of its edge texels so that sampling near
// the edge needs no bounds checks.
class Premultiplied {
 public:
  static constexpr int kPad = 2;
  void assign(const std::uint8_t* rgba, int w, int h);
  // The texel at (x, y), for x in [-kPad, w + kPad) and y likewise.
  const std::uint32_t* at(int x, int y) const {
    return px_.data() + static_cast<std::ptrdiff_t>(y + kPad) * stride_ + (x + kPad);
  }
  int width() const { return w_; }
  int height() const { return h_; }
  int stride() const { return stride_; }
  std::size_t bytes() const { return px_.capacity() * sizeof(std::uint32_t); }

 private:
  int w_ = 0, h_ = 0, stride_ = 0;
  std::vector<std::uint32_t> px_;
};

// Resamples `rgba` (straight alpha, sw x sh) through the map that takes the source's full width
// to (exx, exy) and its full height, upwards, to (eyx, eyy), tinted, into a box of `bw` x `bh`
// pixels with the quad's centre at its middle. Pixels outside the picture are clear; those on
// its edges are covered in part. Pictures shrunk by more than half again are averaged over
// several samples a pixel; others are sampled once, from `pm` (the same pixels premultiplied).
class Resampler {
 public:
  Resampler(const std::uint8_t* rgba, const Premultiplied& pm, const Quad& map, Color tint, int bw, int bh);
  // Pixels x0 .. x1 - 1 of row y of the box; each the same whatever part of the row is asked for.
  void row(int y, int x0, int x1, std::uint32_t* out) const;
  // The window `win` of the box, row by row, into `out`.
  void window(const Window& win, std::vector<std::uint32_t>& out) const;

 private:
  void sampled_row(int y, int x0, int x1, std::uint32_t* out) const;
  void averaged_row(int y, int x0, int x1, std::uint32_t* out) const;

  const std::uint8_t* rgba_;
  const Premultiplied& pm_;
  int sw_, sh_;
  bool flat_ = true;  // a map that squeezes the picture to nothing: all clear
  float da_dx_ = 0, db_dx_ = 0, da_dy_ = 0, db_dy_ = 0;
  float pa_ = 1, pb_ = 1;  // pixels per unit across and up the picture
  float hx_ = 0, hy_ = 0;
  int bw_ = 0;
  int n_ = 1;  // samples a side
  Color tint_;
  bool plain_ = true;  // no tint
};

}  // namespace eng::sdl
