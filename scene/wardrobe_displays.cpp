/*
 * Fills the wardrobe controller's garment lists and builds the objects that show them. Each
 * catalogue is walked once: a garment's open and folded pictures are stored first, then it is hung
 * as a prop unless a rule skips it. The picture lists therefore cover the whole catalogue while
 * All_Shirts and All_Pants may be shorter, so an index into one kind is not an index into the
 * other. The object lists must arrive empty, because their emptiness decides which garment starts
 * out visible.
 */
#include "scene/wardrobe_displays.h"

#include <algorithm>
#include <array>

#include "areas/display_arrow.h"
#include "objects/obj_drags.h"
#include "objects/wardrobe_zones.h"
#include "scene/garments.h"
#include "scene/prop_kit.h"

namespace ts::scene {

namespace {

using art::rgb;

constexpr int kDisplayOrder = 6;  // in front of the closet
constexpr float kArrowY = -0.95f;  // below the return zones
constexpr float kArrowSize = 0.42f;

struct Display {
  std::string_view collection;
  float x, y;
  int layer;
  std::string_view back_op, next_op;
};
constexpr Display kShirtDisplay{wardrobe::kShirtsCollections, 2.39f, 0.34f, kObjLayerShirt, "ShirtsUp", "ShirtDown"};
constexpr Display kPantDisplay{wardrobe::kPantsCollections, 5.2f, 0.33f, kObjLayerTrousers, "PantsUp", "PantDown"};

// The loose garment on the wardrobe's floor, carried the quiet way.
constexpr std::string_view kLooseShorts = "OrangeShorts";
constexpr float kLooseX = 0.9f;

eng::PictureRef arrow_picture(bool right) {
  art::Painter p(kArrowSize, kArrowSize, 128);
  const float s = right ? 1.0f : -1.0f;
  p.circle(0, 0, 0.2f, art::Painter::Fill(rgb(255, 230, 120), rgb(255, 190, 60)));
  // The sign mirrors the triangle: the tip is at x 0.1 for the right arrow and at -0.1 for the
  // left one.
  const std::array<float, 6> tri{-0.07f * s, 0.1f, -0.07f * s, -0.1f, 0.1f * s, 0};
  p.polygon(tri, rgb(255, 255, 255));
  return p.picture(right ? "ArrowNext" : "ArrowBack");
}

void lay_arrows(Builder& b, eng::Object& container, const Display& d) {
  for (bool right : {false, true}) {
    // Arrows are children of the container, not of the collection, so the display's own x is
    // added: the shirt arrows stand at 1.99 and 2.79.
    const float x = d.x + (right ? 0.4f : -0.4f);
    Node arrow = b.obj(std::string(right ? d.next_op : d.back_op), container)
                     .at(x, kArrowY)
                     .sprite({.picture = arrow_picture(right), .order = kDisplayOrder})
                     .box({.size = {kArrowSize, kArrowSize, 1}});
    // The op is the same string as the object's name, so the two must be changed together.
    arrow.add<DisplayArrow>().op = std::string(right ? d.next_op : d.back_op);
  }
}

// One garment on its display's hanger, hidden unless it is the first.
eng::Object& hang(Builder& b, eng::Object& coll, std::string_view name, eng::PictureRef open, int layer, bool first) {
  PropDef def{.name = std::string(name), .picture = std::move(open), .order = kDisplayOrder, .layer = layer};
  Node g = add_prop<ClothCScene_ObjDrag, void>(b, coll, def);
  g.get().set_active(first);
  return g.get();
}

// Compares by catalogue name; the caller's lambda picks the shirt or trousers name out of a look.
// With no characters the answer is false and nothing is held back.
template <class Def, class Worn>
bool worn_by_someone(const Def& d, const std::vector<CharacterDef>& kids, Worn worn) {
  return std::any_of(kids.begin(), kids.end(), [&](const CharacterDef& k) { return worn(k.look) == d.name; });
}

}  // namespace

void lay_displays(Builder& b, AreaParts& area, ClothCSceneObj& ctl, const std::vector<CharacterDef>& worn) {
  eng::Object& ctn = *area.container;
  eng::Object& shirts = b.obj(std::string(kShirtDisplay.collection), ctn).at(kShirtDisplay.x, kShirtDisplay.y).get();
  eng::Object& pants = b.obj(std::string(kPantDisplay.collection), ctn).at(kPantDisplay.x, kPantDisplay.y).get();
  for (const ShirtDef& d : catalogue_shirts()) {
    const Look L = shirt_look(d);
    ctl.Open_Shirts.push_back(open_shirt(L));
    ctl.Folded_Shirts.push_back(folded_shirt(L));
    // Skips after the pictures are stored, so a worn shirt keeps its place in them: with three
    // shirts and the second worn, Open_Shirts gets three entries and All_Shirts two.
    if (worn_by_someone(d, worn, [](const Look& l) { return l.shirt_name; })) continue;
    // The empty() test is evaluated before push_back adds the entry, so it is true for the first
    // shirt hung, even when earlier catalogue shirts were skipped.
    ctl.All_Shirts.push_back(hang(b, shirts, d.name, ctl.Open_Shirts.back(), kObjLayerShirt, ctl.All_Shirts.empty()).ref());
  }
  for (const PantDef& d : catalogue_pants()) {
    const Look L = pant_look(d);
    ctl.Open_Pants.push_back(open_pants(L));
    ctl.Folded_Pants.push_back(folded_pants(L));
    // This pair is laid on the floor below; hanging it as well would put it in the room twice.
    if (d.name == kLooseShorts) continue;
    if (worn_by_someone(d, worn, [](const Look& l) { return l.pants_name; })) continue;
    ctl.All_Pants.push_back(hang(b, pants, d.name, ctl.Open_Pants.back(), kObjLayerTrousers, ctl.All_Pants.empty()).ref());
  }
  lay_loose_garment<BeachScene_ObjDrag>(b, ctn, kLooseShorts, kLooseX, BeachSceneObjDragTraits::floor_y);
  lay_arrows(b, ctn, kShirtDisplay);
  lay_arrows(b, ctn, kPantDisplay);
}

}  // namespace ts::scene
