#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/tween/tween.h"

namespace {

using eng::Axis;
using eng::Ease;
using eng::LoopType;
using eng::Vec3;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kTol = 1e-4f;

void expect_near(Vec3 a, Vec3 b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Angle in degrees between two orientations, whatever Euler angles spell them.
// Uses the vector part of the difference, which stays precise for small angles.
float angle_between(eng::Quat a, eng::Quat b) {
  const eng::Quat d = a.inverse() * b;
  const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return 2.0f * std::asin(std::fmin(1.0f, s)) * eng::kRadToDeg;
}

class TweenTest : public ::testing::Test {
 protected:
  eng::World world;
  eng::Object& box = world.create("Box");
  eng::TweenManager& tw = world.tweens();
  std::vector<std::string> log;

  // Whole frames of kDt for `seconds`.
  void run(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) world.step(kDt);
  }
  auto note(std::string s) {
    return [this, s] { log.push_back(s); };
  }
};

TEST_F(TweenTest, DefaultsToOutQuadAndEndsExactly) {
  box.set_local_position({0, 2, 0});
  eng::Tween& t = tw.local_move_x(box, 10.0f, 1.0f).on_complete(note("done"));
  run(0.5f);
  EXPECT_NEAR(box.local_position().x, 7.5f, kTol);
  EXPECT_EQ(box.local_position().y, 2.0f);  // an axis tween leaves the other axes alone
  EXPECT_TRUE(tw.is_tweening(box));
  run(0.5f);
  world.step(kDt);  // one frame of margin for the sum of frame times
  EXPECT_EQ(box.local_position(), Vec3(10, 2, 0));
  EXPECT_EQ(log, std::vector<std::string>{"done"});
  EXPECT_FALSE(tw.is_tweening(box));
  EXPECT_EQ(tw.count(), 0u);
  (void)t;
}

// The step call sees every value the tween writes, none before its delay, the end one before the
// completion, and no more once the tween is killed.
TEST_F(TweenTest, TheStepCallFollowsEveryWrittenFrame) {
  std::vector<float> seen;
  auto step = [&] { seen.push_back(box.local_position().x); };
  tw.local_move_x(box, 1.0f, 4 * kDt).ease(Ease::Linear).delay(2 * kDt).on_step(step).on_complete([&] {
    log.push_back("done after " + std::to_string(seen.size()));
  });
  world.step(kDt);
  EXPECT_TRUE(seen.empty()) << "nothing written during the delay";
  run(10 * kDt);
  ASSERT_GE(seen.size(), 4u);  // a frame of margin for the sum of frame times
  EXPECT_LE(seen.size(), 5u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GE(seen.front(), 0.0f);
  EXPECT_EQ(seen.back(), 1.0f);
  EXPECT_EQ(log, std::vector<std::string>{"done after " + std::to_string(seen.size())});

  seen.clear();
  const std::uint64_t id = tw.local_move_x(box, 5.0f, 1.0f).on_step(step).id();
  run(2 * kDt);
  tw.kill(id);
  run(2 * kDt);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TweenTest, AxisTweensOfOneObjectCombine) {
  tw.scale_x(box, 0.5f, 1.0f).ease(Ease::Linear);
  tw.scale_y(box, 2.0f, 0.5f).ease(Ease::Linear);
  tw.local_move_y(box, -3.0f, 1.0f).ease(Ease::Linear);
  tw.local_move_x(box, 4.0f, 1.0f).ease(Ease::Linear);
  run(0.25f);
  expect_near(box.local_scale(), {0.875f, 1.5f, 1.0f});
  expect_near(box.local_position(), {1.0f, -0.75f, 0.0f});
  run(1.0f);
  EXPECT_EQ(box.local_scale(), Vec3(0.5f, 2.0f, 1.0f));
  EXPECT_EQ(box.local_position(), Vec3(4.0f, -3.0f, 0.0f));
}

TEST_F(TweenTest, WorldMoveAndJumpUnderAScaledParent) {
  eng::Object& parent = world.create("Parent");
  parent.set_local_position({5, 0, 0});
  parent.set_local_scale({2, 2, 2});
  eng::Object& child = world.create("Child", &parent);
  tw.move(child, {10, 4, 0}, 0.5f);
  eng::Object& hopper = world.create("Hopper", &parent);
  tw.jump(hopper, {9, 0, 0}, 1.0f, 1, 1.0f).ease(Ease::Linear);
  run(0.5f);
  EXPECT_NEAR(hopper.position().y, 1.0f, kTol);  // the arc is in world units
  EXPECT_NEAR(hopper.position().x, 7.0f, kTol);
  run(0.6f);
  expect_near(child.position(), {10, 4, 0});
  expect_near(child.local_position(), {2.5f, 2.0f, 0});
  expect_near(hopper.position(), {9, 0, 0});
}

TEST_F(TweenTest, RestartLoopsCarryLeftoverTime) {
  tw.local_move_x(box, 1.0f, 0.25f).ease(Ease::Linear).loops(3, LoopType::Restart).on_complete(note("done"));
  run(16 * kDt);  // 0.2667 s: a frame past the first loop's end
  EXPECT_NEAR(box.local_position().x, (16 * kDt - 0.25f) / 0.25f, kTol);
  run(0.25f);  // 0.5167 s: third loop
  EXPECT_NEAR(box.local_position().x, (16 * kDt + 0.25f - 0.5f) / 0.25f, kTol);
  EXPECT_TRUE(log.empty());
  run(0.3f);
  EXPECT_EQ(box.local_position().x, 1.0f);
  EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, YoyoPlaysTheForwardCurveInReverseTime) {
  // Out-quad both ways: at 0.25 s into the way back the value is the forward value at 0.75 s.
  tw.local_move_x(box, 1.0f, 1.0f).loops(2, LoopType::Yoyo).on_complete(note("done"));
  run(0.75f);
  const float forward_at_075 = box.local_position().x;
  EXPECT_NEAR(forward_at_075, 0.9375f, kTol);
  run(0.5f);
  EXPECT_NEAR(box.local_position().x, forward_at_075, kTol);
  run(0.75f);
  world.step(kDt);
  EXPECT_EQ(box.local_position().x, 0.0f);  // an even number of yoyo loops ends at the start
  EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, EndlessYoyoNeverCompletes) {
  tw.local_move_x(box, 1.0f, 1.0f).ease(Ease::Linear).loops(-1, LoopType::Yoyo).on_complete(note("done"));
  run(10.25f);
  EXPECT_NEAR(box.local_position().x, 0.25f, 1e-3f);
  run(1.0f);  // 11.25: on the way back
  EXPECT_NEAR(box.local_position().x, 0.75f, 1e-3f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tw.count(), 1u);
}

TEST_F(TweenTest, DelayRunsOnceBeforeTheFirstLoop) {
  tw.local_move_x(box, 1.0f, 1.0f).ease(Ease::Linear).delay(0.5f).loops(2, LoopType::Restart);
  run(0.25f);
  EXPECT_EQ(box.local_position().x, 0.0f);
  run(0.75f);  // 1.0 s: half way through the first loop
  EXPECT_NEAR(box.local_position().x, 0.5f, kTol);
  run(0.75f);  // 1.75 s: a quarter into the second loop, no second delay
  EXPECT_NEAR(box.local_position().x, 0.25f, kTol);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenItStarts) {
  tw.local_move_x(box, 2.0f, 0.5f).ease(Ease::Linear);
  tw.local_move_x(box, 5.0f, 0.5f).ease(Ease::Linear).delay(0.5f).on_complete(note("second"));
  run(0.75f);
  EXPECT_NEAR(box.local_position().x, 3.5f, kTol);  // half way from 2, not from 0
  run(0.3f);
  EXPECT_EQ(box.local_position().x, 5.0f);
  EXPECT_EQ(log, std::vector<std::string>{"second"});
}

struct JumpCase {
  Vec3 from, to;
  float height;
  int jumps;
  Ease ease;
  float at;
  Vec3 expected;
};

TEST_F(TweenTest, JumpArcsRideOnTheStraightMove) {
  const JumpCase cases[] = {
      // One linear jump: the peak is at mid-jump, half way along.
      {{0, 0, 0}, {4, 0, 0}, 1.0f, 1, Ease::Linear, 0.5f, {2, 1, 0}},
      // Start and end at different heights: the arc adds to the straight line.
      {{0, 1, 0}, {4, -1, 0}, 0.5f, 1, Ease::Linear, 0.5f, {2, 0.5f, 0}},
      // Two jumps: the arcs follow linear time while the straight part follows out-quad.
      {{0, 0, 0}, {4, 0, 0}, 1.0f, 2, Ease::OutQuad, 0.25f, {1.75f, 1, 0}},
      {{0, 0, 0}, {4, 0, 0}, 1.0f, 2, Ease::OutQuad, 0.5f, {3, 0, 0}},
      // A quarter into a single jump: 4·h·u·(1−u) = 0.75 h.
      {{-68, -1, 0}, {-68.78f, -2.51f, 0}, 1.0f, 1, Ease::Linear, 0.25f, {-68.195f, -1.3775f + 0.75f, 0}},
  };
  for (const JumpCase& c : cases) {
    eng::Object& o = world.create("Jumper");
    o.set_local_position(c.from);
    tw.local_jump(o, c.to, c.height, c.jumps, 1.0f).ease(c.ease);
    run(c.at);
    expect_near(o.local_position(), c.expected);
    run(1.0f - c.at);
    world.step(kDt);
    EXPECT_EQ(o.local_position(), c.to);  // the end point is exact
    world.destroy_immediate(o);
  }
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistanceAtStart) {
  eng::Tween& t = tw.local_move_x(box, 6.0f, 2.0f).speed_based().ease(Ease::Linear).delay(0.5f);
  box.set_local_position({4, 0, 0});  // moved before the tween starts: 2 units at 2 units/s
  run(0.5f);
  world.step(kDt);
  EXPECT_NEAR(t.duration(), 1.0f, kTol);
  run(0.5f - kDt);
  EXPECT_NEAR(box.local_position().x, 5.0f, kTol);
  run(0.5f);
  world.step(kDt);
  EXPECT_EQ(box.local_position().x, 6.0f);

  // Rotations count degrees per second along the shortest way: 350 -> 10 is 20 degrees.
  eng::Object& wheel = world.create("Wheel");
  wheel.set_local_euler({0, 0, 350});
  tw.local_rotate(wheel, {0, 0, 10}, 40.0f).speed_based().ease(Ease::Linear).on_complete(note("turned"));
  run(0.5f - kDt);
  EXPECT_TRUE(log.empty());
  run(2 * kDt);
  EXPECT_EQ(log, std::vector<std::string>{"turned"});
}

TEST_F(TweenTest, ZeroLengthTweensEndAtOnce) {
  tw.local_move_x(box, 3.0f, 0.0f).on_complete(note("instant"));
  // Already there at a speed: an endless one holds its end and never completes.
  eng::Object& cloud = world.create("Cloud");
  cloud.set_local_position({106.7f, 0, 0});
  tw.local_move_x(cloud, 106.7f, 0.2f).speed_based().loops(-1).on_complete(note("cloud"));
  world.step(kDt);
  EXPECT_EQ(box.local_position().x, 3.0f);
  run(1.0f);
  EXPECT_EQ(cloud.local_position().x, 106.7f);
  EXPECT_EQ(log, std::vector<std::string>{"instant"});
  EXPECT_TRUE(tw.is_tweening(cloud));
}

TEST_F(TweenTest, RotationsShortestWayOrLinearEuler) {
  box.set_local_euler({0, 0, 350});
  tw.local_rotate(box, {0, 0, 10}, 1.0f).ease(Ease::Linear);
  eng::Object& spinner = world.create("Spinner");
  spinner.set_local_euler({0, 0, 350});
  tw.local_rotate(spinner, {0, 0, 10}, 1.0f, eng::RotateMode::Linear).ease(Ease::Linear);
  run(0.5f);
  EXPECT_LT(angle_between(box.local_rotation(), eng::Quat::euler({0, 0, 0})), 0.01f);  // through 0
  EXPECT_NEAR(spinner.local_euler().z, 180.0f, 1e-2f);                                // the long way
  run(0.6f);
  EXPECT_EQ(box.local_euler(), Vec3(0, 0, 10));
  EXPECT_EQ(spinner.local_euler(), Vec3(0, 0, 10));

  // World rotation under a rotated parent.
  eng::Object& parent = world.create("Parent");
  parent.set_local_euler({0, 0, 90});
  eng::Object& child = world.create("Child", &parent);
  tw.rotate(child, {0, 0, 45}, 0.5f).loops(1);
  run(0.6f);
  EXPECT_LT(angle_between(child.rotation(), eng::Quat::euler({0, 0, 45})), 0.01f);
  EXPECT_LT(angle_between(child.local_rotation(), eng::Quat::euler({0, 0, -45})), 0.01f);
}

TEST_F(TweenTest, KillStopsOneObjectsTweensWithoutCompletions) {
  eng::Object& other = world.create("Other");
  tw.local_move_x(box, 10.0f, 1.0f).on_complete(note("box move"));
  tw.scale(box, {2, 2, 2}, 1.0f).delay(0.5f).on_complete(note("box scale"));
  tw.local_move_x(other, 1.0f, 1.0f).on_complete(note("other"));
  run(0.25f);
  const Vec3 where = box.local_position();
  EXPECT_EQ(tw.kill(box), 2);
  EXPECT_FALSE(tw.is_tweening(box));
  EXPECT_EQ(tw.count(), 1u);
  run(1.0f);
  EXPECT_EQ(box.local_position(), where);
  EXPECT_EQ(box.local_scale(), Vec3::one());
  EXPECT_EQ(log, std::vector<std::string>{"other"});
  EXPECT_EQ(tw.kill(box), 0);
}

TEST_F(TweenTest, CompletionActionsRunInCreationOrderAndMayStartAndKillTweens) {
  eng::Object& a = world.create("A");
  eng::Object& c = world.create("C");
  tw.local_move_x(c, 5.0f, 2.0f).on_complete(note("c"));
  tw.local_move_x(a, 1.0f, 0.5f).on_complete([&] {
    log.push_back("a");
    tw.kill(c);                                                  // a tween earlier in the list
    tw.local_move_y(a, 2.0f, 0.5f).on_complete(note("a again"));  // a new one on the same object
  });
  tw.local_move_x(box, 1.0f, 0.5f).on_complete([&] {
    log.push_back("box");
    tw.kill(box);  // its own object: nothing left to stop, nothing breaks
  });
  tw.scale(box, {3, 3, 3}, 0.5f).on_complete(note("box scale"));
  run(0.5f);
  world.step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "box"}));  // the kill took the box's scale tween too
  const float c_x = c.local_position().x;
  run(1.0f);
  EXPECT_EQ(c.local_position().x, c_x);
  EXPECT_EQ(a.local_position(), Vec3(1, 2, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"a", "box", "a again"}));
}

