// The beach's drop tables: every row in its order with the first match and the fall-through,
// the ball's glide and single bounce, the far-left member's -54 / -55 rule, and the press steps
// that undo what holding a prop meant.
#include <gtest/gtest.h>

#include <cmath>

#include "beach_props_fixture.h"

namespace ts::test {
namespace {

// Each test builds a small Beach, presses a prop and lets it go through the fixture, then reads
// the state the drag component leaves behind. The table rows run through expect_case, whose
// template parameter names the drag type, so BeachDup_ObjDrag and BeachDup2_ObjDrag are held to
// the same ends where both are tried. The ball's heights are collected by fall and searched by
// first_at_floor, while the remaining tests drive press, move and release one by one to look at
// the states between. Places go in as world positions and are checked as local ones.
constexpr float kSame = NAN;  // in an expected end: the x where the prop was let go

// A row that sends the prop home gives the start's x as its end, while one that leaves it where it
// was dropped gives kSame. With rocks set, the prop must carry a BoatAnims component after
// landing; otherwise it must have none.
struct Case {
  const char* what;
  const char* name;
  const char* tag;
  eng::Vec3 start;    // world, at rest
  eng::Vec3 release;  // world
  float x, y;         // expected end: world x (kSame: the release's), local y
  bool rocks = false;
};

// Local ends under the container, which sits one unit right of the world's origin.
constexpr Case kBeachDupCases[] = {
    {"burger spot 1", "Eat", "Burger", {9, 2, 0}, {9, 0, 0}, kSame, -0.16f},
    {"collector on burger spot 2", "Collecter", "Untagged", {7.9f, 2.5f, 0}, {7.9f, 0.5f, 0}, kSame, -0.1f},
    {"burger spot 2", "Eat", "Burger", {7.9f, 2.5f, 0}, {7.9f, 0.5f, 0}, kSame, -0.1f},
    {"burger spot 3", "Eat", "Burger", {5.3f, 2.5f, 0}, {5.3f, 0.4f, 0}, kSame, 0.346f},
    {"collector on burger spot 3: floor", "Collecter", "Untagged", {5.3f, 2.5f, 0}, {5.3f, 0.4f, 0}, kSame, -2.8f},
    {"burger spot 4", "Eat", "Burger", {4.3f, 2.5f, 0}, {4.3f, 0.7f, 0}, kSame, 0.46f},
    {"collector on burger spot 4", "Collecter", "Untagged", {4.3f, 2.5f, 0}, {4.3f, 0.7f, 0}, kSame, 0.46f},
    {"collector spot 1", "Collecter", "Untagged", {1.5f, 2.5f, 0}, {1.5f, 0, 0}, kSame, -0.62f},
    {"burger on collector spot 1: floor", "Eat", "Burger", {1.5f, 2.5f, 0}, {1.5f, 0, 0}, kSame, -2.8f},
    {"collector spot 2", "Collecter", "Untagged", {-1.5f, 2.5f, 0}, {-1.5f, 0, 0}, kSame, -0.62f},
    {"cone stand: home", "Cone", "Cone", {-4.5f, 0.8f, 0}, {-5.5f, 1.2f, 0}, -4.5f, 0.8f},
    {"collector on the deck: no rocking", "Collecter", "Untagged", {-33, 2.5f, 0}, {-33, 0, 0}, kSame, -1.63f},
    {"a toy figure on the deck: no rocking", "Doll", "Character", {-33, 2.5f, 0}, {-33, 0, 0}, kSame, -1.63f},
    {"anything on the deck rocks", "Bucket", "Untagged", {-33, 2.5f, 0}, {-33, 0, 0}, kSame, -1.63f, true},
    {"the water beside the deck", "Bucket", "Untagged", {-35, 2.5f, 0}, {-36, -3, 0}, kSame, -1.63f, true},
    {"return zone: home", "Bucket", "Untagged", {-40, 2, 0}, {-45, 0, 0}, -40, 2},
    {"ice cream: its height", "Eat", "Untagged", {-62, 1.5f, 0}, {-65, 0.5f, 0}, kSame, 1.5f},
    {"a watermelon named Eat in the ice-cream zone: floor", "Eat", "Tarbooz", {-62, 1.5f, 0}, {-65, 0.5f, 0}, kSame, -2.8f},
    {"watermelon spot", "Tarbooz", "Tarbooz", {-66, 2, 0}, {-67.5f, 0.7f, 0}, kSame, 2},
    {"anywhere else", "Eat", "Burger", {-20, 2, 0}, {-20, 1, 0}, kSame, -2.8f},
};

// Checks the clean-up as well as the place, so a row that finds the right spot but leaves the prop
// half in the hand still fails.
template <class Drag>
void expect_case(const Case& c, bool with_boat = true) {
  SCOPED_TRACE(std::string(Drag::kTypeName) + ": " + c.what);
  eng::Object* p = nullptr;
  // The build callback runs while the Beach is being constructed, so p is set before drop_at uses
  // it. The camera takes the prop's own x because the starts lie as far apart as 9 and -66.
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s, with_boat);
    p = &beach_prop<Drag>(s, c.name, c.start, c.tag);
    // The scoop is made first under every prop, not just the cone, because the last check reads
    // child(0) whatever the row.
    s.w.create("Scoop", p).set_active(false);
  }, {c.start.x, 0, -10});
  a.drop_at(*p, c.release);
  // The end is read only after a wait, since landing takes time: the cone's scoop, for one, is
  // still showing right after the release.
  a.seconds(0.6f);
  // NaN equals nothing, itself included, so kSame has to be found with isnan and never with ==.
  // Burger spot 1, let go at world 9, must end at local 9 - 1 = 8; the cone goes home to world
  // -4.5, which is local -5.5.
  const float x = std::isnan(c.x) ? c.release.x - kContainerAt.x : c.x - kContainerAt.x;
  EXPECT_NEAR(p->local_position().x, x, 1e-3f);
  EXPECT_NEAR(p->local_position().y, c.y, 1e-3f);
  // 20 is the order beach_prop gives by default, so the prop must be back at its own order.
  EXPECT_EQ(order_of(*p), 20);
  EXPECT_FALSE(has_body(*p));
  EXPECT_FALSE(p->get<BeachScene_CollectableObj>()->enabled());
  EXPECT_TRUE(p->get<BeachScene_CollectableObj>()->onetime);
  EXPECT_EQ(p->get<BoatAnims>() != nullptr, c.rocks);
  EXPECT_FALSE(p->child(0)->active_self()) << "the cone's scoop goes when it lands";
}

