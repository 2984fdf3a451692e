/*
 * Checks the easing curves on their own and then through a tween in a running world. Fixed values
 * pin single points, while sweeps over the curves test what they have in common: exact ends, no
 * jumps, and the mirror relation between in, out and in-out forms. The last test steps a world at
 * 1/60 s and compares a button's scale with the same curve values the first test uses, so a
 * failure there alone points to the tween and not to the curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween.h"

namespace {

using eng::Ease;

constexpr float kDt = 1.0f / 60.0f;

// Lets a loop visit the curves by number, which relies on the enum values running from 0 to
// `kEaseCount` - 1 without gaps.
Ease ease_at(int i) { return static_cast<Ease>(i); }

struct Point {
  Ease e;
  float t;
  float expected;
};

TEST(Easing, ValuesAtKnownPoints) {
  // Some rows check each other through the mirror rule: `InBack` and `OutBack` at 0.5 add up to 1,
  // and so do `InBounce` at 0.8 (0.6975) and `OutBounce` at 0.2 (0.3025).
  const Point points[] = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InBack, 0.5f, -0.0876975f},   // dips below the start first
      {Ease::OutBack, 0.5f, 1.0876975f},   // overshoots the end
      {Ease::OutElastic, 0.1f, 1.25f},
      {Ease::InElastic, 0.9f, -0.25f},
      {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InBounce, 0.8f, 0.6975f},
  };
  for (const Point& p : points)
    EXPECT_NEAR(eng::ease(p.e, p.t), p.expected, 1e-5f) << "curve " << static_cast<int>(p.e) << " at " << p.t;

  // Every in-out curve is half way at the middle.
  for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                 Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
    EXPECT_NEAR(eng::ease(e, 0.5f), 0.5f, 1e-5f) << "curve " << static_cast<int>(e);
}

TEST(Easing, EveryCurveHitsItsEndpointsExactlyAndIsContinuous) {
  for (int i = 0; i < eng::kEaseCount; ++i) {
    const Ease e = ease_at(i);
    // Compared without a tolerance, so that a finished tween lands on its end value. Inputs
    // outside 0 to 1 are held to the nearer end.
    EXPECT_EQ(eng::ease(e, 0.0f), 0.0f) << "curve " << i;
    EXPECT_EQ(eng::ease(e, 1.0f), 1.0f) << "curve " << i;
    EXPECT_EQ(eng::ease(e, -0.5f), 0.0f) << "curve " << i;
    EXPECT_EQ(eng::ease(e, 2.0f), 1.0f) << "curve " << i;
    // A wrong constant in a piecewise curve shows up as a jump between neighbouring samples.
    float prev = 0.0f;
    // Neighbouring samples are 0.001 apart, so the limit of 0.06 leaves room for steep curves (a
    // slope up to 60) and still catches a break between two pieces.
    for (int k = 1; k <= 1000; ++k) {
      const float v = eng::ease(e, static_cast<float>(k) / 1000.0f);
      ASSERT_LT(std::fabs(v - prev), 0.06f) << "curve " << i << " jumps at " << k / 1000.0f;
      prev = v;
    }
  }
}

TEST(Easing, InCurvesMirrorOutCurvesAndInOutJoinsThem) {
  const std::pair<Ease, Ease> in_out[] = {
      {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad},     {Ease::InCubic, Ease::OutCubic},
      {Ease::InQuart, Ease::OutQuart}, {Ease::InQuint, Ease::OutQuint},   {Ease::InExpo, Ease::OutExpo},
      {Ease::InCirc, Ease::OutCirc},   {Ease::InBack, Ease::OutBack},     {Ease::InElastic, Ease::OutElastic},
      {Ease::InBounce, Ease::OutBounce},
  };
  for (auto [in, out] : in_out)
    for (float t = 0.05f; t < 1.0f; t += 0.1f)
      EXPECT_NEAR(eng::ease(in, t), 1.0f - eng::ease(out, 1.0f - t), 1e-5f)
          << "curve " << static_cast<int>(in) << " at " << t;

  // `InOutBack` and `InOutElastic` are not in this list, so the halving rule below is not demanded
  // of them.
  const std::pair<Ease, Ease> joined[] = {
      {Ease::InSine, Ease::InOutSine},   {Ease::InQuad, Ease::InOutQuad}, {Ease::InCubic, Ease::InOutCubic},
      {Ease::InQuart, Ease::InOutQuart}, {Ease::InQuint, Ease::InOutQuint}, {Ease::InExpo, Ease::InOutExpo},
      {Ease::InCirc, Ease::InOutCirc},   {Ease::InBounce, Ease::InOutBounce},
  };
  for (auto [in, inout] : joined)
    for (float t = 0.05f; t < 0.5f; t += 0.05f) {
      // The first half is the in curve at double speed and half height: `InOutQuad` at 0.25 is
      // `InQuad` at 0.5, halved, so 0.125.
      EXPECT_NEAR(eng::ease(inout, t), eng::ease(in, 2.0f * t) / 2.0f, 1e-5f) << static_cast<int>(inout);
      // The second half is the first turned about the middle point, so checking t below 0.5 covers
      // both.
      EXPECT_NEAR(eng::ease(inout, 1.0f - t), 1.0f - eng::ease(inout, t), 1e-5f) << static_cast<int>(inout);
    }
}

TEST(Easing, OutBackOvershootsByAboutTenPercent) {
  float peak = 0.0f;
  for (int k = 0; k <= 1000; ++k) peak = std::fmax(peak, eng::ease(Ease::OutBack, k / 1000.0f));
  EXPECT_NEAR(peak, 1.0998f, 1e-3f);
}

// The tween lerps between its start and end with the curve, so in-bounce is right for a
// start value other than 0 (a button shrinking from 1 to 0.88).
TEST(Easing, InBounceTweenFromNonZeroStart) {
  eng::World world;
  eng::Object& btn = world.create("PlayBtn");
  world.tweens().scale_x(btn, 0.88f, 1.0f).ease(Ease::InBounce);
  for (int i = 0; i < 30; ++i) world.step(kDt);
  // The curve scales the change of -0.12, not the value itself: 1 - 0.12 * 0.234375 = 0.971875.
  EXPECT_NEAR(btn.local_scale().x, 1.0f - 0.12f * 0.234375f, 1e-4f);
  // 30 + 18 frames are 48/60 s.
  for (int i = 0; i < 18; ++i) world.step(kDt);  // t = 0.8
  EXPECT_NEAR(btn.local_scale().x, 1.0f - 0.12f * 0.6975f, 1e-4f);
  // 61 frames in all, one past the full second, so rounding in the summed steps cannot leave the
  // tween just short of its end. The y scale must not have moved.
  for (int i = 0; i < 13; ++i) world.step(kDt);
  EXPECT_EQ(btn.local_scale().x, 0.88f);
  EXPECT_EQ(btn.local_scale().y, 1.0f);
}

}  // namespace
