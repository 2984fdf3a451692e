// Painters of the beach's props: one picture each, drawn at the size the props are laid at.
#pragma once

#include "platform/render/picture.h"

namespace ts::scene::beach_props_art {

inline constexpr float kBallSize = 0.62f;
inline constexpr float kSpadeW = 0.34f, kSpadeH = 0.8f;
inline constexpr float kTrayW = 1.12f, kTrayH = 0.12f;  // the food truck's raised tray

eng::PictureRef beach_ball();
eng::PictureRef spade();
eng::PictureRef serving_tray();

}  // namespace ts::scene::beach_props_art
