// An area's content as tables: scenery rows (painted pictures and emoji decorations, in drawing
// order), prop rows and the navigation buttons, each laid out by one walk.
//
//   constexpr SceneryRow kScenery[] = {
//       {.name = "Dresser", .art = pic::dresser, .rect = {-8.1f, -2.35f, -6.1f, kSurfaceC.top}, .order = 4},
//       {.glyph = "🧺", .x = -2.6f, .y = -0.62f, .size = 0.7f, .order = 6},
//   };
//   lay_scenery(b, *area.scenery, kScenery);
#pragma once

#include <span>
#include <string_view>

#include "scene/area_kit.h"
#include "scene/prop_kit.h"
#include "scene/scenery.h"

namespace ts::scene {

// A painter: a pure function that draws one picture.
using Art = eng::PictureRef (*)();

// A painted picture over `rect` (or, with an empty rect, centred at (x, y)); without `art`,
// the emoji `glyph`, `size` tall, centred at (x, y).
struct SceneryRow {
  std::string_view name = "Deco";
  Art art = nullptr;
  Rect rect{};
  std::string_view glyph{};
  float x = 0, y = 0, size = 0;
  int order = 0;
  std::string_view layer = "Background";
};

// Lays the rows under `parent` in order; rows of one painter share its picture.
void lay_scenery(Builder& b, eng::Object& parent, std::span<const SceneryRow> rows);

// A hidden second look at the prop's child 0: a painted picture, else the prop's own emoji.
struct PropLook {
  std::string_view name{};  // empty: none
  Art art = nullptr;
  float x = 0;
  bool flip = false;
};

// A prop: an emoji (`picture` names it) or a painted picture, at rest at (x, y).
struct PropRow {
  std::string_view name;
  std::string_view picture{};
  std::string_view glyph{};
  float size = 0.5f;
  Art art = nullptr;
  float x = 0, y = 0;
  std::string_view tag = "Untagged";
  int order = kPropOrder;
  float box_h = 0;  // 0: most of the picture
  PropLook look{};
};

PropDef prop_def(const PropRow& row);
void add_prop_look(Builder& b, Node& prop, const PropRow& row);

// Puts the props into the area container, each with the area's drag and collectable.
template <class Drag, class Collectable>
void place_props(Builder& b, eng::Object& container, std::span<const PropRow> rows) {
  for (const PropRow& r : rows) {
    Node n = add_prop<Drag, Collectable>(b, container, prop_def(r));
    add_prop_look(b, n, r);
  }
}

// A navigation or roster button on the area's canvas, calling `op` on the area's controller.
struct NavRow {
  std::string_view name;
  float x = 0, y = 0;
  std::string_view glyph;
  eng::Color ring{};
  std::string_view op;
};

// Lays the buttons; returns the last one.
Node lay_buttons(Builder& b, AreaParts& area, std::string_view controller_class, std::span<const NavRow> rows);

}  // namespace ts::scene
