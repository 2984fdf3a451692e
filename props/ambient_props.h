// Props that animate for as long as they are shown, with no game state of their own: the disco
// lights that swing and change colour, a ball that bounces on the spot, a sprite that blinks,
// and the hand that bobs where the child should touch.
#pragma once

#include <vector>

#include "platform/render/picture.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"
#include "props/own_random.h"

namespace ts {

inline constexpr float kLightSwing = 30;          // degrees about z, each way
inline constexpr float kLightSwingSpeed = 9;      // degrees per second
inline constexpr float kLightSecondDelay = 0.2f;  // seconds between the two inner lights' colours
inline constexpr float kLightHold = 3;            // seconds before the next colours

// The two beams swing to and fro; the two inner lights take random colours of `LightColor`.
class lightRotate : public eng::Behaviour {
  ENG_COMPONENT(lightRotate)
 public:
  eng::Ref<eng::Object> light1, light2;  // the beams
  std::vector<eng::Color> LightColor;
  eng::Ref<eng::Object> InnerLight1, InnerLight2;  // sprites that take the colours

  void on_enable() override;
  void start() override;

 private:
  eng::Routine colour_cycle();
  void colour(const eng::Ref<eng::Object>& light);
  OwnRandom random_;
  bool started_ = false;
};

inline constexpr float kBallFirstCall = 0.57f;  // seconds after enabling until `Func`
inline constexpr float kBallWait = 0.4f;        // before each jump
inline constexpr float kBallDrop = 0.5f;        // the jumps' end point below `pos`
inline constexpr float kBallJumpHeight = 1.5f;
inline constexpr float kBallJumpSeconds = 0.7f;
inline constexpr float kBallReturnSeconds = 0.4f;

// Bounces in place: two jumps, then `Func` again; on disable it glides back to `pos`.
class BallPlay : public eng::Behaviour {
  ENG_COMPONENT(BallPlay)
 public:
  eng::Vec3 pos;  // local position when last enabled

  void Func();

  void on_enable() override;
  void on_disable() override;
  bool receive(std::string_view op, std::optional<int> arg) override;

 private:
  void jump(bool second);
};

inline constexpr float kBlinkHiddenMin = 0.5f, kBlinkHiddenMax = 0.7f;  // seconds hidden
inline constexpr float kBlinkShownMin = 0.2f, kBlinkShownMax = 0.3f;    // seconds shown

// Hidden and shown in turn: the sprite's colour goes white transparent, then opaque white.
class BlinkEffect : public eng::Behaviour {
  ENG_COMPONENT(BlinkEffect)
 public:
  float time = 0;  // the current random wait

  void on_enable() override;
  void start() override;

 private:
  eng::Routine blink();
  void set_alpha(float a);
  OwnRandom random_;
  bool started_ = false;
};

inline constexpr float kHandBob = 0.05f;       // local y, down and back
inline constexpr float kHandBobSpeed = 0.15f;  // units per second

// Bobs its object's local y up and down without end.
class HandMove : public eng::Behaviour {
  ENG_COMPONENT(HandMove)
 public:
  void start() override;
};

}  // namespace ts
