// The game's pictures: colour emoji for props and decorations, drawn shapes for scenery, and
// small painted textures (faces, clothes, furniture) made once at start by `Painter`.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/picture.h"

namespace ts::art {

using eng::Color;
using eng::PictureRef;

constexpr Color rgb(int r, int g, int b, int a = 255) { return Color::rgb(r, g, b, a); }
// The colour `t` of the way from `a` to `b`.
Color mix(Color a, Color b, float t);
Color darker(Color c, float amount = 0.25f);
Color lighter(Color c, float amount = 0.25f);
Color alpha(Color c, float a);

// Pixels per world unit of painted textures.
inline constexpr float kDetailDensity = 150;   // characters and props
inline constexpr float kSceneryDensity = 90;   // furniture and large scenery

// A colour emoji `size` world units tall.
PictureRef emoji(std::string name, std::string glyph, float size);

struct ShapeDef {
  eng::ShapeKind kind = eng::ShapeKind::RoundRect;
  Color fill;
  Color bottom{0, 0, 0, 0};   // alpha > 0: vertical gradient towards this
  Color outline{0, 0, 0, 0};  // alpha > 0: an outline
  float corner = 0.2f;
  float outline_width = 0.04f;
};
PictureRef shape(std::string name, const ShapeDef& def, float w, float h);
PictureRef rect(std::string name, Color top, Color bottom, float w, float h);
PictureRef ellipse(std::string name, Color fill, float w, float h);

// Paints into an RGBA texture with smooth edges. Coordinates are world units with the origin
// at the centre of the picture and y up, so pictures are drawn in the units they are shown in.
// Later shapes cover earlier ones.
class Painter {
 public:
  Painter(float width, float height, float density = kDetailDensity);

  float width() const { return w_; }
  float height() const { return h_; }

  struct Fill {
    Color top;
    Color bottom;  // the same as top for a flat fill
    Fill(Color c) : top(c), bottom(c) {}  // NOLINT: a flat colour reads as a fill
    Fill(Color t, Color b) : top(t), bottom(b) {}
  };

  void circle(float cx, float cy, float r, const Fill& f);
  void ellipse(float cx, float cy, float rx, float ry, const Fill& f);
  // Rounded rectangle between the corners, with corner radius `r`.
  void round_rect(float x0, float y0, float x1, float y1, float r, const Fill& f);
  void rect(float x0, float y0, float x1, float y1, const Fill& f) { round_rect(x0, y0, x1, y1, 0, f); }
  // A thick line with round ends.
  void line(float x0, float y0, float x1, float y1, float width, const Fill& f);
  // A convex or concave polygon (even-odd rule) given as x, y pairs.
  void polygon(std::span<const float> xy, const Fill& f);
  // An arc of a circle, degrees counter-clockwise from +x, drawn as a thick round-ended line.
  void arc(float cx, float cy, float r, float deg0, float deg1, float width, const Fill& f);
  // The same shape drawn twice: a darker, slightly larger copy first as its outline.
  void outlined_circle(float cx, float cy, float r, const Fill& f, Color outline, float ow);
  void outlined_ellipse(float cx, float cy, float rx, float ry, const Fill& f, Color outline, float ow);
  void outlined_round_rect(float x0, float y0, float x1, float y1, float r, const Fill& f, Color outline,
                           float ow);

  // The texture's size is known at once; its pixels are painted from the shapes drawn so far
  // when first needed (or earlier, in the background), so building a scene paints nothing.
  std::shared_ptr<eng::Texture> texture() const;
  PictureRef picture(std::string name) const;

  // One recorded shape; `Canvas` in art.cpp paints it.
  struct Op {
    enum class Kind : std::uint8_t { Circle, Ellipse, RoundRect, Line, Polygon, Arc };
    Kind kind;
    std::array<float, 7> v;  // the shape's numbers, in the order of its drawing call
    Fill fill;
    std::uint32_t first = 0;  // Polygon: its x, y pairs in `points`
    std::uint32_t count = 0;
  };
  struct Recording {
    float w, h, density;
    int pw, ph;
    std::vector<Op> ops;
    std::vector<float> points;
  };

 private:
  void add(Op::Kind kind, std::array<float, 7> v, const Fill& f) { rec_.ops.push_back({kind, v, f}); }

  float w_, h_;
  Recording rec_;
};

}  // namespace ts::art
