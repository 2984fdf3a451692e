// The beach's painters: one picture each, drawn at the size the layout lays it at.
#pragma once

#include "platform/render/picture.h"

namespace ts::scene::beach_art {

inline constexpr float kLeft = -80.5f, kRight = 12.5f;        // a little beyond what the camera can show
inline constexpr float kBayLeft = -53.0f, kBayRight = -29.5f;  // where the sea reaches the bottom
// Tiles are laid this far apart and painted a hair wider on each side, so no seam shows.
inline constexpr float kSeaTile = 12, kSandTile = 12, kBayTile = 11.75f;
inline constexpr float kTileOverlap = 0.02f;

// Measures the layout places by.
inline constexpr float kTowerHeight = 4.6f;
inline constexpr float kTowerPlatform = 0.55f;  // the platform's top above the tower's centre
inline constexpr float kHullWidth = 7.0f, kHullHeight = 1.1f;
inline constexpr float kSubHeight = 2.6f;
inline constexpr float kSubHullY = -0.45f;   // the hull's centre line below the picture's centre
inline constexpr float kSubTowerTop = 1.1f;  // the conning tower's top above the picture's centre

eng::PictureRef sky();
eng::PictureRef sun();
eng::PictureRef big_cloud();
eng::PictureRef small_cloud();
eng::PictureRef sea();
eng::PictureRef sand();
eng::PictureRef bay();
eng::PictureRef shore_left();
eng::PictureRef shore_right();
eng::PictureRef stage_back();
eng::PictureRef stage_front();
eng::PictureRef riser();
eng::PictureRef speaker();
eng::PictureRef crate();
eng::PictureRef vending();
eng::PictureRef drum_kit_back();
eng::PictureRef drum_kit();
eng::PictureRef tower();
eng::PictureRef parasol();
eng::PictureRef beach_towel();
eng::PictureRef cone_cart();
eng::PictureRef cart_parasol();
eng::PictureRef picnic_parasol();
eng::PictureRef picnic();
eng::PictureRef truck();
eng::PictureRef burger_stall();
eng::PictureRef hull();
eng::PictureRef deck();
eng::PictureRef sails();
eng::PictureRef submarine();
eng::PictureRef hatch();
eng::PictureRef ice_lolly();

}  // namespace ts::scene::beach_art
