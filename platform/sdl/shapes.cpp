/*
 * Turns shape descriptions and two fixed particle pictures into RGBA byte buffers on the CPU.
 * Shapes go through a signed distance in pixels, sampled at pixel centres, and the half pixel
 * either side of the edge becomes partial alpha. The sparkle and the note use formulas in
 * coordinates relative to the picture's side, so they look alike at different sizes. No state is
 * kept between calls. Colour is not multiplied by coverage; whoever blends the result must treat
 * it as straight alpha.
 */
#include "platform/sdl/shapes.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {

// A 16 x 4 unit shape would be 2048 x 512 pixels; k = 0.5 brings it to 1024 x 256. Zero or
// negative sides are raised first, so they end at the 2 pixel minimum. That minimum is applied
// after scaling, so a very thin shape gives up its exact aspect.
void shape_raster_size(float w, float h, int& px_w, int& px_h) {
  w = std::max(w, 0.001f);
  h = std::max(h, 0.001f);
  float fw = w * kShapePixelsPerUnit;
  float fh = h * kShapePixelsPerUnit;
  const float longest = std::max(fw, fh);
  if (longest > static_cast<float>(kShapeMaxSide)) {
    const float k = static_cast<float>(kShapeMaxSide) / longest;
    fw *= k;
    fh *= k;
  }
  px_w = std::clamp(static_cast<int>(std::lround(fw)), 2, kShapeMaxSide);
  px_h = std::clamp(static_cast<int>(std::lround(fh)), 2, kShapeMaxSide);
}

namespace {

struct V2 {
  float x, y;
};

float len(V2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Signed distance in pixels to the shape's edge: negative inside.
class Sdf {
 public:
  Sdf(const Shape& s, float w, float h) : s_(s), w_(w), h_(h) {
    const float shorter = std::min(w, h);
    // A corner is a share of the shorter side: at 0.5 the ends become half circles.
    radius_ = std::clamp(s.corner, 0.0f, 0.5f) * shorter;
    // The triangle's edges as outward half-planes (apex top centre, y down).
    const V2 a{w * 0.5f, 0}, b{w, h}, c{0, h};
    edge(a, b, 0);
    edge(b, c, 1);
    edge(c, a, 2);
  }

  float operator()(float x, float y) const {
    const float cx = w_ * 0.5f, cy = h_ * 0.5f;
    const float px = x - cx, py = y - cy;
    switch (s_.kind) {
      case ShapeKind::Rect:
        return std::max(std::fabs(px) - cx, std::fabs(py) - cy);
      case ShapeKind::RoundRect: {
        // Measured from the centre of the corner's arc: both positive means the point lies in the
        // corner square, where the distance is round; elsewhere the larger one decides.
        const float qx = std::fabs(px) - (cx - radius_);
        const float qy = std::fabs(py) - (cy - radius_);
        const float outside = len({std::max(qx, 0.0f), std::max(qy, 0.0f)});
        return outside + std::min(std::max(qx, qy), 0.0f) - radius_;
      }
      case ShapeKind::Ellipse: {
        // Distance estimate |p/r| (|p/r| - 1) / |p/r^2|: exact on the axes, close elsewhere.
        const float k0 = len({px / cx, py / cy});
        const float k1 = len({px / (cx * cx), py / (cy * cy)});
        // At the very centre k1 is 0 and the division below would fail; the centre is as deep as
        // the shorter half-axis.
        if (k1 < 1e-6f) return -std::min(cx, cy);
        return k0 * (k0 - 1) / k1;
      }
      case ShapeKind::Triangle: {
        float d = -1e9f;
        // Inside means behind all three edges, so the largest of the distances decides.
        for (const Edge& e : edges_) d = std::max(d, (x - e.ox) * e.nx + (y - e.oy) * e.ny);
        return d;
      }
    }
    return 0;
  }

 private:
  struct Edge {
    float ox, oy, nx, ny;
  };
  void edge(V2 a, V2 b, int i) {
    // Points a -> b -> c run clockwise on screen (y down), so the outward normal is (dy, -dx).
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float l = std::max(len({dx, dy}), 1e-6f);
    edges_[i] = {a.x, a.y, dy / l, -dx / l};
  }

  const Shape& s_;
  float w_, h_;
  float radius_ = 0;
  Edge edges_[3]{};
};

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::uint8_t byte(float v) { return unit_byte(v); }

}  // namespace

std::vector<std::uint8_t> rasterise_shape(const Shape& shape, int px_w, int px_h) {
  px_w = std::max(px_w, 1);
  px_h = std::max(px_h, 1);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(px_w) * static_cast<std::size_t>(px_h) * 4);
  const float w = static_cast<float>(px_w), h = static_cast<float>(px_h);
  const Sdf sdf(shape, w, h);
  // A bottom colour with alpha 0 means a plain fill, not a fade to transparent.
  const bool gradient = shape.fill_bottom.a > 0;
  const bool outlined = shape.outline.a > 0;
  const float outline_px = std::clamp(shape.outline_width, 0.0f, 0.5f) * std::min(w, h);
  std::uint8_t* p = out.data();
  for (int y = 0; y < px_h; ++y) {
    const float fy = static_cast<float>(y) + 0.5f;
    const Color fill = gradient ? mix(shape.fill, shape.fill_bottom, fy / h) : shape.fill;
    for (int x = 0; x < px_w; ++x, p += 4) {
      const float d = sdf(static_cast<float>(x) + 0.5f, fy);
      // A distance of -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (cover <= 0) continue;  // fully outside: transparent black
      Color c = fill;
      // The outline lies inside the edge. With outline_px = 5, d = -2 is pure outline, d = -5 an
      // even mix and d = -5.5 pure fill.
      if (outlined) c = mix(shape.outline, fill, std::clamp(0.5f - (d + outline_px), 0.0f, 1.0f));
      p[0] = byte(c.r);
      p[1] = byte(c.g);
      p[2] = byte(c.b);
      p[3] = byte(c.a * cover);
    }
  }
  return out;
}

}  // namespace eng::sdl

