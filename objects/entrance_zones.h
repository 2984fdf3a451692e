// The entrance's drop zones and landing heights: surfaces A to C, the fish tank, the spots of
// the drink cans and the glass, and the laundry basket's cloth spot.
#pragma once

#include "objects/landing_zone.h"

namespace ts::entrance {

// The tags the rules pick props by.
inline constexpr std::string_view kFishTag = "Fish";
inline constexpr std::string_view kDrinkCanTag = "DrinkCan";

inline constexpr LandingZone kSurfaceA{"Sideboard", {3.57f, 5.18f, -1.29f, 1.49f}, -1.45f, -1.15f, -0.92f};
inline constexpr LandingZone kSurfaceB{"Table", {-4.71f, -2.2f, -0.93f, 0.47f}, -0.9f, -0.62f, -0.53f};
inline constexpr LandingZone kSurfaceC{"Dresser", {-7.97f, -6.24f, -0.74f, 0.7f}, -0.9f, -0.58f, -0.37f};
// The fish swims above the tank's pebbles.
inline constexpr LandingZone kFishZone{"FishTank", {-0.978f, 0.34f, -0.608f, 1.33f}, -0.85f, -0.55f, -0.55f, true};

inline constexpr LandingZone kLandings[] = {kFishZone, kSurfaceA, kSurfaceB, kSurfaceC};

// Spots that send a prop back to where it rested.
inline constexpr DropZone kDrinkCanSpot{1.65f, 2.44f, -1.233f, 0.99f};
inline constexpr DropZone kGlassSpot{-4.63f, -3.35f, 0.07f, 0.42f};  // inside surface B
// Props without a collectable lie here at once.
inline constexpr DropZone kClothSpot{-2.97f, -2.24f, -1.0f, 0.43f};
inline constexpr float kClothSpotY = -0.767f;

}  // namespace ts::entrance
