// Easing curves: pure functions of linear time t in [0, 1] (the standard Penner set).
// Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1; back and elastic curves
// leave [0, 1] in between. In-bounce is 1 - out-bounce(1 - t).
#pragma once

namespace eng {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

float ease(Ease e, float t);

}  // namespace eng
