// The loading screen: the character winds up and throws the ball each time it is shown; the
// first showing also asks for one interstitial 1.5 s later.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace ts {

class LoadingScript : public eng::Behaviour {
  ENG_COMPONENT(LoadingScript)
 public:
  eng::Ref<eng::Object> Charac;   // animator with the bool "Loadi"
  eng::Ref<eng::Object> Ball;     // named "Ball": the catch object tests the name
  eng::Ref<eng::Object> BallPre;  // the ball's resting parent

  static constexpr float kThrowDelay = 0.7f;      // seconds after the screen shows
  static constexpr float kInterstitialDelay = 1.5f;
  static constexpr float kMassMin = 0.9f, kMassMax = 1.2f;
  static constexpr eng::Vec3 kThrowForce{100, 300, 0};  // over one physics step

  // Detaches the ball and throws it (run by a delayed call by name).
  void BallWork();

  void on_enable() override;
  void start() override;
  void on_disable() override;
  bool receive(std::string_view op, std::optional<int> arg) override;

 private:
  eng::Routine ShowAdLater();
  void set_loading(bool on);
};

}  // namespace ts
