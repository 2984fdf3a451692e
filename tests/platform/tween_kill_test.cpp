// Stopping one tween by its id leaves the object's other tweens running.
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace eng {
namespace {

TEST(TweenKill, ById) {
  World w;
  Object& o = w.create("Prop");
  bool moved = false, scaled = false;
  // The id is kept instead of a reference, so it can still be passed to kill after the tween has
  // gone.
  const std::uint64_t move = w.tweens().local_move(o, {1, 0, 0}, 0.4f).on_complete([&] { moved = true; }).id();
  w.tweens().scale(o, {0, 0, 0}, 0.4f).on_complete([&] { scaled = true; });
  w.step(0.1f);
  EXPECT_TRUE(w.tweens().kill(move));
  EXPECT_FALSE(w.tweens().kill(move)) << "already stopped";
  const float x = o.local_position().x;
  // This step carries the clock to 0.6 s, past the 0.4 s end of both tweens, so a surviving move
  // would have changed x and completed.
  w.step(0.5f);
  EXPECT_FLOAT_EQ(o.local_position().x, x) << "the move stopped where it was";
  EXPECT_FALSE(moved);
  EXPECT_TRUE(scaled) << "the other tween ran on";
  EXPECT_EQ(o.local_scale(), Vec3());
  EXPECT_FALSE(w.tweens().kill(12345));
}

}  // namespace
}  // namespace eng
