// The wardrobe's painters: one picture each, drawn at the size the layout lays it at.
#pragma once

#include "platform/render/picture.h"

namespace ts::scene::wardrobe_art {

// Shelf boards' tops, world heights: the props' landing heights minus half a prop. The
// shelving unit stands on the floor at -2.35.
inline constexpr float kShelfTops[] = {-1.38f, -0.47f, 0.5f, 1.39f};
// A stack of folded jumpers: this tall per layer, plus a little for the outline.
inline constexpr float kStackLayer = 0.12f;
constexpr float stack_height(int layers) { return kStackLayer * static_cast<float>(layers) + 0.02f; }

eng::PictureRef wall();
eng::PictureRef floor();
eng::PictureRef rug();
eng::PictureRef window();
eng::PictureRef shelving();
eng::PictureRef jumpers_tall();   // 0.7 wide, three layers
eng::PictureRef jumpers_low();    // 0.7 wide, two layers
eng::PictureRef jumpers_small();  // 0.6 wide, two layers
eng::PictureRef shoe_box();       // 0.6 x 0.34
eng::PictureRef side_dresser();
eng::PictureRef towel_rail();
eng::PictureRef poster();
eng::PictureRef closet();
eng::PictureRef towel_folded();
eng::PictureRef towel_hanging();

}  // namespace ts::scene::wardrobe_art