TEST(BeachDropTable, EveryRowInOrderWithTheFirstMatchAndTheFallback) {
  for (const Case& c : kBeachDupCases) expect_case<BeachDup_ObjDrag>(c);
}

// With a boat, the same drop at x -33 ends on the deck at -1.63. Without one the deck rows must be
// skipped, so the drop falls through to the floor at -2.8 and keeps its x.
TEST(BeachDropTable, AMissingBoatPassesItsRowsOverWithOneLogLine) {
  eng::Object* p = nullptr;
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s, false);
    p = &beach_prop(s, "Collecter", {-33, 2.5f, 0});
  }, {-33, 0, -10});
  a.drop_at(*p, {-33, 0, 0});
  EXPECT_NEAR(p->local_position().y, -2.8f, 1e-4f) << "onto the floor line, never the origin";
  EXPECT_NEAR(p->position().x, -33, 1e-3f);
  EXPECT_EQ(a.w.log().count("beach: no Boat"), 1u);
}

// Three rows start left of -54: the two at -62 and the watermelon at -66. They must end exactly as
// they do for the first member.
TEST(BeachDropTable, TheFarLeftMemberKeepsTheRowsThatLieThere) {
  for (const Case& c : kBeachDupCases)
    if (c.start.x < -54) expect_case<BeachDup2_ObjDrag>(c);
}