TEST_F(TweenTest, ReferenceStaysValidWhileActionsAddManyTweens) {
  std::vector<eng::Object*> objs;
  for (int i = 0; i < 50; ++i) objs.push_back(&world.create("O" + std::to_string(i)));
  tw.local_move_x(box, 1.0f, 0.1f).on_complete([&] {
    eng::Tween& first = tw.local_move_y(box, 1.0f, 0.2f);
    for (eng::Object* o : objs) tw.local_move_x(*o, 1.0f, 0.1f).loops(2, LoopType::Yoyo);
    first.ease(Ease::Linear).on_complete(note("first"));  // configured after 50 more were added
  });
  run(0.2f);
  EXPECT_EQ(tw.count(), 51u);
  run(0.2f);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  EXPECT_EQ(tw.count(), 0u);
  for (eng::Object* o : objs) EXPECT_EQ(o->local_position().x, 0.0f);  // yoyo back home
}

TEST_F(TweenTest, TimeScaleZeroFreezesOnlyGameTimeTweens) {
  eng::Object& ui = world.create("TapButton");
  tw.local_move_x(box, 1.0f, 1.0f).ease(Ease::Linear).on_complete(note("game"));
  tw.scale_x(ui, 2.0f, 1.0f).ease(Ease::Linear).real_time().on_complete(note("real"));
  run(0.25f);
  world.clock().set_time_scale(0);
  run(1.0f);
  EXPECT_NEAR(box.local_position().x, 0.25f, kTol);
  EXPECT_EQ(ui.local_scale().x, 2.0f);
  EXPECT_EQ(log, std::vector<std::string>{"real"});
  world.clock().set_time_scale(1);
  run(0.5f);
  EXPECT_NEAR(box.local_position().x, 0.75f, kTol);
}

