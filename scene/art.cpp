/*
 * Builds the game's pictures, either by passing a shape or emoji description to the engine or by
 * painting pixels on the CPU. Painter only records: each drawing call appends one Op, and
 * `texture` hands a copy of the recording to a lazily made texture. When the pixels are wanted,
 * `paint` replays the ops in recorded order on a Canvas. There every shape becomes a signed
 * distance function that `fill_sdf` blends into premultiplied floats, and `rgba` turns those into
 * straight-alpha bytes. An op's numbers are unpacked by position, so the recording calls and
 * `Canvas::draw` must agree on their order.
 */
#include "scene/art.h"

#include <algorithm>
#include <cmath>

namespace ts::art {

namespace {

constexpr int kMaxSide = 1024;  // pixels: keeps large scenery textures affordable

float clamp01(float v) { return std::min(std::max(v, 0.0f), 1.0f); }
// Plain length: std::hypot's care for overflow costs a lot per pixel and is not needed here.
float len(float x, float y) { return std::sqrt(x * x + y * y); }

}  // namespace

// `t` is not clamped, so a value outside 0 to 1 runs past the end colours. Alpha is mixed like the
// other channels.
Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color darker(Color c, float amount) { return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a}; }
// The white it mixes towards borrows the alpha of `c`, so only the colour changes and a
// translucent colour stays as translucent.
Color lighter(Color c, float amount) { return mix(c, {1, 1, 1, c.a}, amount); }
Color alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

PictureRef emoji(std::string name, std::string glyph, float size) {
  return eng::Picture::make_emoji(std::move(name), std::move(glyph), size);
}

PictureRef shape(std::string name, const ShapeDef& def, float w, float h) {
  eng::Shape s;
  s.kind = def.kind;
  s.fill = def.fill;
  s.fill_bottom = def.bottom;
  s.outline = def.outline;
  s.corner = def.corner;
  s.outline_width = def.outline_width;
  return eng::Picture::make_shape(std::move(name), s, w, h);
}

PictureRef rect(std::string name, Color top, Color bottom, float w, float h) {
  return shape(std::move(name), {.kind = eng::ShapeKind::Rect, .fill = top, .bottom = bottom}, w, h);
}

PictureRef ellipse(std::string name, Color fill, float w, float h) {
  return shape(std::move(name), {.kind = eng::ShapeKind::Ellipse, .fill = fill}, w, h);
}

// ---- Canvas: paints a recording --------------------------------------------------------

namespace {

using Op = Painter::Op;
using Fill = Painter::Fill;

class Canvas {
 public:
  explicit Canvas(const Painter::Recording& r)
      : w_(r.w), h_(r.h), density_(r.density), pw_(r.pw), ph_(r.ph),
        px_(static_cast<std::size_t>(pw_) * static_cast<std::size_t>(ph_) * 4, 0.0f),
        xs_(static_cast<std::size_t>(pw_)) {
    const float pixel = 1.0f / density_;
    // Samples sit at pixel centres: with a width of 2 and a density of 100, column 0 is at 0.005 -
    // 1 = -0.995.
    for (int ix = 0; ix < pw_; ++ix) xs_[static_cast<std::size_t>(ix)] = (static_cast<float>(ix) + 0.5f) * pixel - w_ / 2;
  }

  void draw(const Op& op, const std::vector<float>& points);
  std::vector<std::uint8_t> rgba() const;

 private:
  // What a shape knows of one row without measuring each pixel: outside [out0, out1] nothing is
  // covered, inside [in0, in1] everything is (each at least a pixel from the edge).
  struct Row {
    // A default Row rules nothing out and, as in0 > in1, promises nothing either, so every pixel
    // in the box gets measured.
    float out0 = -1e30f, out1 = 1e30f;
    float in0 = 1, in1 = 0;  // none
  };
  static Row any_row(float) { return {}; }

  // Blends `f` wherever `sdf` (signed distance in world units, negative inside) says, inside
  // the box given in world units; `rows` spares measuring pixels plainly in or out.
  template <class Sdf, class Rows = Row (*)(float)>
  void fill_sdf(float x0, float y0, float x1, float y1, const Fill& f, Sdf&& sdf, Rows&& rows = any_row);

  void circle(float cx, float cy, float r, const Fill& f);
  void ellipse(float cx, float cy, float rx, float ry, const Fill& f);
  void round_rect(float x0, float y0, float x1, float y1, float r, const Fill& f);
  void line(float x0, float y0, float x1, float y1, float width, const Fill& f);
  void polygon(std::span<const float> xy, const Fill& f);
  void arc(float cx, float cy, float r, float deg0, float deg1, float width, const Fill& f);

