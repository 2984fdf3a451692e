// The floating-prop component: rocking while it exists, still once it is taken away.
#include <gtest/gtest.h>

#include "platform/scene/world.h"
#include "platform/tween/tween.h"
#include "props/boat_anims.h"

namespace ts::test {
namespace {

constexpr float kStep = 0.02f;

TEST(BoatAnims, RocksToMinusOneDegreeAndBackUntilStopped) {
  eng::World w;
  w.begin_build();
  eng::Object& raft = w.create("Raft");
  w.end_build();
  BoatAnims& rock = raft.add<BoatAnims>();
  rock.Right = false;
  float lowest = 0, highest = -5;
  for (int i = 0; i < 150; ++i) {  // 3 s: there (1 s), back, there again
    w.step(kStep);
    lowest = std::min(lowest, raft.local_euler().z);
    highest = std::max(highest, raft.local_euler().z);
    if (i == 49) {
      EXPECT_NEAR(raft.local_euler().z, -1.0f, 0.03f) << "one degree a second";
    }
  }
  EXPECT_TRUE(rock.Right);
  EXPECT_NEAR(lowest, -1.0f, 1e-3f);
  EXPECT_NEAR(highest, 0.0f, 0.03f);
  EXPECT_GT(w.tweens().ping_pong_count(), 0u);

  BoatAnims::stop_rocking(raft);
  const float at = raft.local_euler().z;
  for (int i = 0; i < 20; ++i) w.step(kStep);
  EXPECT_EQ(raft.local_euler().z, at);
  EXPECT_EQ(w.tweens().ping_pong_count(), 0u);
}

}  // namespace
}  // namespace ts::test
