// The beach's other props that move by themselves: the shower, which runs and stops at a tap;
// the sand pile, which takes a spade that touches it out of the child's hand and is dug away;
// and the beach's restore step, which puts the players back in their poses each time the beach
// is shown.
#pragma once

#include <string_view>

#include "common/names.h"
#include "platform/physics/physics.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace ts {

inline constexpr std::string_view kShowerSound = "ShowerSound";
inline constexpr float kShowerSquashY = 0.8f;       // y scale while running
inline constexpr float kShowerOnSeconds = 1, kShowerOffSeconds = 0.2f;

// Toggles its two water effects (children 0 and 1) and its sound; its tap button is off while
// it squashes or stretches.
class ShowerObj : public eng::Behaviour {
  ENG_COMPONENT(ShowerObj)
 public:
  bool Show = true;  // the next tap turns the shower on

  void ShowerClick();
  void start() override;
  void on_enable() override;
  bool receive(std::string_view op, std::optional<int> arg) override;

 private:
  void water(bool on);
  void button(bool on);
  eng::Routine resume();
  bool started_ = false;
};

inline constexpr std::string_view kPanCol = "PanCol";    // the spade's digging edge
inline constexpr std::string_view kSandPar = "SandPar";  // the flying sand
// What the pile takes off a spade, by class name: its collectable (the drags go through their
// shared core). The scene checks the name against the class.
inline constexpr std::string_view kSpadeCollectable = "BeachScene_CollectableObj";
inline constexpr eng::Vec3 kSpadeAtPile{-58.1f, -1.19f, 0};
inline constexpr float kSpadeMoveSeconds = 0.5f;
inline constexpr int kSpadeOrder = 5;
inline constexpr float kDigAngle = -28.16f, kDigSeconds = 1.3f, kDigWait = 0.6f;
inline constexpr float kPileShrink = 0.2f, kPileShrinkSeconds = 1.3f, kPileWait = 0.8f;
inline constexpr float kDigBackSeconds = 0.1f, kDigBackWait = 0.12f;
inline constexpr float kPileLeft = 0.3f;  // a pile no bigger than this is gone after a cycle

// The sand pile: a spade's "PanCol" entering its trigger volume hands the spade to the pile,
// which digs with it until the pile is gone, then the spade goes too.
class SandCave : public eng::Behaviour {
  ENG_COMPONENT(SandCave)
 public:
  eng::Ref<eng::Object> obj1;  // the spade being used

  void trigger_enter(eng::BoxCollider& other) override;
  void on_enable() override;
  bool digging() const { return digging_; }

 private:
  eng::Routine dig();
  bool digging_ = false;
};

inline constexpr int kGuitarPlayerLevels = 7;  // from a held guitar up to its player

// On the beach area: shows the entrance-to-beach overlay when it first starts, and each time
// the beach is shown puts the drummer and the guitar player back in their poses.
class BeachEnable : public eng::Behaviour {
  ENG_COMPONENT(BeachEnable)
 public:
  eng::Ref<eng::Object> DrumsObj;  // the drum seat
  eng::Ref<eng::Object> Guitar;    // the beach's guitar
  eng::Ref<eng::Object> canvas3;   // the progress overlay shown while the beach opens

  void start() override;
  void on_enable() override;
};

}  // namespace ts