  float w_, h_;
  float density_;
  // `px_` and `xs_` are sized from these two in the constructor, and members initialise in
  // declaration order, so these must stay above them.
  int pw_, ph_;
  std::vector<float> px_;  // premultiplied RGBA, rows top to bottom
  std::vector<float> xs_;  // x of each column's centre, in world units
};

template <class Sdf, class Rows>
void Canvas::fill_sdf(float x0, float y0, float x1, float y1, const Fill& f, Sdf&& sdf, Rows&& rows) {
  const float pixel = 1.0f / density_;
  // World box to pixel box, one pixel of margin for the soft edge.
  const int ix0 = std::max(0, static_cast<int>(std::floor((x0 + w_ / 2) * density_)) - 1);
  const int ix1 = std::min(pw_ - 1, static_cast<int>(std::ceil((x1 + w_ / 2) * density_)) + 1);
  // Rows count downwards while y points up, so the top edge y1 gives the first row. Clamping to
  // the picture cuts off overhanging shapes and leaves the loops empty for shapes wholly outside.
  const int iy0 = std::max(0, static_cast<int>(std::floor((h_ / 2 - y1) * density_)) - 1);
  const int iy1 = std::min(ph_ - 1, static_cast<int>(std::ceil((h_ / 2 - y0) * density_)) + 1);
  // The floor keeps the gradient's division finite for a box without height.
  const float span = std::max(y1 - y0, 1e-6f);
  for (int iy = iy0; iy <= iy1; ++iy) {
    const float y = h_ / 2 - (static_cast<float>(iy) + 0.5f) * pixel;
    // The gradient spans the box passed in, so for lines and arcs it includes the stroke's width.
    // The clamp serves the margin rows just outside the box.
    const Color c = mix(f.top, f.bottom, clamp01((y1 - y) / span));
    float* row = &px_[static_cast<std::size_t>(iy) * static_cast<std::size_t>(pw_) * 4];
    // Called once per row, before any distance in that row is asked for; `polygon` relies on this
    // to prepare its lists.
    const Row known = rows(y);
    for (int ix = ix0; ix <= ix1; ++ix) {
      const float x = xs_[static_cast<std::size_t>(ix)];
      if (x < known.out0 || x > known.out1) continue;
      // Cover falls from 1 to 0 across one pixel centred on the edge. At density 100 a point 0.002
      // outside gets 0.5 - 0.2 = 0.3, and a point exactly on the edge gets 0.5.
      const float cover = x >= known.in0 && x <= known.in1 ? 1.0f : clamp01(0.5f - sdf(x, y) / pixel);
      if (cover <= 0) continue;
      const float a = c.a * cover;
      float* p = row + static_cast<std::size_t>(ix) * 4;
      if (a >= 1) {  // covers what was there: the blend below gives exactly this
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = 1;
        continue;
      }
      // The colour is multiplied by its alpha here, so what is already in `p` only needs scaling
      // by the share that still shows through.
      p[0] = c.r * a + p[0] * (1 - a);
      p[1] = c.g * a + p[1] * (1 - a);
      p[2] = c.b * a + p[2] * (1 - a);
      p[3] = a + p[3] * (1 - a);
    }
  }
}

void Canvas::draw(const Op& op, const std::vector<float>& points) {
  const auto& v = op.v;
  switch (op.kind) {
    case Op::Kind::Circle: circle(v[0], v[1], v[2], op.fill); break;
    case Op::Kind::Ellipse: ellipse(v[0], v[1], v[2], v[3], op.fill); break;
    case Op::Kind::RoundRect: round_rect(v[0], v[1], v[2], v[3], v[4], op.fill); break;
    case Op::Kind::Line: line(v[0], v[1], v[2], v[3], v[4], op.fill); break;
    // `first` and `count` are in floats, not in points: a triangle has a count of 6.
    case Op::Kind::Polygon: polygon(std::span<const float>(points).subspan(op.first, op.count), op.fill); break;
    case Op::Kind::Arc: arc(v[0], v[1], v[2], v[3], v[4], v[5], op.fill); break;
  }
}

void Canvas::circle(float cx, float cy, float r, const Fill& f) {
  const float m = 1.0f / density_;
  fill_sdf(
      cx - r, cy - r, cx + r, cy + r, f, [=](float x, float y) { return len(x - cx, y - cy) - r; },
      [=](float y) {
        const float dy = std::fabs(y - cy);
        Row row;
        // Half chords of circles one pixel larger and smaller bracket the edge. With r = 0.5, m =
        // 0.01 and dy = 0.3 they are about 0.412 and 0.387, so only the thin strips between them
        // need a square root per pixel.
        const float out = (r + m) * (r + m) - dy * dy;
        // The row misses the circle. With out0 above out1 every x fails the range test, so the
        // whole row is skipped.
        if (out <= 0) return Row{.out0 = 1, .out1 = 0};
        row.out0 = cx - std::sqrt(out);
        row.out1 = cx + std::sqrt(out);
        const float in = (r - m) * (r - m) - dy * dy;
        // Without r > m, a circle smaller than a pixel would square a negative number and claim a
        // covered middle it does not have.
        if (r > m && dy < r - m && in > 0) {
          row.in0 = cx - std::sqrt(in);
          row.in1 = cx + std::sqrt(in);
        }
        return row;
      });
}

void Canvas::ellipse(float cx, float cy, float rx, float ry, const Fill& f) {
  // Both radii are divisors below, so a flat ellipse draws nothing.
  if (rx <= 0 || ry <= 0) return;
  // Distance estimate: the implicit function over its gradient, good to a pixel at these sizes.
  fill_sdf(cx - rx, cy - ry, cx + rx, cy + ry, f, [=](float x, float y) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    const float k = std::sqrt(dx * dx + dy * dy);
    const float gx = dx / rx, gy = dy / ry;
    const float g = std::sqrt(gx * gx + gy * gy);
    // For equal radii this reduces to the exact distance from the circle. At the centre the
    // gradient vanishes, so a plainly inside value stands in for 0 / 0.
    return g > 1e-6f ? (k - 1) * k / g : -std::min(rx, ry);
  });
}

