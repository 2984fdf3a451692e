/*
 * Walks tables of rows and turns each row into scene objects, so an area's content is data rather
 * than calls. Scenery and buttons are laid whole by one call. A prop takes two steps: prop_def()
 * gives the definition it is built from, then add_prop_look() hangs the hidden second look on the
 * finished node. No state is kept between calls.
 */
#include "scene/layout.h"

#include <map>
#include <string>

namespace ts::scene {

void lay_scenery(Builder& b, eng::Object& parent, std::span<const SceneryRow> rows) {
  std::map<Art, eng::PictureRef> painted;
  for (const SceneryRow& r : rows) {
    if (!r.art) {
      Node d =
          deco(b, parent, {.glyph = r.glyph, .x = r.x, .y = r.y, .size = r.size, .order = r.order, .layer = r.layer});
      if (r.name != "Deco") d->set_name(std::string(r.name));  // a named piece, with a reaction of its own
      continue;
    }
    eng::PictureRef& pic = painted[r.art];
    // A painter not met before finds an empty reference here, so it runs now and later rows reuse
    // its picture. The map lasts for this one call.
    if (!pic) pic = r.art();
    // Zero width alone marks an unset rect; the row is then placed by x and y.
    if (r.rect.width() == 0) {
      b.obj(std::string(r.name), parent).at(r.x, r.y).sprite({.picture = pic, .order = r.order, .layer = r.layer});
    } else {
      put(b, parent, std::string(r.name), {.picture = pic, .rect = r.rect, .order = r.order, .layer = r.layer});
    }
  }
}

PropDef prop_def(const PropRow& r) {
  return {.name = std::string(r.name),
          .picture = r.art ? r.art() : art::emoji(std::string(r.picture), std::string(r.glyph), r.size),
          .x = r.x,
          .y = r.y,
          .tag = std::string(r.tag),
          .order = r.order,
          .box_h = r.box_h};
}

void add_prop_look(Builder& b, Node& prop, const PropRow& r) {
  const PropLook& l = r.look;
  if (l.name.empty()) return;
  Node n = b.obj(std::string(l.name), prop);
  if (l.x != 0) n.at(l.x, 0);
  if (l.flip) n.flip();
  const eng::PictureRef pic = l.art ? l.art() : art::emoji(std::string(r.picture), std::string(r.glyph), r.size);
  n.sprite({.picture = pic, .order = kPropOrder, .layer = "Default"}).active(false);
}

Node lay_buttons(Builder& b, AreaParts& area, std::string_view controller_class, std::span<const NavRow> rows) {
  // Starts as the canvas itself, which is what an empty table returns.
  Node last(*area.canvas);
  for (const NavRow& r : rows)
    last = nav_button(b, area, std::string(r.name), r.x, r.y, std::string(r.glyph), r.ring, controller_class,
                      std::string(r.op));
  return last;
}

}  // namespace ts::scene
