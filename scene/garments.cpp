/*
 * Holds the garment tables and turns their rows into pictures, in two ways. build_catalogue paints
 * every row once and sorts the results into the lists of a ClothsControl, while loose_garment and
 * wearing look up a single row by name. Both routes first copy the row into a Look, which is what
 * the painters read. The garment's name travels in that Look and becomes the name of its pictures,
 * so it is what ties together one garment's entries across the lists.
 */
#include "scene/garments.h"

#include "scene/art.h"

namespace ts::scene {

namespace {

using art::rgb;

constexpr eng::Color kWhite = eng::Color::rgb(255, 255, 255);

// Row order becomes list order in the catalogue. Names must be unique across both tables, because
// a lookup stops at the first match and loose_garment tries shirts before trousers. The closing
// true marks a shirt that gets no sleeve pictures.
constexpr ShirtDef kShirts[] = {
    {"LilacTee", eng::Color::rgb(190, 150, 255), kWhite},
    {"OrangeStarTee", eng::Color::rgb(255, 150, 50), kWhite, Pattern::Star},
    {"MintStripeTee", eng::Color::rgb(120, 225, 190), kWhite, Pattern::Stripes},
    {"SkyDotTee", eng::Color::rgb(100, 190, 255), kWhite, Pattern::Dots},
    {"PinkHeartTee", eng::Color::rgb(255, 130, 170), kWhite, Pattern::Heart},
    {"GreenStripeTee", eng::Color::rgb(80, 190, 100), eng::Color::rgb(200, 245, 170), Pattern::Stripes},
    {"SunnyDotTee", eng::Color::rgb(255, 210, 60), kWhite, Pattern::Dots},
    {"BlueStarTee", eng::Color::rgb(60, 150, 240), eng::Color::rgb(255, 230, 80), Pattern::Star},
    {"RedVest", eng::Color::rgb(235, 70, 70), kWhite, Pattern::Plain, true},
    {"YellowStarVest", eng::Color::rgb(255, 225, 90), eng::Color::rgb(255, 120, 60), Pattern::Star, true},
    {"AquaStripeVest", eng::Color::rgb(90, 200, 230), kWhite, Pattern::Stripes, true},
};

constexpr PantDef kPants[] = {
    {"TealSkirt", eng::Color::rgb(40, 180, 170), Bottom::Skirt},
    {"NavyJeans", eng::Color::rgb(40, 60, 130)},
    {"RedTrousers", eng::Color::rgb(230, 70, 80)},
    {"GreenTrousers", eng::Color::rgb(90, 170, 80)},
    {"DenimJeans", eng::Color::rgb(70, 110, 200)},
    {"KhakiTrousers", eng::Color::rgb(200, 160, 100)},
    {"PurpleSkirt", eng::Color::rgb(160, 90, 210), Bottom::Skirt},
    {"GreyTrousers", eng::Color::rgb(110, 115, 130)},
    {"OrangeShorts", eng::Color::rgb(255, 150, 60), Bottom::Shorts},
    {"CherryShorts", eng::Color::rgb(230, 60, 90), Bottom::Shorts},
};

// Exact, case-sensitive match. The result points into the static table, so it stays valid, and it
// is null for an unknown name.
template <class Def>
const Def* find(std::span<const Def> defs, std::string_view name) {
  for (const Def& d : defs)
    if (d.name == name) return &d;
  return nullptr;
}

// Touches the shirt's fields alone, so skin, shoes and trousers survive and the order of the two
// put_on calls does not matter.
void put_on_shirt(Look& L, const ShirtDef& d) {
  L.shirt_name = std::string(d.name);
  L.shirt = d.colour;
  L.shirt_trim = d.trim;
  L.pattern = d.pattern;
  L.sleeveless = d.short_sleeves;
}

void put_on_pants(Look& L, const PantDef& d) {
  L.pants_name = std::string(d.name);
  L.pants = d.colour;
  L.bottom = d.bottom;
}

// One garment's looks for its three parts and its folded picture.
struct GarmentPictures {
  // left and right stay null for vests, skirts and shorts, where the bare limb shows instead.
  eng::PictureRef main, left, right, folded;
};
GarmentPictures pictures_of(const ShirtDef& d) {
  Look L;
  put_on_shirt(L, d);
  const ShirtMeshes m = shirt_meshes(L);
  return {m.body, m.left_sleeve, m.right_sleeve, folded_shirt(L)};
}
GarmentPictures pictures_of(const PantDef& d) {
  Look L;
  put_on_pants(L, d);
  const PantMeshes m = pant_meshes(L);
  return {m.upper, m.left_leg, m.right_leg, folded_pants(L)};
}

// Dropping null pictures makes the side lists shorter than the main one: 11 shirts give 8 left
// sleeves. TealSkirt is first in Upper_Pant yet absent from Left_Pant, so an index in one list
// does not fit another; pair them by name.
void push(PictureList& list, eng::PictureRef pic) {
  if (pic) list.push_back(std::move(pic));
}

template <class Def>
void catalogue_lists(std::span<const Def> defs, PictureList& main, PictureList& left, PictureList& right,
                     PictureList& folded) {
  for (const Def& d : defs) {
    GarmentPictures p = pictures_of(d);
    push(main, std::move(p.main));
    push(left, std::move(p.left));
    push(right, std::move(p.right));
    push(folded, std::move(p.folded));
  }
}

}  // namespace

std::span<const ShirtDef> catalogue_shirts() { return kShirts; }
std::span<const PantDef> catalogue_pants() { return kPants; }

// Works on its own copy of base; an unknown name leaves that half of the outfit as it was.
Look wearing(Look base, std::string_view shirt, std::string_view pants) {
  if (const ShirtDef* s = find(catalogue_shirts(), shirt)) put_on_shirt(base, *s);
  if (const PantDef* p = find(catalogue_pants(), pants)) put_on_pants(base, *p);
  return base;
}

Look shirt_look(const ShirtDef& d) {
  Look L;
  put_on_shirt(L, d);
  return L;
}

Look pant_look(const PantDef& d) {
  Look L;
  put_on_pants(L, d);
  return L;
}

// Paints its own folded picture, so it does not need build_catalogue to have run. Callers must
// handle the empty result for a name in neither table.
std::optional<PropDef> loose_garment(std::string_view name, float x, float y) {
  PropDef def{.name = std::string(name), .x = x, .y = y};
  if (const ShirtDef* s = find(catalogue_shirts(), name)) {
    def.picture = folded_shirt(shirt_look(*s));
    def.layer = kObjLayerShirt;
  } else if (const PantDef* p = find(catalogue_pants(), name)) {
    def.picture = folded_pants(pant_look(*p));
    def.layer = kObjLayerTrousers;
  } else {
    return std::nullopt;
  }
  return def;
}

ClothsControl& build_catalogue(Builder& b) {
  auto& cat = b.obj("ClothsControl").add<ClothsControl>();
  // The four lists share one type, so a swapped argument would still compile; the order is main,
  // left, right, folded.
  catalogue_lists(catalogue_shirts(), cat.Body_Shirt, cat.Leftarm_Shirt, cat.Rightarm_Shirt, cat.FoldedShirts);
  catalogue_lists(catalogue_pants(), cat.Upper_Pant, cat.Left_Pant, cat.Right_Pant, cat.FoldedPants);
  return cat;
}

}  // namespace ts::scene