// The y of the ball each frame from the release on.
std::vector<float> fall(float from_y, float frames) {
  // The list starts with the height right after the release, so index i holds the height after i
  // frames and the index of the first floor value is the fall's length in frames.
  eng::Object* ball = nullptr;
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s);
    ball = &beach_prop(s, "Ball", {-20, from_y, 0});
  }, {-20, 0, -10});
  a.drop_at(*ball, {-20, from_y, 0});
  std::vector<float> ys{ball->local_position().y};
  for (int i = 0; i < frames; ++i) {
    a.frames();
    ys.push_back(ball->local_position().y);
  }
  EXPECT_EQ(order_of(*ball), 20);
  return ys;
}

// Returns -1 when the ball never comes within 1e-4 of the floor line.
int first_at_floor(const std::vector<float>& ys) {
  for (std::size_t i = 0; i < ys.size(); ++i)
    if (std::abs(ys[i] + 2.8f) < 1e-4f) return static_cast<int>(i);
  return -1;
}

TEST(BeachBallFall, GlidesDownAtFifteenUnitsASecondAndBouncesOnce) {
  const std::vector<float> high = fall(2.0f, 60), low = fall(-2.0f, 60);
  const int t_high = first_at_floor(high), t_low = first_at_floor(low);
  // 4.8 units in 0.32 s (16 frames), 0.8 units in about 0.053 s (3 frames).
  EXPECT_NEAR(t_high, 16, 1);
  EXPECT_NEAR(t_low, 3, 1);
  int bounces = 0;
  bool up = false;
  float top = -2.8f;
  // Counting starts at the landing, so the fall itself is no bounce. A -1 from first_at_floor
  // turns into a huge index here, the loop is skipped and the count of 0 fails the test.
  for (std::size_t i = static_cast<std::size_t>(t_high); i < high.size(); ++i) {
    top = std::max(top, high[i]);
    // Only the step from below -2.79 to above it counts, so a bounce lasting many frames is
    // counted once.
    if (!up && high[i] > -2.79f) ++bounces;
    up = high[i] > -2.79f;
  }
  EXPECT_EQ(bounces, 1);
  // The floor at -2.8 plus 0.7 gives -2.1. The wide tolerance is there because the heights are
  // sampled once a frame and may miss the exact peak.
  EXPECT_NEAR(top, -2.1f, 0.05f) << "0.7 high";
  EXPECT_NEAR(high.back(), -2.8f, 1e-4f);
}

TEST(BeachBallFall, OnlyTheFirstMemberGivesTheScaleBack) {
  for (bool far_left : {false, true}) {
    eng::Object* p = nullptr;
    Beach a([&](PropArea<BeachSceneObj>& s) {
      beach_objects(s);
      p = far_left ? &beach_prop<BeachDup2_ObjDrag>(s, "Bucket", {-60, 2, 0}) : &beach_prop(s, "Bucket", {-60, 2, 0});
    }, {-60, 0, -10});
    a.press(*p);
    // Changed while the prop is held, so the release alone decides whether the scale returns to 1
    // or stays at 2.
    p->set_local_scale({2, 2, 2});
    a.release();
    EXPECT_EQ(p->local_scale().x, far_left ? 2 : 1) << far_left;
    EXPECT_NEAR(p->local_position().y, -2.8f, 1e-4f);
  }
}

TEST(BeachFarLeft, FollowsOnlyLeftOfMinus54AndIsPutBackAtMinus55) {
  eng::Object* p = nullptr;
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s);
    p = &beach_prop<BeachDup2_ObjDrag>(s, "Bucket", {-58, 0, 0});
  }, {-56, 0, -10});
  a.press(*p);
  // The finger goes on to -52, two units past the limit, while the prop has to wait at -54.
  for (float x : {-57.0f, -56.0f, -55.0f, -54.0f, -53.0f, -52.0f}) a.move({x, 0.5f, 0});
  EXPECT_NEAR(p->position().x, -54, 1e-3f) << "stopped where it reached -54";
  a.release();
  // The release moves it a further unit left, so it rests inside the member's own ground and not
  // on the border.
  EXPECT_NEAR(p->position().x, -55, 1e-3f);
  EXPECT_NEAR(p->local_position().y, -2.8f, 1e-4f);
}

