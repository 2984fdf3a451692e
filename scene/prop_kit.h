// Props: a sprite on the prop's own object (the drags change its sorting order), a trigger
// volume deeper than any character's box (so a prop in front of a character, or on one, is the
// one pressed), the area's drag and, where the area has one, its collectable.
#pragma once

#include <string>
#include <type_traits>

#include "platform/render/picture.h"
#include "scene/builder.h"
#include "scene/rig.h"

namespace ts::scene {

// The resting sorting order of loose props: below every character part, so that characters
// walk in front of what lies about.
inline constexpr int kPropOrder = 1;

struct PropDef {
  std::string name;
  eng::PictureRef picture{};
  float x = 0, y = 0;  // local to the area container, which sits at the world origin
  std::string tag = "Untagged";
  int order = kPropOrder;
  int layer = 0;
  float box_w = 0, box_h = 0;  // the pick volume; 0: most of the picture
  std::string sorting_layer = "Default";
};

template <class Drag, class Collectable>
Node add_prop(Builder& b, eng::Object& container, const PropDef& d) {
  Node n = b.obj(d.name, container)
               .at(d.x, d.y)
               .tag(d.tag)
               .layer(d.layer)
               .sprite({.picture = d.picture, .order = d.order, .layer = d.sorting_layer});
  const float w = d.box_w > 0 ? d.box_w : d.picture->width * 0.8f;
  const float h = d.box_h > 0 ? d.box_h : d.picture->height * 0.8f;
  n.box({.size = {w, h, kPropBoxDepth}, .trigger = true});
  n.add<Drag>();
  if constexpr (!std::is_void_v<Collectable>) n.add<Collectable>();
  return n;
}

// Painted prop pictures.
eng::PictureRef necklace_worn();   // a bead necklace as worn round the neck
eng::PictureRef towel_folded(eng::Color c);
eng::PictureRef towel_hanging(eng::Color c);

}  // namespace ts::scene
