// A fish that swims about on its own, always to a new random spot, and darts off fast for a
// moment when it is tapped (its tap button sends `FishClick`). It faces the way it swims.
#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/time/routine.h"
#include "props/own_random.h"

namespace ts {

inline constexpr int kFishMinX = -9;           // swimming targets, local x: an integer in [-9, 9)
inline constexpr int kFishMaxXExclusive = 9;
inline constexpr float kFishMaxY = 1.7f;        // local y: a real in [0, 1.7]
inline constexpr float kFishSlowest = 0.5f;     // normal swimming speeds, units per second
inline constexpr float kFishFastest = 1.0f;
inline constexpr float kFishDartSpeed = 3.0f;   // speed and animation speed of a dart
inline constexpr float kFishDartSeconds = 1.3f;
inline constexpr float kFishTurnSeconds = 0.2f;
inline constexpr float kFishFacingRight = 180;  // degrees about y: the mirrored side

class FishMovement : public eng::Behaviour {
  ENG_COMPONENT(FishMovement)
 public:
  float speed = 0;  // the current swimming speed, units per second
  eng::Vec3 Pos;    // local position in the previous frame
  bool Press = true;  // swimming normally; false during a dart

  // The tap: dart off at speed 3 to a new spot; normal speeds come back after the dart.
  void FishClick();

  void on_enable() override;
  void start() override;
  void update() override;
  bool receive(std::string_view op, std::optional<int> arg) override;

 private:
  void swim();
  eng::Routine dart();

  OwnRandom random_;
  bool started_ = false;
  float facing_ = -1;  // the turn last asked for; -1: none since the last stop
  std::uint64_t turn_ = 0;
};

}  // namespace ts
