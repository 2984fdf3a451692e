/*
 * Paints backdrops and furniture from plain shapes and hangs finished pictures in the scene tree.
 * Apart from sky, star and foam, each painting function makes a Painter of its own whose origin is
 * the picture's centre, y upwards, and returns the picture under a fixed name. Shapes are laid
 * back to front, so the order of the calls decides what covers what. Nothing is kept between
 * calls: the speckles and stones draw their scatter from a generator seeded afresh for each
 * picture. put and deco then place a picture by its centre under a parent object.
 */
#include "scene/scenery.h"

#include <array>
#include <cmath>
#include <vector>

namespace ts::scene {

using art::Painter;

// Only the rectangle's centre is used. Its size is not passed on, so the picture must already be
// painted as wide and high as the rectangle.
Node put(Builder& b, eng::Object& parent, std::string name, const PutDef& def) {
  const Rect& r = def.rect;
  return b.obj(std::move(name), parent)
      .at((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2)
      .sprite({.picture = def.picture, .order = def.order, .layer = def.layer});
}

// The fixed name matters: the scenery's reaction tables find these objects by the name "Deco".
Node deco(Builder& b, eng::Object& parent, const DecoDef& def) {
  const std::string glyph(def.glyph);
  return b.obj("Deco", parent)
      .at(def.x, def.y)
      .sprite({.picture = art::emoji(glyph, glyph, def.size), .order = def.order, .layer = def.layer});
}

namespace paint {

namespace {
// A small repeatable random sequence for speckles and stones.
struct Lcg {
  // The whole state. It starts as the seed, and each draw moves it on, so an extra draw changes
  // every later one in the same picture.
  unsigned s;
  float next() {
    // Unsigned arithmetic wraps on overflow, which the sequence relies on.
    s = s * 1664525u + 1013904223u;
    // Takes the 16 bits above the lowest 8, giving 0 to 1 with both ends possible.
    return static_cast<float>((s >> 8) & 0xFFFF) / 65535.0f;
  }
};
}  // namespace

PictureRef sky(float w, float h, Color top, Color bottom) { return art::rect("Sky", top, bottom, w, h); }

PictureRef cloud(float w, float h) {
  Painter p(w, h, 60);
  const Color white = art::rgb(255, 255, 255), shade = art::rgb(220, 235, 250);
  const float rx = w / 2, ry = h / 2;
  // The shaded base goes first so that it shows only below the puffs. The puffs take their radius
  // from the height, so the right one stays inside the picture while h is at most 5/6 of w.
  p.ellipse(0, -ry * 0.35f, rx * 0.95f, ry * 0.5f, shade);
  p.circle(-rx * 0.45f, -ry * 0.1f, ry * 0.55f, Painter::Fill(white, shade));
  p.circle(rx * 0.05f, ry * 0.15f, ry * 0.8f, Painter::Fill(white, shade));
  p.circle(rx * 0.5f, -ry * 0.05f, ry * 0.6f, Painter::Fill(white, shade));
  p.ellipse(0, -ry * 0.42f, rx * 0.9f, ry * 0.4f, Painter::Fill(white, shade));
  return p.picture("Cloud");
}

PictureRef sun(float r) {
  Painter p(r * 2.8f, r * 2.8f, 60);
  for (int i = 0; i < 12; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 12;
    // Rays start just outside the disc's rim and end at 1.35 r, inside the picture's half size of
    // 1.4 r.
    p.line(std::cos(a) * r * 1.05f, std::sin(a) * r * 1.05f, std::cos(a) * r * 1.35f, std::sin(a) * r * 1.35f,
           r * 0.16f, art::rgb(255, 214, 60));
  }
  p.circle(0, 0, r * 1.02f, art::rgb(255, 190, 40));
  // Smaller than the disc beneath it, which leaves a darker rim 0.07 r wide.
  p.circle(0, 0, r * 0.95f, Painter::Fill(art::rgb(255, 245, 140), art::rgb(255, 205, 50)));
  p.ellipse(-r * 0.3f, r * 0.35f, r * 0.3f, r * 0.16f, art::rgb(255, 255, 255, 140));
  return p.picture("Sun");
}

namespace {
// A pattern's period fitted to a tile `step` wide, so that it repeats across tiles.
float fitted(float step, float period, float overlap) {
  // Rounds to a whole number of periods in a step: a step of 10 and a period of 0.6 give 16.7, so
  // 17 periods of about 0.588. The lower limit of 1 prevents a division by zero when the step is
  // under half a period. Without an overlap the period stays as it is.
  return overlap > 0 ? step / std::max(1.0f, std::round(step / period)) : period;
}
}  // namespace

PictureRef sea(float w, float h, Color top, Color bottom, float overlap) {
  const float pw = w + 2 * overlap;
  Painter p(pw, h, 30);
  // The left start is the tile's own edge, not the painted one. Counted from there in whole
  // periods, the patterns of two tiles w apart fall on the same points in their shared strip.
  const float x0 = -w / 2, x1 = pw / 2, y1 = h / 2, y0 = -h / 2;
  p.rect(-pw / 2, y0, x1, y1 - 0.12f, Painter::Fill(top, bottom));
  const float wave = fitted(w, 0.6f, overlap), foam_step = fitted(w, 1.4f, overlap);
  // The water's body stops 0.12 below the top, so these circles stand out above it as wave crests.
  for (float x = x0 - wave; x < x1 + wave; x += wave) p.circle(x, y1 - 0.15f, 0.16f, top);
  // Six rows share the height less 0.6: at h 3.6 they lie 0.5 apart, from 0.5 to 3.0 below the
  // top. A height under 0.6 would turn the gap negative.
  foam(p, x0 - foam_step, x1, y1 - 0.5f, (h - 0.6f) / 6, 6, foam_step, art::rgb(255, 255, 255, 110));
  return p.picture("Sea");
}

void star(Painter& p, float cx, float cy, float outer, float inner, const Painter::Fill& f) {
  std::array<float, 20> pts{};
  for (int i = 0; i < 10; ++i) {
    // Corners are 36 degrees apart, starting straight up. Even ones are points and odd ones
    // notches: corner 0 is a point at 90 degrees, corner 1 a notch at 126.
    const float a = 3.14159265f / 2 + 3.14159265f * static_cast<float>(i) / 5.0f;
    const float r = i % 2 ? inner : outer;
    pts[static_cast<std::size_t>(2 * i)] = cx + r * std::cos(a);
    pts[static_cast<std::size_t>(2 * i + 1)] = cy + r * std::sin(a);
  }
  p.polygon(pts, f);
}

// The step must be above zero, or the inner loop would not end. It runs one step past x1 so that
// the shifted rows also reach the right side.
void foam(Painter& p, float x0, float x1, float y_top, float row_gap, int rows, float step, Color c) {
  for (int row = 0; row < rows; ++row) {
    const float y = y_top - static_cast<float>(row) * row_gap;
    const float off = row % 2 ? step / 4 : 0.0f;
    for (float x = x0 + off; x < x1 + step; x += step) p.arc(x, y, 0.18f, 30, 150, 0.04f, c);
  }
}

PictureRef sand(float w, float h, Color top, Color bottom, float overlap) {
  const float pw = w + 2 * overlap;
  Painter p(pw, h, 30);
  const float x0 = -w / 2, x1 = pw / 2, y1 = h / 2, y0 = -h / 2;
  p.rect(-pw / 2, y0, x1, y1 - 0.15f, Painter::Fill(top, bottom));
  const float bump = fitted(w, 1.0f, overlap);
  // Each bump is 1.24 wide at a spacing of about 1, so neighbours overlap and meet above the flat
  // body's top, leaving a wavy edge without gaps.
  for (float x = x0 - bump; x < x1 + bump; x += bump) p.ellipse(x, y1 - 0.2f, 0.62f, 0.2f, top);
  Lcg r{7};
  // Three speckles per square unit of the tile, 120 for 10 by 4. Each takes three draws: x, y and
  // size. Their centres stay at least 0.3 below the top, clear of the wavy edge.
  for (int i = 0; i < static_cast<int>(w * h * 3); ++i) {
    const float x = -pw / 2 + r.next() * pw, y = y0 + r.next() * (h - 0.3f);
    p.circle(x, y, 0.025f + 0.02f * r.next(), art::alpha(art::darker(top, 0.18f), 0.6f));
  }
  return p.picture("Sand");
}

PictureRef wall(float w, float h, Color base, Color stripe) {
  Painter p(w, h, 24);
  const float x0 = -w / 2, y0 = -h / 2, y1 = h / 2;
  p.rect(x0, y0, w / 2, y1, Painter::Fill(art::lighter(base, 0.1f), base));
  // Stripes begin 1.2 above the floor, just under the rail's upper edge, so the rail painted later
  // hides their feet.
  for (float x = x0 + 0.3f; x < w / 2; x += 0.9f) p.rect(x, y0 + 1.2f, x + 0.32f, y1, art::alpha(stripe, 0.45f));
  // Dado rail and the panelled lower wall.
  p.rect(x0, y0, w / 2, y0 + 1.15f, art::darker(base, 0.08f));
  // Must follow the stripes and the lower wall, as it covers the joint between them.
  p.rect(x0, y0 + 1.1f, w / 2, y0 + 1.22f, art::rgb(255, 255, 255, 200));
  // A panel starts only where more than 0.6 is left on the right. A wall 4 wide gets three,
  // starting at -1.75, -0.45 and 0.85.
  for (float x = x0 + 0.25f; x < w / 2 - 0.6f; x += 1.3f)
    p.round_rect(x, y0 + 0.2f, x + 1.05f, y0 + 0.95f, 0.08f, art::alpha(art::lighter(base, 0.2f), 0.6f));
  return p.picture("Wall");
}

PictureRef planks(float w, float h, Color wood) {
  Painter p(w, h, 24);
  const float x0 = -w / 2, y0 = -h / 2, y1 = h / 2;
  p.rect(x0, y0, w / 2, y1, Painter::Fill(art::lighter(wood, 0.1f), art::darker(wood, 0.1f)));
  const float rows = 3;
  // Starts at 1, as row 0 begins at the picture's bottom edge and needs no seam there.
  for (int i = 1; i < rows; ++i) {
    const float y = y0 + h * static_cast<float>(i) / rows;
    p.rect(x0, y - 0.015f, w / 2, y + 0.015f, art::darker(wood, 0.25f));
  }
  for (int i = 0; i < rows; ++i) {
    const float ya = y0 + h * static_cast<float>(i) / rows, yb = ya + h / rows;
    // Odd rows shift their joints by half a plank's length, 0.8 of 1.6, so that joints in
    // neighbouring rows do not line up.
    for (float x = x0 + (i % 2 ? 0.8f : 0.0f); x < w / 2; x += 1.6f) p.rect(x, ya, x + 0.03f, yb, art::darker(wood, 0.25f));
  }
  p.rect(x0, y1 - 0.06f, w / 2, y1, art::darker(wood, 0.35f));
  return p.picture("Floor");
}

PictureRef table(float w, float h, Color wood) {
  Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y1 = h / 2, y0 = -h / 2;
  const Color dark = art::darker(wood, 0.3f);
  // The right leg starts 0.32 in because it is 0.12 wide, which leaves both legs 0.2 from the
  // ends. Their tops run up behind the board painted last.
  for (float x : {x0 + 0.2f, x1 - 0.32f}) p.outlined_round_rect(x, y0, x + 0.12f, y1 - 0.1f, 0.03f, wood, dark, 0.02f);
  p.outlined_round_rect(x0 + 0.05f, y1 - 0.3f, x1 - 0.05f, y1 - 0.18f, 0.02f, art::darker(wood, 0.1f), dark, 0.02f);
  p.outlined_round_rect(x0, y1 - 0.16f, x1, y1, 0.05f, Painter::Fill(art::lighter(wood, 0.15f), wood), dark, 0.025f);
  return p.picture("Table");
}

PictureRef cabinet(float w, float h, Color wood, int drawers, bool knobs) {
  Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y1 = h / 2, y0 = -h / 2;
  const Color dark = art::darker(wood, 0.3f);
  p.outlined_round_rect(x0 + 0.06f, y0, x1 - 0.06f, y1 - 0.1f, 0.04f, Painter::Fill(art::lighter(wood, 0.1f), wood), dark,
                        0.025f);
  p.outlined_round_rect(x0, y1 - 0.12f, x1, y1, 0.04f, Painter::Fill(art::lighter(wood, 0.2f), wood), dark, 0.025f);
  const float top = y1 - 0.2f, bottom = y0 + 0.12f;
  // With no drawers the divisor is still 1, and the loop below paints none.
  const float step = (top - bottom) / static_cast<float>(std::max(drawers, 1));
  for (int i = 0; i < drawers; ++i) {
    // Drawers stack from the bottom, each 0.08 shorter than its step. At h 1.52 three drawers
    // share 1.2, so each step is 0.4 and each front 0.32. The step must stay above 0.08, or a
    // front would have no height.
    const float ya = bottom + step * static_cast<float>(i) + 0.04f, yb = ya + step - 0.08f;
    p.outlined_round_rect(x0 + 0.14f, ya, x1 - 0.14f, yb, 0.04f, art::lighter(wood, 0.06f), dark, 0.015f);
    if (knobs) p.outlined_circle(0, (ya + yb) / 2, 0.05f, art::rgb(255, 215, 90), art::rgb(170, 120, 30), 0.012f);
  }
  return p.picture("Cabinet");
}

PictureRef shelf(float w, float h, Color wood) {
  Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y1 = h / 2, y0 = -h / 2;
  const Color dark = art::darker(wood, 0.3f);
  for (float x : {x0 + 0.15f, x1 - 0.25f}) {
    // A triangle with its upright side on the right, tapering to the picture's bottom. Its top
    // reaches 0.02 behind the board, so no gap shows.
    const std::array<float, 6> tri{x, y1 - 0.08f, x + 0.1f, y1 - 0.08f, x + 0.1f, y0};
    p.polygon(tri, dark);
  }
  p.outlined_round_rect(x0, y1 - 0.1f, x1, y1, 0.03f, Painter::Fill(art::lighter(wood, 0.15f), wood), dark, 0.02f);
  return p.picture("Shelf");
}

PictureRef door(float w, float h, Color paint) {
  Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y1 = h / 2, y0 = -h / 2;
  p.rect(x0, y0, x1, y1, art::rgb(245, 245, 245));
  // The leaf is inset at the sides and the top but not at the bottom, so the pale surround has no
  // sill.
  p.outlined_round_rect(x0 + 0.1f, y0, x1 - 0.1f, y1 - 0.1f, 0.06f, Painter::Fill(art::lighter(paint, 0.12f), paint),
                        art::darker(paint, 0.3f), 0.025f);
  // The pane hangs from the top and the lower panel stands on the bottom, both at fixed measures,
  // so they stay apart only when h is above 2.45.
  p.round_rect(x0 + 0.3f, y1 - 0.95f, x1 - 0.3f, y1 - 0.35f, 0.2f, Painter::Fill(art::rgb(200, 235, 255), art::rgb(150, 205, 245)));
  p.round_rect(x0 + 0.3f, y0 + 0.3f, x1 - 0.3f, y0 + 1.5f, 0.06f, art::alpha(art::darker(paint, 0.15f), 0.7f));
  p.outlined_circle(x1 - 0.32f, (y0 + y1) / 2 - 0.1f, 0.08f, art::rgb(255, 215, 90), art::rgb(170, 120, 30), 0.015f);
  return p.picture("Door");
}

PictureRef window(float w, float h, Color frame_colour, Color sky_top, Color sky_bottom) {
  Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y1 = h / 2, y0 = -h / 2;
  p.round_rect(x0, y0, x1, y1, 0.1f, frame_colour);
  p.round_rect(x0 + 0.1f, y0 + 0.1f, x1 - 0.1f, y1 - 0.1f, 0.05f, Painter::Fill(sky_top, sky_bottom));
  p.ellipse(x0 + w * 0.3f, y0 + h * 0.62f, w * 0.16f, h * 0.08f, art::rgb(255, 255, 255, 230));
  p.ellipse(x0 + w * 0.4f, y0 + h * 0.66f, w * 0.12f, h * 0.1f, art::rgb(255, 255, 255, 230));
  // The bars come after the clouds, because the second cloud reaches 0.52 of the width and would
  // otherwise cover the middle bar.
  p.rect(-0.04f, y0 + 0.1f, 0.04f, y1 - 0.1f, frame_colour);
  p.rect(x0 + 0.1f, -0.04f, x1 - 0.1f, 0.04f, frame_colour);
  p.line(x0 + 0.25f, y1 - 0.3f, x0 + 0.5f, y1 - 0.55f, 0.06f, art::rgb(255, 255, 255, 120));
  return p.picture("Window");
}

PictureRef rug(float w, float h, Color a, Color b) {
  Painter p(w, h, art::kSceneryDensity);
  p.ellipse(0, 0, w / 2, h / 2, a);
  // Each ring is twice as wide at the sides as above and below, like a round rug seen at a slant.
  // The innermost ellipse needs w above 0.6 and h above 0.3.
  p.ellipse(0, 0, w / 2 - 0.12f, h / 2 - 0.06f, b);
  p.ellipse(0, 0, w / 2 - 0.3f, h / 2 - 0.15f, a);
  return p.picture("Rug");
}

PictureRef frame(float w, float h, Color frame_colour, Color inside) {
  Painter p(w, h, art::kSceneryDensity);
  // The inset keeps the outline inside the picture.
  p.outlined_round_rect(-w / 2 + 0.02f, -h / 2 + 0.02f, w / 2 - 0.02f, h / 2 - 0.02f, 0.05f, frame_colour,
                        art::darker(frame_colour, 0.3f), 0.02f);
  p.rect(-w / 2 + 0.1f, -h / 2 + 0.1f, w / 2 - 0.1f, h / 2 - 0.1f, inside);
  return p.picture("Frame");
}

PictureRef rock(float w, float h, Color base, unsigned seed) {
  Painter p(w, h, art::kSceneryDensity);
  Lcg r{seed};
  // A round boulder sunk in the sand: its top meets the top of the picture, where props rest.
  const float rx = w / 2 - 0.03f, ry = h * 0.56f, cy = h / 2 - 0.02f - ry, y0 = -h / 2;
  const Color dark = art::darker(base, 0.35f), light = art::lighter(base, 0.2f);
  const Color moss = art::rgb(110, 185, 90), moss_dark = art::rgb(70, 140, 70);
  p.ellipse(0, y0 + 0.05f, rx, 0.06f, art::rgb(0, 0, 0, 45));
  // Two smaller stones lean on its sides; one outline round all three.
  const float lump_r = rx * 0.44f, lump_y = y0 + lump_r * 0.75f;
  for (float s : {-1.0f, 1.0f}) p.circle(s * rx * 0.58f, lump_y, lump_r, dark);
  // At h 1 the boulder's centre is at -0.08 and its half height 0.56: the top is at 0.48, and the
  // lowest 0.14 falls below the picture's edge at -0.5.
  p.ellipse(0, cy, rx, ry, dark);
  // All three dark shapes are down before any fill, and each fill is 0.03 smaller, so the dark
  // edge shows round the group and not where the stones meet.
  for (float s : {-1.0f, 1.0f}) p.circle(s * rx * 0.58f, lump_y, lump_r - 0.03f, Painter::Fill(base, dark));
  p.ellipse(0, cy, rx - 0.03f, ry - 0.03f, Painter::Fill(light, art::darker(base, 0.12f)));
  for (int i = 0; i < 4; ++i)
    p.ellipse((r.next() - 0.5f) * rx, cy - ry * 0.2f + r.next() * ry * 0.5f, rx * 0.1f, ry * 0.06f, art::alpha(dark, 0.45f));
  p.ellipse(-rx * 0.35f, cy + ry * 0.55f, rx * 0.22f, ry * 0.08f, art::rgb(255, 255, 255, 80));
  // Moss over the crown and down the shoulders, in soft round tufts.
  p.ellipse(0, cy + ry * 0.86f, rx * 0.55f, ry * 0.12f, Painter::Fill(moss, moss_dark));
  // Seven tufts from 36 to 144 degrees, 18 apart, set at 0.78 to 0.86 of the boulder's radius so
  // that they follow its crown.
  for (int i = 0; i <= 6; ++i) {
    const float a = 3.14159265f * (0.2f + 0.6f * static_cast<float>(i) / 6);
    const float t = 0.78f + 0.08f * r.next();
    p.circle(std::cos(a) * rx * t, cy + std::sin(a) * ry * t, 0.06f + 0.04f * r.next(), Painter::Fill(moss, moss_dark));
  }
  for (int i = 0; i < 5; ++i)
    p.circle((r.next() - 0.5f) * rx * 0.8f, cy + ry * (0.7f + 0.15f * r.next()), 0.025f, art::lighter(moss, 0.3f));
  // Sand heaped round its foot.
  p.ellipse(0, y0 + 0.02f, rx * 0.95f, 0.08f, art::rgb(235, 208, 140));
  return p.picture("Rock");
}

PictureRef seaweed(float w, float h, Color base) {
  Painter p(w, h, art::kSceneryDensity);
  const int blades = 3;
  for (int i = 0; i < blades; ++i) {
    const float bx = -w / 2 + w * (static_cast<float>(i) + 0.5f) / blades;
    float x = bx, y = -h / 2;
    const float seg = h / 8;
    for (int s = 0; s < 7; ++s) {
      // Each blade sways round its own root line. Adding the blade's number shifts the sway by one
      // segment, so the blades do not bend alike.
      const float nx = bx + std::sin(static_cast<float>(s + i) * 1.3f) * w * 0.12f;
      // Seven segments of an eighth of the height leave the top eighth free. The width narrows
      // from 0.3 to 0.12 of w while the colour grows lighter.
      p.line(x, y, nx, y + seg, w * 0.3f * (1 - static_cast<float>(s) / 10.0f), art::mix(base, art::lighter(base, 0.3f), static_cast<float>(s) / 7));
      x = nx;
      y += seg;
    }
  }
  return p.picture("Seaweed");
}

PictureRef coral(float w, float h, Color base) {
  Painter p(w, h, art::kSceneryDensity);
  const float y0 = -h / 2;
  // A lambda has no name for itself inside its own body, so it is passed along as the last
  // argument in order to recurse.
  auto branch = [&](float x, float y, float dx, float dy, float width, int depth, auto&& self) -> void {
    p.line(x, y, x + dx, y + dy, width, base);
    p.circle(x + dx, y + dy, width * 0.6f, art::lighter(base, 0.2f));
    if (depth == 0) return;
    // The two forks lean to opposite sides by unequal amounts, so the coral is not symmetrical.
    // Every level is shorter and a quarter thinner.
    self(x + dx, y + dy, dx * 0.6f - dy * 0.3f, dy * 0.7f, width * 0.75f, depth - 1, self);
    self(x + dx, y + dy, dx * 0.6f + dy * 0.35f, dy * 0.65f, width * 0.75f, depth - 1, self);
  };
  // A depth of 2 gives seven branches: the trunk, two forks and four tips. The tallest line ends
  // about 0.77 h above the bottom.
  branch(0, y0, 0, h * 0.35f, w * 0.12f, 2, branch);
  return p.picture("Coral");
}

PictureRef light_rays(float w, float h) {
  Painter p(w, h, 16);
  for (int i = 0; i < 5; ++i) {
    const float x = -w / 2 + w * (static_cast<float>(i) + 0.5f) / 5;
    // The corners run round the shape: top left, top right, bottom right, bottom left. Swapping
    // the last two would cross the sides. A ray widens from 0.6 to 1 and leans right on its way
    // down, whatever the picture's size.
    const std::array<float, 8> ray{x - 0.3f, h / 2, x + 0.3f, h / 2, x + 1.2f, -h / 2, x + 0.2f, -h / 2};
    p.polygon(ray, Painter::Fill(art::rgb(255, 255, 255, 50), art::rgb(255, 255, 255, 0)));
  }
  return p.picture("LightRays");
}

}  // namespace paint

}  // namespace ts::scene