void Canvas::round_rect(float x0, float y0, float x1, float y1, float r, const Fill& f) {
  // Corners may come in any order. Sorting them first keeps the half sizes from going negative,
  // which `std::clamp` below needs for a valid range.
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
  // A radius too large for the box shrinks to half its shorter side, giving a pill shape.
  r = std::clamp(r, 0.0f, std::min(hx, hy));
  // Away from the rounded corners the distance is to the nearest side.
  const float m = 1.0f / density_;
  // This inner box stays clear of the corner curves and at least a pixel from every side. For a 2
  // by 1 box with r = 0.2 and a pixel of 0.01 it reaches 0.8 across and 0.3 up from the centre.
  const float inner_x = std::min(hx - r, hx - m), inner_y = std::min(hy - r, hy - m);
  fill_sdf(
      x0, y0, x1, y1, f,
      [=](float x, float y) {
        // Measures from a box shrunk by r, then takes r off again. With half sizes 1 and 0.5 and r
        // = 0.2, the centre gives -0.3 - 0.2 = -0.5, and the sharp corner point gives 0.283 - 0.2
        // = 0.083, outside the curve.
        const float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
        const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return len(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
      },
      [=](float y) {
        Row row;
        if (inner_x > 0 && std::fabs(y - cy) <= inner_y) {
          row.in0 = cx - inner_x;
          row.in1 = cx + inner_x;
        }
        return row;
      });
}

void Canvas::line(float x0, float y0, float x1, float y1, float width, const Fill& f) {
  const float r = width / 2;
  const float dx = x1 - x0, dy = y1 - y0;
  // With both ends at the same point the floor avoids 0 / 0, and the line becomes a dot `width`
  // across.
  const float len2 = std::max(dx * dx + dy * dy, 1e-12f);
  fill_sdf(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r, f,
           [=](float x, float y) {
             // The nearest point is held between the two ends, which is what makes the ends round.
             const float t = std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0f, 1.0f);
             return len(x - (x0 + dx * t), y - (y0 + dy * t)) - r;
           });
}

