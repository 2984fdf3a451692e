/*
 * Maps linear progress to eased progress, one formula for each curve. ease() settles both ends
 * first and then picks the formula, so the formulas see t strictly between 0 and 1. Apart from
 * InOutSine, the In-Out curves switch formula at t = 0.5, where both halves give 0.5. There is no
 * state, so calls may come in any order.
 */
#include "platform/tween/easing.h"

#include <cmath>

#include "platform/scene/math.h"

namespace eng {

namespace {

constexpr float kBack = 1.70158f;           // about 10 % overshoot
// Each half of InOutBack is drawn at half height, so it needs a stronger pull to keep the
// overshoot near 10 % of the whole way.
constexpr float kBackInOut = kBack * 1.525f;
// One swing of the sine takes 0.3 of t with kElastic and 0.225 with kElasticInOut, since they
// multiply 10t and 20t.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas that meet at height 1, with low points at 0, 0.75, 0.9375 and 0.984375. For t =
// 0.5 the second applies: 0.5 - 1.5/2.75 is about -0.045, giving 0.766.
float out_bounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float in_bounce(float t) { return 1.0f - out_bounce(1.0f - t); }

float pow3(float x) { return x * x * x; }
float pow4(float x) { return x * x * x * x; }
float pow5(float x) { return x * x * x * x * x; }

}  // namespace

float ease(Ease e, float t) {
  // Exact endpoints for every curve, whatever rounding the formulas do near them.
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  switch (e) {
    case Ease::Linear: return t;

    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;

    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);

    case Ease::InCubic: return pow3(t);
    case Ease::OutCubic: return 1.0f - pow3(1.0f - t);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * pow3(t) : 1.0f - 4.0f * pow3(1.0f - t);

    case Ease::InQuart: return pow4(t);
    case Ease::OutQuart: return 1.0f - pow4(1.0f - t);
    case Ease::InOutQuart: return t < 0.5f ? 8.0f * pow4(t) : 1.0f - 8.0f * pow4(1.0f - t);

    case Ease::InQuint: return pow5(t);
    case Ease::OutQuint: return 1.0f - pow5(1.0f - t);
    case Ease::InOutQuint: return t < 0.5f ? 16.0f * pow5(t) : 1.0f - 16.0f * pow5(1.0f - t);

    // Near t = 0 this tends to 2^-10, about 0.001, not 0; the early return supplies the exact 0.
    case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;

    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) / 2.0f;

    // Dips below 0 first: t = 0.5 gives 0.338 - 0.425, about -0.088.
    case Ease::InBack: return (kBack + 1.0f) * pow3(t) - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * pow3(u) + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float u = 2.0f * t;
      if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
      const float v = u - 2.0f;
      return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
    }

    case Ease::InElastic:
      return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
    case Ease::OutElastic:
      return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
    case Ease::InOutElastic:
      return t < 0.5f
                 ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f
                 : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) / 2.0f + 1.0f;

    case Ease::InBounce: return in_bounce(t);
    case Ease::OutBounce: return out_bounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - out_bounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + out_bounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached for a value that is no enumerator; it eases linearly.
  return t;
}

}  // namespace eng