TEST_F(TweenTest, DestroyedTargetEndsSilently) {
  eng::Object& food = world.create("Eat");
  tw.local_jump(food, {1, 0, 0}, 1.0f, 1, 0.4f).on_complete(note("food"));
  eng::Object& doomed = world.create("Doomed");
  tw.local_move_x(doomed, 1.0f, 1.0f).on_complete(note("doomed"));
  // An action destroying at once the target of a tween later in the list.
  tw.local_move_x(box, 1.0f, 0.5f).on_complete([&] { world.destroy_immediate(doomed); });
  tw.local_move_x(doomed, 2.0f, 0.5f).delay(0.1f).on_complete(note("doomed later"));
  run(0.2f);
  world.destroy(food);
  run(1.0f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(tw.count(), 0u);
}

TEST_F(TweenTest, PingPongRotatesEndlesslyUntilCancelled) {
  box.set_local_euler({0, 0, 0});
  eng::Object& flag = world.create("Flag");
  flag.set_local_euler({0, 30, 0});
  tw.ping_pong_rotate(box, Axis::Z, 20.0f, 0.5f);
  tw.ping_pong_rotate(flag, Axis::Y, 10.0f, 1.0f);
  const float expected_z[] = {10, 20, 10, 0, 10, 20};
  for (float z : expected_z) {
    run(0.25f);
    EXPECT_NEAR(box.local_euler().z, z, 1e-2f);
  }
  EXPECT_NEAR(flag.local_euler().y, 20.0f, 1e-2f);  // 1.5 s: half way back on 30 -> 10 -> 30
  EXPECT_EQ(box.local_euler().x, 0.0f);
  EXPECT_EQ(tw.cancel_ping_pong(box), 1);
  const float stopped = box.local_euler().z;
  run(0.3f);
  EXPECT_EQ(box.local_euler().z, stopped);
  EXPECT_NE(flag.local_euler().y, 20.0f);  // the other object keeps swinging
  world.destroy(flag);
  world.step(kDt);
  EXPECT_EQ(tw.ping_pong_count(), 0u);
}

}  // namespace