void Canvas::polygon(std::span<const float> xy, const Fill& f) {
  const std::size_t n = xy.size() / 2;
  if (n < 3) return;
  float bx0 = xy[0], bx1 = xy[0], by0 = xy[1], by1 = xy[1];
  for (std::size_t i = 1; i < n; ++i) {
    bx0 = std::min(bx0, xy[2 * i]);
    bx1 = std::max(bx1, xy[2 * i]);
    by0 = std::min(by0, xy[2 * i + 1]);
    by1 = std::max(by1, xy[2 * i + 1]);
  }
  // Each edge's box grown by a pixel: a point outside it is over a pixel from the edge, and
  // where every edge is that far the cover is whole or none, whatever the exact distance.
  const float margin = 1.0f / density_;
  // Edge i runs from point i - 1 to point i, and edge 0 closes the outline from the last point.
  // The loops below use the same pairing.
  std::vector<std::array<float, 4>> near(n);
  for (std::size_t i = 0, j = n - 1; i < n; j = i++)
    near[i] = {std::min(xy[2 * j], xy[2 * i]) - margin, std::max(xy[2 * j], xy[2 * i]) + margin,
               std::min(xy[2 * j + 1], xy[2 * i + 1]) - margin, std::max(xy[2 * j + 1], xy[2 * i + 1]) + margin};
  // Per row: where the edges cross it (a point is inside when an odd number lie to its right),
  // and which edges come within a pixel of it.
  std::vector<float> crossings;
  // Both lists are refilled for each row and read by the distance lambda through references, which
  // hold because `fill_sdf` finishes before this function returns.
  std::vector<std::size_t> close;
  auto rows = [&](float y) {
    crossings.clear();
    close.clear();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const float ax = xy[2 * j], ay = xy[2 * j + 1], bx = xy[2 * i], by = xy[2 * i + 1];
      // The one-sided comparison counts a corner shared by two edges consistently, and a level
      // edge never passes it, so by - ay is not zero in the division.
      if ((ay > y) != (by > y)) crossings.push_back(ax + (y - ay) * (bx - ax) / (by - ay));
      if (y >= near[i][2] && y <= near[i][3]) close.push_back(i);
    }
    return Row{};
  };
  fill_sdf(
      bx0, by0, bx1, by1, f,
      [&](float x, float y) {
        bool inside = false;
        // Each crossing to the right flips the answer. With crossings at 1 and 3, x = 2 has one to
        // its right and is inside, while x = 0 has two and is outside.
        for (float c : crossings) inside = inside != (x < c);
        // Stays huge when no edge is near, so the sign alone decides between full cover and none.
        float d = 1e30f;
        for (std::size_t i : close) {
          if (x < near[i][0] || x > near[i][1]) continue;
          const std::size_t j = i == 0 ? n - 1 : i - 1;
          const float ax = xy[2 * j], ay = xy[2 * j + 1], bx = xy[2 * i], by = xy[2 * i + 1];
          const float ex = bx - ax, ey = by - ay;
          const float t = std::clamp(((x - ax) * ex + (y - ay) * ey) / std::max(ex * ex + ey * ey, 1e-12f), 0.0f, 1.0f);
          d = std::min(d, len(x - (ax + ex * t), y - (ay + ey * t)));
        }
        return inside ? -d : d;
      },
      rows);
}

void Canvas::arc(float cx, float cy, float r, float deg0, float deg1, float width, const Fill& f) {
  const float a0 = deg0 * 3.14159265f / 180, a1 = deg1 * 3.14159265f / 180;
  // Working from the middle and half the sweep makes the order of the two angles irrelevant.
  const float mid = (a0 + a1) / 2, half = std::fabs(a1 - a0) / 2;
  const float hw = width / 2;
  fill_sdf(cx - r - hw, cy - r - hw, cx + r + hw, cy + r + hw, f, [=](float x, float y) {
    // Angle of the point measured from the arc's middle, folded onto one side.
    const float px = x - cx, py = y - cy;
    // The difference can leave the half-turn range and is wrapped back. For an arc from 170 to 190
    // degrees, a point at -175 gives -355, which wraps to 5 and lies within the half sweep of 10.
    float a = std::atan2(py, px) - mid;
    while (a > 3.14159265f) a -= 6.2831853f;
    while (a < -3.14159265f) a += 6.2831853f;
    if (std::fabs(a) <= half) return std::fabs(len(px, py) - r) - hw;
    // Beyond the sweep, the distance is to the nearer end point, which rounds the ends.
    const float e = mid + (a > 0 ? half : -half);
    return len(px - r * std::cos(e), py - r * std::sin(e)) - hw;
  });
}

