// The entrance's painters: one picture each, drawn at the size the layout lays it at.
#pragma once

#include "platform/render/picture.h"

namespace ts::scene::entrance_art {

// World heights of the drinks cooler's two shelf tops; it stands from -2.4 to 1.05.
inline constexpr float kCoolerShelves[] = {0.05f, -0.85f};
inline constexpr float kCoolerCentreY = (-2.4f + 1.05f) / 2;

eng::PictureRef wall();
eng::PictureRef floor();
eng::PictureRef rug();
eng::PictureRef window_left();
eng::PictureRef window_tank();
eng::PictureRef door();
eng::PictureRef doormat();
eng::PictureRef dresser();
eng::PictureRef mirror();
eng::PictureRef table();
eng::PictureRef glass_shelf();
eng::PictureRef tank_cabinet();
eng::PictureRef fish_tank();
eng::PictureRef cooler();
eng::PictureRef sideboard();
eng::PictureRef picture_frame();
eng::PictureRef peg_rail();
eng::PictureRef pendant_lamp();
eng::PictureRef necklace_worn();

}  // namespace ts::scene::entrance_art
