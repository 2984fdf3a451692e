// The props that animate by themselves: fish, disco lights, the bouncing ball, the blinking
// sprite and the bobbing hand; and that each timed sequence goes on when its area is shown
// again after being left mid-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/anim/animator.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"
#include "props/ambient_props.h"
#include "props/fish_movement.h"
#include "props/tap_button.h"
#include "tests/game/statics.h"

namespace ts {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A world with one parent object that stands for an area: props are created under it, so hiding it
// hides them too. The game's statics are reset both before and after, so that one test's state
// does not reach the next.
struct PropWorld {
  eng::World w;
  eng::Object* area = nullptr;
  PropWorld() {
    test::reset_game_statics(true);
    area = &w.create("Area");
  }
  ~PropWorld() { test::reset_game_statics(); }
  void run(float seconds) {
    // The slack absorbs rounding in the summed time. Without it run(0.1f) could take a seventh
    // step when six additions end just short of 0.1.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) w.step(kFrame);
  }
  // Hidden for `seconds`, then shown again.
  void leave_for(float seconds) {
    area->set_active(false);
    // The world keeps stepping while the area is hidden, so time passes for whatever does not
    // depend on the area being active.
    run(seconds);
    area->set_active(true);
  }
};

struct Fish {
  eng::Object* obj;
  FishMovement* move;
  eng::Animator* anim;
};
Fish fish(PropWorld& p) {
  eng::Object& f = p.w.create("Fish", p.area);
  eng::Animator& a = f.add<eng::Animator>();
  f.add<TapButton>().TouchDown = "FishClick";
  FishMovement& m = f.add<FishMovement>();
  // One step runs before the fish is handed out, so the tests read a fish that has already
  // started. The pointers belong to the world and last as long as it does.
  p.w.step(kFrame);
  return {&f, &m, &a};
}

TEST(Fish, SwimsToRandomSpotsInItsRangeAndFacesItsWay) {
  PropWorld p;
  Fish f = fish(p);
  EXPECT_EQ(f.obj->get<TapButton>()->targetObject.get(), f.obj) << "its button points at itself";
  EXPECT_GE(f.move->speed, kFishSlowest);
  EXPECT_LE(f.move->speed, kFishFastest);
  std::set<float> speeds;
  float prev_x = f.obj->local_position().x;
  int streak = 0;  // frames in a row moving the same way: + right, - left
  int right = 0, left = 0;
  for (int i = 0; i < 60 * 120; ++i) {
    p.w.step(kFrame);
    const eng::Vec3 at = f.obj->local_position();
    ASSERT_GE(at.x, kFishMinX - 1e-3f);
    // The upper x limit is exclusive, so the farthest spot is one whole unit below it.
    ASSERT_LE(at.x, kFishMaxXExclusive - 1 + 1e-3f);
    ASSERT_GE(at.y, -1e-3f);
    ASSERT_LE(at.y, kFishMaxY + 1e-3f);
    speeds.insert(f.move->speed);
    if (at.x > prev_x)
      streak = streak > 0 ? streak + 1 : 1;
    else if (at.x < prev_x)
      streak = streak < 0 ? streak - 1 : -1;
    else
      streak = 0;
    prev_x = at.x;
    // A turn takes 0.2 s: after 15 frames the same way it faces that way.
    const float y = f.obj->local_euler().y;
    // The turn takes 12 frames at 60 a second, so a streak above 15 leaves a few to spare. Shorter
    // streaks are skipped because the fish may still be turning.
    if (streak > 15) {
      ++right;
      ASSERT_NEAR(y, kFishFacingRight, 1e-3f);
    } else if (streak < -15) {
      ++left;
      // Facing left can read as 0 or as 360 degrees; the remainder folds both to 0.
      ASSERT_NEAR(std::fmod(y, 360.0f), 0.0f, 1e-3f);
    }
  }
  EXPECT_GT(speeds.size(), 2u) << "a new speed at each arrival";
  EXPECT_GT(right, 0);
  EXPECT_GT(left, 0);
}

TEST(Fish, ATapDartsAtSpeedThreeForAMoment) {
  PropWorld p;
  Fish f = fish(p);
  f.obj->send_message("FishClick");
  // Press reads the other way round from what one might expect: it is false while a dart runs and
  // true again once it is over.
  EXPECT_FALSE(f.move->Press);
  EXPECT_FLOAT_EQ(f.move->speed, kFishDartSpeed);
  EXPECT_FLOAT_EQ(f.anim->speed, kFishDartSpeed);
  const eng::Vec3 a = f.obj->local_position();
  p.run(0.1f);
  EXPECT_GT(eng::distance(a, f.obj->local_position()), 0.1f) << "off fast";
  p.run(1.25f);
  EXPECT_TRUE(f.move->Press);
  EXPECT_FLOAT_EQ(f.anim->speed, 1);
  // The dart's move finishes at speed 3; the next arrival picks a normal speed again.
  ASSERT_TRUE([&] {
    // Press comes back before the speed does, so the wait is for the next arrival. The frame limit
    // turns a fish that stays fast into a failure instead of an endless loop.
    for (int i = 0; i < 60 * 10 && f.move->speed == kFishDartSpeed; ++i) p.w.step(kFrame);
    return f.move->speed <= kFishFastest;
  }());

  // Two taps 0.5 s apart: the first one's end slows the animation of the second dart early.
  f.obj->send_message("FishClick");
  p.run(0.5f);
  f.obj->send_message("FishClick");
  // This is 1.35 s after the first tap but just 0.85 s after the second. The first dart's end has
  // come due and already put the animation back to 1.
  p.run(0.85f);
  EXPECT_FLOAT_EQ(f.anim->speed, 1);
  EXPECT_TRUE(f.move->Press);
  // Now 1.35 s have passed since the second tap as well, so its own end has run too and must leave
  // Press true.
  p.run(0.5f);
  EXPECT_TRUE(f.move->Press);
}

TEST(Fish, ADartLeftMidWayEndsWhenTheAreaIsShownAgain) {
  PropWorld p;
  Fish f = fish(p);
  f.obj->send_message("FishClick");
  // Far enough into the dart to have begun, well short of its end, so the area is hidden with the
  // sequence still pending.
  p.run(0.3f);
  p.leave_for(5);
  p.w.step(kFrame);
  EXPECT_TRUE(f.move->Press);
  EXPECT_FLOAT_EQ(f.anim->speed, 1);
  ASSERT_TRUE([&] {
    for (int i = 0; i < 60 * 20 && f.move->speed == kFishDartSpeed; ++i) p.w.step(kFrame);
    return f.move->speed <= kFishFastest;
  }()) << "swims at a normal speed again";
}

struct Lights {
  eng::Object *beam1, *beam2;
  eng::SpriteRenderer *inner1, *inner2;
  lightRotate* comp;
};
Lights lights(PropWorld& p, std::vector<eng::Color> colours) {
  eng::Object& o = p.w.create("DiscoLights", p.area);
  Lights l{&p.w.create("Beam1", &o), &p.w.create("Beam2", &o), nullptr, nullptr, nullptr};
  l.inner1 = &p.w.create("Inner1", &o).add<eng::SpriteRenderer>();
  l.inner2 = &p.w.create("Inner2", &o).add<eng::SpriteRenderer>();
  l.comp = &o.add<lightRotate>();
  // The references and the colour list are filled in before the first step, so the component has
  // them when it starts running.
  l.comp->light1 = l.beam1->ref();
  l.comp->light2 = l.beam2->ref();
  l.comp->InnerLight1 = l.inner1->object().ref();
  l.comp->InnerLight2 = l.inner2->object().ref();
  l.comp->LightColor = std::move(colours);
  p.w.step(kFrame);
  return l;
}

float signed_z(const eng::Object& o) {
  const float z = o.local_euler().z;
  // Angles are read as 0 to 360, so a swing to -10 comes back as 350. Mapping it to the signed
  // value lets the minimum and maximum below work.
  return z > 180 ? z - 360 : z;
}

TEST(DiscoLights, SwingBothWaysAndTakeColoursOfTheirList) {
  PropWorld p;
  const eng::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  Lights l = lights(p, {red, green, blue});
  float hi1 = 0, lo2 = 0;
  std::set<std::tuple<float, float, float>> seen;
  for (int i = 0; i < 60 * 14; ++i) {
    p.w.step(kFrame);
    // The beams swing in opposite directions at first reach, so the positive limit is taken from
    // one and the negative limit from the other.
    hi1 = std::max(hi1, signed_z(*l.beam1));
    lo2 = std::min(lo2, signed_z(*l.beam2));
    for (const eng::SpriteRenderer* s : {l.inner1, l.inner2}) {
      const eng::Color c = s->color;
      ASSERT_TRUE(c == red || c == green || c == blue || c == eng::Color{}) << "a colour of the list";
      seen.insert({c.r, c.g, c.b});
    }
  }
  EXPECT_NEAR(hi1, kLightSwing, 0.5f);
  EXPECT_NEAR(lo2, -kLightSwing, 0.5f);
  // The default colour accepted above may be among those seen, so three entries prove at least two
  // colours from the list.
  EXPECT_GE(seen.size(), 3u) << "the colours change";

  PropWorld q;
  // With a single entry there is no different colour to change to; both lights must still settle
  // on it.
  Lights one = lights(q, {green});
  q.run(4);
  EXPECT_EQ(one.inner1->color, green);
  EXPECT_EQ(one.inner2->color, green);
}

TEST(DiscoLights, TheColourCycleGoesOnAfterTheAreaIsShownAgain) {
  PropWorld p;
  Lights l = lights(p, {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}});
  p.run(1);
  p.leave_for(2);
  int changes = 0;
  eng::Color last = l.inner1->color;
  for (int i = 0; i < 60 * 30; ++i) {
    p.w.step(kFrame);
    if (!(l.inner1->color == last)) {
      ++changes;
      last = l.inner1->color;
    }
  }
  // Thirty seconds have room for about nine changes at that pace, so four leaves a wide margin.
  EXPECT_GE(changes, 4) << "a new colour about every 3.2 s";
  // Picking colours must leave the list whole, or a long stay would run it down.
  EXPECT_EQ(l.comp->LightColor.size(), 4u);
}

