// The rig's shared measures: where each part picture sits on a character (at scale 1, origin
// at the feet) and how large it is painted. For the rig's painters and its hierarchy.
#pragma once

#include "platform/render/picture.h"
#include "scene/rig.h"

namespace ts::scene::rig {

struct P2 {
  float x, y;
};

// Part pictures: size and rest centre in the character's frame.
struct PartSpot {
  float w, h;
  P2 centre;
};
inline constexpr PartSpot kHeadSpot{1.2f, 1.2f, {0, 1.86f}};
inline constexpr PartSpot kBodySpot{0.66f, 0.72f, {0, 1.12f}};
inline constexpr PartSpot kSleeveSpot{0.24f, 0.36f, {0.3f, 1.22f}};
inline constexpr PartSpot kHandSpot{0.22f, 0.36f, {0.3f, 0.93f}};
inline constexpr PartSpot kPantSpot{0.76f, 0.4f, {0, 0.7f}};
inline constexpr PartSpot kLegSpot{0.3f, 0.78f, {0.13f, 0.38f}};
inline constexpr PartSpot kCollarSpot{0.24f, 0.16f, {0, 1.46f}};

eng::PictureRef hand_picture(const Look& look);
// The face's expressions, laid over the head: eyes shut in a blink, a wide open smile, happy
// eyes shut in arches.
struct FacePictures {
  eng::PictureRef blink, smile, joy;
};
FacePictures face_pictures(const Look& look);
// The skin under a sleeve, and under a trouser leg the skin and the shoe: what shows where a
// garment has no look.
eng::PictureRef bare_arm_picture(const Look& look);
eng::PictureRef bare_leg_picture(const Look& look);
eng::PictureRef collar_picture(const Look& look);
eng::PictureRef swim_ring_picture();

}  // namespace ts::scene::rig
