// Painted scenery shared by the screens: skies, clouds, sea and sand, furniture. Each returns a
// picture exactly as large as asked, so `put` can lay it over a world rectangle.
#pragma once

#include <string>
#include <string_view>

#include "scene/art.h"
#include "scene/builder.h"

namespace ts::scene {

// A world (or parent-local) rectangle.
struct Rect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  constexpr float width() const { return x1 - x0; }
  constexpr float height() const { return y1 - y0; }
};

// A picture laid over a rectangle: centred on it (a painted picture is as large as asked).
struct PutDef {
  eng::PictureRef picture{};
  Rect rect{};
  int order = 0;
  std::string_view layer = "Background";
};
Node put(Builder& b, eng::Object& parent, std::string name, const PutDef& def);

// An emoji decoration named "Deco", centred at (x, y), `size` tall.
struct DecoDef {
  std::string_view glyph{};
  float x = 0, y = 0;
  float size = 1;
  int order = 5;
  std::string_view layer = "Background";
};
Node deco(Builder& b, eng::Object& parent, const DecoDef& def);

namespace paint {

using art::Color;
using eng::PictureRef;

PictureRef sky(float w, float h, Color top, Color bottom);
PictureRef cloud(float w, float h);
PictureRef sun(float r);
// Sea with soft wave lines; the top edge is a gentle wave. With an overlap it is a tile laid
// every `w`: painted `overlap` wider on each side, its patterns fitted to repeat every `w`, so
// that neighbours join without a seam.
PictureRef sea(float w, float h, Color top, Color bottom, float overlap = 0);
// A five-pointed star, point up, centred at (cx, cy).
void star(art::Painter& p, float cx, float cy, float outer, float inner, const art::Painter::Fill& f);
// Rows of foam arcs every `step` from x0 to x1, alternate rows shifted by a quarter step.
void foam(art::Painter& p, float x0, float x1, float y_top, float row_gap, int rows, float step, Color c);
// Sand with a wavy top edge and little speckles; a tile with an overlap, as the sea.
PictureRef sand(float w, float h, Color top, Color bottom, float overlap = 0);
// Wallpaper with soft vertical stripes and a dado rail.
PictureRef wall(float w, float h, Color base, Color stripe);
PictureRef planks(float w, float h, Color wood);
// Wooden furniture.
PictureRef table(float w, float h, Color wood);             // top board and two legs
PictureRef cabinet(float w, float h, Color wood, int drawers, bool knobs = true);
PictureRef shelf(float w, float h, Color wood);             // a wall shelf with brackets
PictureRef door(float w, float h, Color paint);
PictureRef window(float w, float h, Color frame, Color sky_top, Color sky_bottom);
PictureRef rug(float w, float h, Color a, Color b);
PictureRef frame(float w, float h, Color frame_colour, Color inside);
PictureRef rock(float w, float h, Color base, unsigned seed);
PictureRef seaweed(float w, float h, Color base);
PictureRef coral(float w, float h, Color base);
PictureRef light_rays(float w, float h);

}  // namespace paint

}  // namespace ts::scene