TEST(BlinkingSprite, FlashesUpBrieflyAndGoesOnAfterLeaving) {
  PropWorld p;
  eng::Object& o = p.w.create("Blink", p.area);
  auto& s = o.add<eng::SpriteRenderer>();
  // Starting red shows that the effect sets the colour itself: the sum of 3 checked in the loop
  // needs all three channels at full.
  s.color = {1, 0, 0, 1};
  o.add<BlinkEffect>();
  // Counts the moments when alpha rises above one half. A flash already showing when the count
  // begins is not included, and shown_frames is added to, not reset.
  auto count = [&](float seconds, int& shown_frames) {
    int flashes = 0;
    bool was = s.color.a > 0.5f;
    for (float t = 0; t < seconds; t += kFrame) {
      p.w.step(kFrame);
      const bool now = s.color.a > 0.5f;
      EXPECT_EQ(s.color.r + s.color.g + s.color.b, 3.0f) << "always white";
      if (now) ++shown_frames;
      if (now && !was) ++flashes;
      was = now;
    }
    return flashes;
  };
  int shown = 0;
  const int flashes = count(10, shown);
  EXPECT_GE(flashes, 9);
  EXPECT_LE(flashes, 15);
  EXPECT_LT(shown, 60 * 10 / 2) << "hidden most of the time";
  p.leave_for(1);
  int shown2 = 0;
  EXPECT_GE(count(5, shown2), 4) << "still blinking after the area was shown again";
}

