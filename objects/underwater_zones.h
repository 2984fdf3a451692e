// The underwater world's drop zones: three rocks that props hop onto.
#pragma once

#include "objects/landing_zone.h"

namespace ts::underwater {

inline constexpr LandingZone kRock1{"Rock1", {-1.43f, -0.54f, -1.53f, -0.4f}, -1.54f, -1.4f, -1.4f};
inline constexpr LandingZone kRock2{"Rock2", {-2.855f, -2.002f, -1.497f, -0.45f}, -1.5f, -1.35f, -1.35f};
inline constexpr LandingZone kRock3{"Rock3", {-5.395f, -4.626f, -1.303f, -0.506f}, -1.2f, -1.008f, -1.008f};

inline constexpr LandingZone kLandings[] = {kRock1, kRock2, kRock3};

}  // namespace ts::underwater
