// Food comes back: a few seconds after a food or drink is eaten (or otherwise gone), a fresh
// copy of it appears with a small pop where it first lay, so the game never runs out of food.
// The copies come from templates taken at start, before anyone touched the food; a spot gets
// no second copy while its food is still there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace ts {

inline constexpr float kFoodReturnSeconds = 3;
inline constexpr float kFoodPopSeconds = 0.3f;
inline constexpr float kFoodPopFrom = 0.4f;  // share of the rest size the pop grows from

class FoodReturn : public eng::Behaviour {
  ENG_COMPONENT(FoodReturn)
 public:
  std::vector<eng::Ref<eng::Object>> foods;  // the props that come back (set by the scene)
  std::string pop_sound;                     // a one-shot on this object's audio source

  void start() override;
  void update() override;

 private:
  struct Spot {
    eng::Ref<eng::Object> live, original_parent, templ;
    eng::Vec3 at, scale;
    float gone_for = -1;        // seconds since the food left its spot's play; -1: it is there
    int pop_frames = 0;         // 2: just made (hidden), 1: its pop starts
    std::uint64_t pop_tween = 0;  // while it pops
    double pop_until = 0;
  };
  void respawn(Spot& s);
  void pop(Spot& s);
  std::vector<Spot> spots_;
  eng::Ref<eng::Object> holder_;  // the inactive templates
};

}  // namespace ts