TEST(BouncingBall, BouncesBelowWhereItWasEnabledAndGlidesBackWhenDisabled) {
  PropWorld p;
  eng::Object& ball = p.w.create("Ball", p.area);
  ball.set_local_position({2, 1, 0});
  BallPlay& bp = ball.add<BallPlay>();
  // Read before any step, so the position must be taken as soon as the component is added.
  EXPECT_EQ(bp.pos, eng::Vec3(2, 1, 0));
  p.run(0.95f);
  EXPECT_EQ(ball.local_position(), eng::Vec3(2, 1, 0)) << "still for 0.57 + 0.4 s";
  p.run(0.4f);
  EXPECT_GT(ball.local_position().y, 1.0f) << "jumping";
  float low = 10, high = -10;
  for (int i = 0; i < 60 * 3; ++i) {
    p.w.step(kFrame);
    low = std::min(low, ball.local_position().y);
    high = std::max(high, ball.local_position().y);
  }
  // The ball was enabled at height 1, so its lowest point is half a unit below that.
  EXPECT_NEAR(low, 0.5f, 0.02f);
  EXPECT_GT(high, 1.5f);
  bp.set_enabled(false);
  p.run(0.2f);
  const eng::Vec3 part_way = ball.local_position();
  bp.set_enabled(true);  // before the return has ended
  // Enabling again during the glide makes the current spot the new home. The old glide must stop
  // as well, or it would go on pulling the ball towards (2, 1).
  EXPECT_EQ(bp.pos, part_way);
  p.run(0.3f);
  bp.set_enabled(false);
  p.run(0.5f);
  // The second return ends at the spot taken part-way, not at the place where the ball first
  // stood.
  EXPECT_EQ(ball.local_position(), part_way);
}

TEST(BobbingHand, BobsFiveHundredthsDownAndBack) {
  PropWorld p;
  eng::Object& hand = p.w.create("Hand", p.area);
  hand.set_local_position({0, 1, 0});
  hand.add<HandMove>();
  float low = 10, high = -10;
  for (int i = 0; i < 60 * 3; ++i) {
    p.w.step(kFrame);
    low = std::min(low, hand.local_position().y);
    high = std::max(high, hand.local_position().y);
  }
  EXPECT_NEAR(high, 1.0f, 1e-3f);
  EXPECT_NEAR(low, 1.0f - kHandBob, 1e-3f);
  p.leave_for(1);
  p.run(1);
  // Hiding can catch the hand part-way down. If the bob then took that height as its new top, it
  // would sink below the original range, which these two limits would catch.
  EXPECT_GE(hand.local_position().y, 1.0f - kHandBob - 1e-3f);
  EXPECT_LE(hand.local_position().y, 1.0f + 1e-3f);
}

}  // namespace
}  // namespace ts
