// Food comes back: an apple eaten at the entrance is back on the table a few seconds later,
// with a pop, as a copy that plays like the first; never two at once.
#include <gtest/gtest.h>

#include <vector>

#include "characters/puppet.h"
#include "effects/food_return.h"
#include "tests/scene/game_fixture.h"

namespace ts::test {
namespace {

constexpr eng::Vec3 kAppleSpot{-3.65f, -0.62f, 0};

void carry(Game& g, eng::Vec3 from, eng::Vec3 to) {
  g.press(from);
  for (int i = 1; i <= 10; ++i) g.move(from + (to - from) * (static_cast<float>(i) / 10));
  g.run(0.1f);
  g.release();
}

// The props named Food lying within a small distance of the apple's spot.
std::vector<eng::Object*> apples(Game& g) {
  std::vector<eng::Object*> out;
  eng::Object& room = g.obj("EntranceController");
  for (std::size_t i = 0; i < room.child_count(); ++i) {
    eng::Object* o = room.child(i);
    const eng::Vec3 d = o->position() - kAppleSpot;
    if (o->active_in_hierarchy() && o->name() == "Food" && std::abs(d.x) < 0.05f && std::abs(d.y) < 0.3f) out.push_back(o);
  }
  return out;
}

TEST(FoodReturn, AnEatenAppleComesBackOnItsSpotOnceAndPlaysLikeTheFirst) {
  Game g;
  g.play_to_entrance();
  g.open_roster();
  eng::Object& mia = g.obj("Mia");
  g.press(mia.position() + eng::Vec3{0, 1.2f, 0});
  g.move({0.5f, 0.4f, 0});
  g.release();
  g.run(0.6f);
  eng::Object* mouth = child_path(mia, "Hip/Spine/Chest/Neck/Head/FoodPlace");
  ASSERT_NE(mouth, nullptr);
  ASSERT_EQ(apples(g).size(), 1u);
  const eng::Vec3 rest_scale = apples(g)[0]->local_scale();
  const eng::Vec3 rest_at = apples(g)[0]->local_position();

  for (int round = 0; round < 2; ++round) {
    carry(g, kAppleSpot, mouth->position());
    ASSERT_TRUE(apples(g).empty()) << "round " << round << ": eaten";
    g.run(kFoodReturnSeconds - 0.5f);
    EXPECT_TRUE(apples(g).empty()) << "not back at once";
    g.run(2.5f);
    ASSERT_EQ(apples(g).size(), 1u) << "round " << round;
    eng::Object* back = apples(g)[0];
    EXPECT_EQ(back->local_position(), rest_at);
    EXPECT_EQ(back->local_scale(), rest_scale) << "its pop is over";
    // Left where it is, it stays the only one.
    g.run(kFoodReturnSeconds * 2);
    EXPECT_EQ(apples(g).size(), 1u);
  }
}

}  // namespace
}  // namespace ts::test
