// Where a beach character can be let go: the submarine's and the boat's seats, the drum kit, the
// four drop zones and the ground line. The scene stands its pictures on these numbers and its
// check holds it to them.
#pragma once

#include <string_view>

#include "common/scene_util.h"
#include "platform/scene/math.h"

namespace ts::beach_chrctr {

// Seats: a seat is free while its object has no children. Landings there are local to the seat.
inline constexpr std::string_view kSubmarineSeat = "Submarine_Child";
inline constexpr std::string_view kBoatSeat = "Boat_Child";
inline constexpr std::string_view kDrumSeat = "DrumsObj";
inline constexpr std::string_view kDrumSound = "DrumSound";
inline constexpr float kSubmarineReach = 0.6f;  // world distance from the seat, x-y plane
inline constexpr float kBoatReach = 1.0f;

// The drop zones (world positions, bounds exclusive), in the order they are tried.
inline constexpr DropZone kZoneA{-35.97f, -30.01f, -6.3f, 3.74f};    // on the boat
inline constexpr DropZone kZoneB{-66.79f, -63.96f, -0.395f, 1.26f};  // at the ice-cream machine
inline constexpr DropZone kZoneC{-26.05f, -24.37f, 1.07f, 4.64f};    // up the lifeguard tower
inline constexpr DropZone kZoneD{-52.45f, -35.85f, -8.49f, 4.02f};   // in the bay
inline constexpr DropZone kDrumZone{-76.42f, -73.44f, -0.64f, 2.2f};

// Landing spots, local to "BeachController" (the drummer's local to "DrumsObj").
inline constexpr float kZoneAY = -1.3f;                     // standing on the deck
inline constexpr float kZoneBX = -65.4f, kZoneBY = -1.37f;  // in front of the machine
inline constexpr float kZoneCX = -25.07f, kZoneCY = 1.2f;   // on the tower's platform
inline constexpr float kZoneCScale = 0.45f;                 // small, far up the tower
inline constexpr float kZoneDY = -4.24f;                    // swimming, shoulders out
inline constexpr float kDrumX = -75.09f, kDrumY = -0.17f;   // on the drummer's stool
inline constexpr eng::Vec3 kSeatedScale{0.5f, 0.5f, 0.45f};
inline constexpr float kScaleSeconds = 0.1f;
inline constexpr float kLandingHeight = 0.5f;
inline constexpr float kLandingSeconds = 0.1f;

// What a character taken back into the roster lets go on the beach: the guitar lies at once,
// the ball drops with a hop. Both leave their hand markers to the beach.
inline constexpr std::string_view kGuitar = "Guitar";
inline constexpr std::string_view kBall = "Ball";
inline constexpr std::string_view kGuitarSound = "GuitarSound";
inline constexpr std::string_view kGuitarMarker = "Dumm";
inline constexpr std::string_view kBallMarkers[] = {"DummL", "DummR"};
inline constexpr float kDroppedGuitarY = -2.28f;
inline constexpr int kDroppedGuitarOrder = 6;
inline constexpr float kDroppedBallY = -2.88f;
inline constexpr int kDroppedBallOrder = 7;
inline constexpr float kBallDropHeight = 0.5f;
inline constexpr float kBallDropSeconds = 0.4f;

// The cases of a release, in the order they are tried; the first that holds applies.
enum class Landing {
  None,  // not released yet
  Roster,
  Submarine,
  ZoneA,
  Boat,
  ZoneB,
  ZoneC,
  ZoneD,
  Drums,
  Ground,         // roster closed
  GroundClosing,  // roster open: it slides shut
};

}  // namespace ts::beach_chrctr
