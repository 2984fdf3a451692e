// Pictures kept ready to draw straight into a 32-bit frame (0xAARRGGBB words): premultiplied
// pixels stored as runs per row, so that drawing skips what is clear, copies what is opaque and
// blends only the rest. Internal to the SDL layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace eng::sdl {

// The frame drawn into: its pixels, the view inside it (the letterbox's inside), where the
// coordinates drawn to start, and the part of the view drawing is clipped to (all of it, or the
// part of a frame redrawn because it changed).
struct Frame {
  std::uint32_t* px = nullptr;
  int pitch = 0;  // words per row
  int x = 0, y = 0, w = 0, h = 0;
  int clip_x = 0, clip_y = 0, clip_w = 0, clip_h = 0;  // inside the view
  bool ok() const { return px && w > 0 && h > 0 && clip_w > 0 && clip_h > 0; }
  // The same frame clipped to the part `cx, cy, cw, ch` of its view (within the view).
  Frame clipped(int cx, int cy, int cw, int ch) const;
};

// The frame of a surface whose pixels are 0xAARRGGBB or 0x00RRGGBB words, with the view
// `x, y, w, h` inside it, clipped to the whole view; an empty frame for any other surface or a
// rectangle that is not wholly inside.
Frame frame_of(SDL_Surface* s, int x, int y, int w, int h);

// Blends `n` premultiplied pixels over `dst`.
void blend_span(std::uint32_t* dst, const std::uint32_t* src, int n);

// Packs straight red, green, blue in [0, 255] and alpha in [0, 255] into a premultiplied word.
inline std::uint32_t premultiplied(float r, float g, float b, std::uint32_t a) {
  const float k = static_cast<float>(a) * (1.0f / 255.0f);
  const auto c = [k](float v) { return static_cast<std::uint32_t>(v * k + 0.5f); };
  return (a << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

class RunImage {
 public:
  // Takes `w` x `h` premultiplied pixels, row by row.
  void assign(const std::uint32_t* px, int w, int h);
  // Draws the image with its top left corner at (x, y) of the frame's view, inside its clip.
  void draw(const Frame& f, int x, int y) const;
  int width() const { return w_; }
  int height() const { return h_; }
  bool empty() const { return w_ == 0 || h_ == 0; }
  // What it holds in memory.
  std::size_t bytes() const {
    return px_.capacity() * sizeof(std::uint32_t) + runs_.capacity() * sizeof(Run) + rows_.capacity() * sizeof(Row);
  }

 private:
  struct Run {
    std::int32_t x, n;  // n > 0: n opaque pixels from x; n < 0: -n translucent ones
  };
  struct Row {
    std::uint32_t run, px;  // the row's first run and the first of its pixels
  };
  int w_ = 0, h_ = 0;
  std::vector<std::uint32_t> px_;
  std::vector<Run> runs_;
  std::vector<Row> rows_;  // h + 1
};

}  // namespace eng::sdl
