// The wardrobe catalogue: every shirt and pair of trousers a character can wear, each named by
// its garment name, which names all its looks and its open and folded pictures. The entrance's
// and the wardrobe's characters start in catalogue garments, so whatever they throw off is a
// real folded garment.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "effects/dress_up.h"
#include "platform/render/picture.h"
#include "scene/builder.h"
#include "scene/prop_kit.h"
#include "scene/rig.h"

namespace ts::scene {

struct ShirtDef {
  std::string_view name;
  eng::Color colour;
  eng::Color trim;
  Pattern pattern = Pattern::Plain;
  bool short_sleeves = false;  // no sleeve looks
};
struct PantDef {
  std::string_view name;
  eng::Color colour;
  Bottom bottom = Bottom::Trousers;  // shorts and skirts have no leg looks
};

std::span<const ShirtDef> catalogue_shirts();
std::span<const PantDef> catalogue_pants();

// `base` dressed in the catalogue's shirt and trousers of these names (unknown names leave
// those garments as they are).
Look wearing(Look base, std::string_view shirt, std::string_view pants);
// The look of one garment alone, for painting it.
Look shirt_look(const ShirtDef& d);
Look pant_look(const PantDef& d);

// Garment pictures beyond the rig's looks, named after the garment.
eng::PictureRef open_shirt(const Look& look);
eng::PictureRef folded_shirt(const Look& look);
eng::PictureRef open_pants(const Look& look);
eng::PictureRef folded_pants(const Look& look);

// A catalogue garment lying folded at (x, y) in an area container: on layer 8 or 9 and showing
// its folded picture; none for a name outside the catalogue.
std::optional<PropDef> loose_garment(std::string_view name, float x, float y);
template <class Drag>
void lay_loose_garment(Builder& b, eng::Object& container, std::string_view name, float x, float y) {
  if (const auto def = loose_garment(name, x, y)) add_prop<Drag, void>(b, container, *def);
}

// The catalogue object with every garment's looks and folded pictures.
ClothsControl& build_catalogue(Builder& b);

}  // namespace ts::scene