namespace eng::sdl {

std::vector<std::uint8_t> rasterise_sparkle(int px) {
  px = std::max(px, 4);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(px) * static_cast<std::size_t>(px) * 4);
  const float r = static_cast<float>(px) * 0.5f;
  std::uint8_t* p = out.data();
  for (int y = 0; y < px; ++y) {
    for (int x = 0; x < px; ++x, p += 4) {
      // Folding both axes with fabs makes the four quarters mirror images; 0 is the centre, 1 the
      // border.
      const float dx = std::fabs((static_cast<float>(x) + 0.5f - r) / r);
      const float dy = std::fabs((static_cast<float>(y) + 0.5f - r) / r);
      // Two thin diamonds crossed, and a soft round core.
      const float ray = std::max(1 - (dx + dy * 6), 1 - (dy + dx * 6));
      const float core = 1 - std::sqrt(dx * dx + dy * dy) / 0.3f;
      // The factors push the middle past 1 before clamping: the core is opaque out to 0.15 of the
      // half side and gone at 0.3.
      const float a = std::clamp(std::max(ray * 3, core * 2), 0.0f, 1.0f);
      p[0] = p[1] = p[2] = 255;
      p[3] = unit_byte(a);
    }
  }
  return out;
}

std::vector<std::uint8_t> rasterise_note(int px) {
  px = std::max(px, 4);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(px) * static_cast<std::size_t>(px) * 4);
  const float n = static_cast<float>(px);
  const float aa = 1.5f / n;  // edge softness, in shares of the side
  auto cover = [aa](float d) { return std::clamp(0.5f - d / aa, 0.0f, 1.0f); };  // d < 0 inside
  std::uint8_t* p = out.data();
  for (int y = 0; y < px; ++y) {
    for (int x = 0; x < px; ++x, p += 4) {
      const float u = (static_cast<float>(x) + 0.5f) / n, v = (static_cast<float>(y) + 0.5f) / n;  // v down
      // The head: a tilted ellipse low on the left.
      const float hx = u - 0.36f, hy = v - 0.76f;
      // 0.8 and 0.6 form a unit vector, so this turns the point without stretching it.
      const float rx = 0.8f * hx + 0.6f * hy, ry = -0.6f * hx + 0.8f * hy;
      // The factor 0.16 turns the ellipse's ratio into a rough distance in shares of the side, the
      // unit cover() expects.
      const float head = (std::sqrt(rx * rx / 0.045f + ry * ry / 0.022f) - 1) * 0.16f;
      // The stem up its right side, and the flag curling off its top.
      const float stem = std::max(std::fabs(u - 0.55f) - 0.045f, std::fabs(v - 0.44f) - 0.33f);
      // The flag's centre line is a parabola, dropping from v = 0.12 at the stem to about 0.32 at
      // its far end, fu = 0.3.
      const float fu = u - 0.55f, fv = v - 0.12f - 0.55f * fu * fu * 4;
      const float flag = std::max(std::fabs(fv) - 0.06f, std::max(-fu, fu - 0.3f));
      // Taking the largest coverage joins the parts without seams or doubled alpha where they
      // overlap.
      const float a = std::max(cover(head), std::max(cover(stem), cover(flag)));
      p[0] = p[1] = p[2] = 255;
      p[3] = unit_byte(a);
    }
  }
  return out;
}

}  // namespace eng::sdl