// A prop a character took during the drag stays on the character, right of -54 or not.
TEST(BeachFarLeft, APropOnACharacterIsNotPulledAway) {
  eng::Object* hat = nullptr;
  BeachKid kid;
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s);
    kid = beach_kid(s, {-53.9f, -1.6f, 0});
    hat = &beach_prop<BeachDup2_ObjDrag>(s, "Hats", {-56, 0, 0});
  }, {-56, 0, -10});
  a.press(*hat);
  // A step still left of -54, where the prop follows, before the move that reaches the character's
  // hat place.
  a.move({-54.5f, 0, 0});
  a.move(kid.rig.hat->position());
  ASSERT_EQ(hat->parent(), kid.rig.hat);
  a.release();
  EXPECT_EQ(hat->parent(), kid.rig.hat);
  EXPECT_EQ(hat->local_position(), (eng::Vec3{0, -0.08f, 0}));
  // Proves the test bites: a loose prop this far right would have been put back at -55.
  EXPECT_GT(hat->position().x, -54);
}

TEST(BeachPress, InHandLooksAndTheirUndoing) {
  eng::Object *cone = nullptr, *pan = nullptr, *rod = nullptr;
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s);
    cone = &beach_prop(s, "Cone", {-5, 0.8f, 0}, "Cone");
    pan = &beach_prop(s, "Spade", {-4, 2.5f, 0}, "Pan");
    rod = &beach_prop(s, "Rod", {-3, 2.5f, 0}, "FishRod");
    for (eng::Object* o : {cone, pan, rod}) s.w.create("InHand", o).set_active(false);
  }, {-4, 0, -10});
  auto sprite_on = [](eng::Object* o) { return o->get<eng::SpriteRenderer>()->enabled(); };
  a.press(*cone);
  EXPECT_TRUE(cone->child(0)->active_self());
  a.release();  // let go on its stand: home, the scoop goes once it lands
  EXPECT_TRUE(cone->child(0)->active_self());
  a.seconds(0.5f);
  EXPECT_FALSE(cone->child(0)->active_self());
  a.press(*pan);
  EXPECT_TRUE(pan->child(0)->active_self());
  // Unlike the cone's scoop, which waits for the landing, the pan's and the rod's looks must be
  // undone by the release itself.
  a.release();
  EXPECT_FALSE(pan->child(0)->active_self());
  a.press(*rod);
  EXPECT_TRUE(rod->child(0)->active_self());
  EXPECT_FALSE(sprite_on(rod));
  a.release();
  EXPECT_FALSE(rod->child(0)->active_self());
  EXPECT_TRUE(sprite_on(rod));
}

TEST(BeachPress, PickingARockingPropOffTheBoatStopsAndStraightensIt) {
  eng::Object* p = nullptr;
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s);
    p = &beach_prop(s, "Bucket", {-33, 2.5f, 0});
  }, {-33, 0, -10});
  a.drop_at(*p, {-33, 0, 0});
  a.seconds(1.0f);
  ASSERT_TRUE(p->get<BoatAnims>());
  EXPECT_LT(p->local_euler().z, -0.1f) << "rocking";
  // Called for its effect alone, so that the sounds of the drop do not count among those of the
  // press.
  a.sounds();
  a.press(*p);
  EXPECT_EQ(a.sounds(), std::vector<std::string>{"play DownSound"});
  EXPECT_EQ(p->get<BoatAnims>(), nullptr);
  // Removing the component is not enough: a rocking tween left running would go on turning the
  // prop in the hand.
  EXPECT_EQ(a.w.tweens().ping_pong_count(), 0u);
  EXPECT_EQ(p->local_euler(), eng::Vec3{});
  // Thirty more frames in the hand show that nothing turns the prop again after it was
  // straightened.
  a.frames(30);
  EXPECT_EQ(p->local_euler(), eng::Vec3{});
  a.release();
}

}  // namespace
}  // namespace ts::test