std::vector<std::uint8_t> Canvas::rgba() const {
  std::vector<std::uint8_t> out(px_.size());
  for (std::size_t i = 0; i < px_.size(); i += 4) {
    const float a = px_[i + 3];
    if (a <= 1e-6f) continue;  // clear; the bytes were made zero
    // Back to straight alpha for the renderer.
    const float inv = 1.0f / a;
    out[i] = eng::unit_byte(px_[i] * inv);
    out[i + 1] = eng::unit_byte(px_[i + 1] * inv);
    out[i + 2] = eng::unit_byte(px_[i + 2] * inv);
    out[i + 3] = eng::unit_byte(a);
  }
  return out;
}

std::vector<std::uint8_t> paint(const Painter::Recording& r) {
  Canvas c(r);
  for (const Op& op : r.ops) c.draw(op, r.points);
  return c.rgba();
}

}  // namespace

// ---- Painter: records shapes ----------------------------------------------------------------

Painter::Painter(float width, float height, float density) : w_(width), h_(height) {
  rec_.w = width;
  rec_.h = height;
  rec_.density = density;
  const float longest = std::max(width, height) * density;
  // An oversized picture loses density, not world size: 20 units at 90 is 1800 pixels, so the
  // density drops to 51.2 and the side to 1024.
  if (longest > kMaxSide) rec_.density = density * kMaxSide / longest;
  // Even a very thin picture keeps one pixel each way.
  rec_.pw = std::max(1, static_cast<int>(std::lround(width * rec_.density)));
  rec_.ph = std::max(1, static_cast<int>(std::lround(height * rec_.density)));
}

// Slots of `v` beyond the given numbers are zero.
void Painter::circle(float cx, float cy, float r, const Fill& f) { add(Op::Kind::Circle, {cx, cy, r}, f); }

void Painter::ellipse(float cx, float cy, float rx, float ry, const Fill& f) {
  add(Op::Kind::Ellipse, {cx, cy, rx, ry}, f);
}

void Painter::round_rect(float x0, float y0, float x1, float y1, float r, const Fill& f) {
  add(Op::Kind::RoundRect, {x0, y0, x1, y1, r}, f);
}

void Painter::line(float x0, float y0, float x1, float y1, float width, const Fill& f) {
  add(Op::Kind::Line, {x0, y0, x1, y1, width}, f);
}

void Painter::polygon(std::span<const float> xy, const Fill& f) {
  if (xy.size() / 2 < 3) return;
  add(Op::Kind::Polygon, {}, f);
  // The start must be taken before the points are appended, and the op must already be in the list
  // for `back` to be this polygon.
  rec_.ops.back().first = static_cast<std::uint32_t>(rec_.points.size());
  // Halving and doubling drops an unpaired last number: 7 values count as 6.
  rec_.ops.back().count = static_cast<std::uint32_t>(xy.size() / 2 * 2);
  rec_.points.insert(rec_.points.end(), xy.begin(), xy.begin() + static_cast<std::ptrdiff_t>(xy.size() / 2 * 2));
}

void Painter::arc(float cx, float cy, float r, float deg0, float deg1, float width, const Fill& f) {
  add(Op::Kind::Arc, {cx, cy, r, deg0, deg1, width}, f);
}

void Painter::outlined_circle(float cx, float cy, float r, const Fill& f, Color outline, float ow) {
  circle(cx, cy, r + ow, outline);
  // The outline lies under the whole shape, so it shows through a translucent fill.
  circle(cx, cy, r, f);
}

void Painter::outlined_ellipse(float cx, float cy, float rx, float ry, const Fill& f, Color outline, float ow) {
  ellipse(cx, cy, rx + ow, ry + ow, outline);
  ellipse(cx, cy, rx, ry, f);
}

void Painter::outlined_round_rect(float x0, float y0, float x1, float y1, float r, const Fill& f, Color outline,
                                  float ow) {
  // Growing the radius along with the box keeps the border equally wide round the corners.
  round_rect(x0 - ow, y0 - ow, x1 + ow, y1 + ow, r + ow, outline);
  round_rect(x0, y0, x1, y1, r, f);
}

std::shared_ptr<eng::Texture> Painter::texture() const {
  // The copy lets the texture outlive the Painter, and shapes drawn afterwards do not reach it.
  auto rec = std::make_shared<const Recording>(rec_);
  return eng::Texture::make_lazy(rec_.pw, rec_.ph, [rec] { return paint(*rec); });
}

PictureRef Painter::picture(std::string name) const {
  // Shown at the requested world size, whatever the pixel count. Each call makes another texture,
  // so keep the result to share it.
  return eng::Picture::make_texture(std::move(name), texture(), w_, h_);
}

}  // namespace ts::art
