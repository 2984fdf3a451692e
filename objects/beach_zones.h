// The beach's drop zones and landing heights: the burger spots on the two food stalls, the
// collector spots on the picnic table, the cone stand, the boat's deck and the water round it,
// the bay that sends props home, the ice-cream zone and the watermelon's spot.
#pragma once

#include <string_view>

#include "common/scene_util.h"

namespace ts::beach {

// The tags the rules pick props by.
inline constexpr std::string_view kBurgerTag = "Burger";
inline constexpr std::string_view kConeTag = "Cone";
inline constexpr std::string_view kPanTag = "Pan";
inline constexpr std::string_view kFishRodTag = "FishRod";
inline constexpr std::string_view kTarboozTag = "Tarbooz";
inline constexpr std::string_view kCharacterTag = "Character";

// A spot and the local height props land on there.
struct Spot {
  DropZone zone;
  float rest;
};
inline constexpr Spot kBurgerSpot1{{8.559f, 9.607f, -0.4f, 0.237f}, -0.16f};
inline constexpr Spot kBurgerSpot2{{7.442f, 8.396f, -0.451f, 0.98f}, -0.1f};
inline constexpr Spot kBurgerSpot3{{4.929f, 5.739f, 0.098f, 0.723f}, 0.346f};
inline constexpr Spot kBurgerSpot4{{3.76f, 4.8f, 0.16f, 1.33f}, 0.46f};
inline constexpr Spot kCollectorSpot1{{0.959f, 2.07f, -0.832f, 0.92f}, -0.62f};
inline constexpr Spot kCollectorSpot2{{-1.97f, -0.93f, -0.93f, 0.7f}, -0.62f};
inline constexpr DropZone kConeStand{-6.4f, -3.9f, 0.3f, 1.39f};
// The deck is tried before the water round the boat, which it almost covers.
inline constexpr Spot kBoatDeck{{-35.61f, -30.01f, -1.93f, 3.74f}, -1.63f};
inline constexpr Spot kBoatZone{{-36.21f, -30.51f, -3.31f, 3.95f}, -1.63f};
inline constexpr DropZone kReturnZone{-52.45f, -35.85f, -3.49f, 4.02f};
inline constexpr DropZone kIceCreamZone{-66.92f, -63.28f, -0.22f, 1.23f};
inline constexpr DropZone kTarboozSpot{-68.03f, -67.04f, 0.27f, 1.21f};

inline constexpr float kFloorY = -2.8f;       // local y of the beach's floor line
inline constexpr std::string_view kBoat = "Boat";  // what the deck rows land props on

}  // namespace ts::beach
