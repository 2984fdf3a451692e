// The wardrobe's drop zones and landing heights: the two collections' return zones, shelves 1
// to 4, the side surface and the towel's spot.
#pragma once

#include <string_view>

#include "common/scene_util.h"

namespace ts::wardrobe {

inline constexpr std::string_view kShirtsCollections = "ShirtsCollections";
inline constexpr std::string_view kPantsCollections = "PantsCollections";

inline constexpr DropZone kPantsReturn{4.74f, 5.66f, -0.55f, 1.22f};
inline constexpr DropZone kShirtsReturn{1.915f, 2.87f, -0.566f, 1.25f};

struct Shelf {
  DropZone zone;
  float rest;  // local y props land on
};
inline constexpr Shelf kShelves[] = {
    {{-5.846f, -2.869f, -1.334f, -0.581f}, -1.11f},
    {{-5.774f, -2.851f, -0.411f, 0.288f}, -0.2f},
    {{-5.774f, -2.932f, 0.404f, 1.184f}, 0.77f},
    {{-5.75f, -2.98f, 1.44f, 2.95f}, 1.659f},
};
inline constexpr Shelf kSideSurface{{-1.79f, -0.11f, -0.97f, 1.16f}, -0.75f};
inline constexpr DropZone kTowelSpot{-1.486f, -0.28f, -2.154f, -1.15f};

}  // namespace ts::wardrobe
