// The prop drag family: press, carry, the release frame, the landing building blocks,
// OnEnableFalse and CleaningDrag.
#include <gtest/gtest.h>

#include "objects/cleaning_drag.h"
#include "props/cam_move.h"
#include "props_fixture.h"

namespace ts::test {
namespace {

using Entrance = PropArea<EntranceObj>;

// The hat starts under the root at depth 0.7 with order 12, so the container parent, depth 0 and
// order 758 checked below can come only from the press and the carry.
TEST(ObjDragPress, PicksThePropUpAndCarriesItAtDepthZero) {
  eng::Object* hat = nullptr;
  Entrance a([&](Entrance& s) {
    hat = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {-2, -2.7f, 0.7f}, 12);
    hat->set_parent(s.root, true);  // resting outside the container
  });
  auto* coll = hat->get<Entrance_CollectableObj>();
  EXPECT_FALSE(coll->enabled()) << "off while resting";
  EXPECT_EQ(hat->get<Entrance_ObjDrag>()->Sort, 12);

  // The second argument is where on the prop the finger lands: 0.1 right of and 0.05 below its
  // centre. That offset has to last through the carry, so a pointer at (1, 1) puts the centre at
  // (0.9, 1.05).
  a.press(*hat, {0.1f, -0.05f, 0});
  EXPECT_EQ(a.sounds(), std::vector<std::string>{"play DownSound"});
  EXPECT_FALSE(CamEntranceMove::CamMove);
  EXPECT_TRUE(coll->enabled());
  ASSERT_TRUE(has_body(*hat));
  EXPECT_FALSE(hat->get<eng::Body>()->use_gravity);
  EXPECT_TRUE(hat->get<eng::Body>()->is_kinematic);
  EXPECT_EQ(hat->parent(), a.container);
  EXPECT_EQ(order_of(*hat), 758);

  a.move({1, 1, 0});
  // The grip stays under the finger, and the prop comes to depth 0.
  EXPECT_NEAR(hat->position().x, 1 - 0.1f, 1e-3f);
  EXPECT_NEAR(hat->position().y, 1 + 0.05f, 1e-3f);
  EXPECT_EQ(hat->position().z, 0);

  // The cursor is hidden by hand first; otherwise the check after the release would pass even if
  // the release did nothing to it.
  a.w.input().set_cursor_visible(false);
  a.release();
  EXPECT_TRUE(CamEntranceMove::CamMove);
  EXPECT_TRUE(a.w.input().cursor_visible());
  // The list holds UpSound alone, though DownSound played earlier: reading the sounds also empties
  // them, so a second read sees just what came after the first.
  EXPECT_EQ(a.sounds(), std::vector<std::string>{"play UpSound"});
}

TEST(ObjDragPress, AddsABodyOnlyWhenThereIsNone) {
  eng::Object* can = nullptr;
  Entrance a([&](Entrance& s) {
    can = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Can", {0, -2.7f, 0});
    // Mass 3 works as a marker. Together with the pointer comparison it shows that the press
    // neither replaced this body nor reset its settings.
    can->add<eng::Body>().mass = 3;  // gravity on, not kinematic: left as it is
  });
  eng::Body* body = can->get<eng::Body>();
  a.press(*can);
  EXPECT_EQ(can->get<eng::Body>(), body);
  EXPECT_TRUE(body->use_gravity);
  EXPECT_EQ(body->mass, 3);
  a.release();
  a.frames();
  EXPECT_FALSE(has_body(*can)) << "every landing takes it away";
  // The landing removed the original body, so this second press takes the other branch and has to
  // add a kinematic one itself.
  a.press(*can);
  ASSERT_TRUE(has_body(*can));
  EXPECT_TRUE(can->get<eng::Body>()->is_kinematic);
  a.release();
}

TEST(ObjDragLock, TheCameraStaysStillWhileAPropIsCarried) {
  eng::Object* hat = nullptr;
  Entrance a([&](Entrance& s) {
    // This test reads the camera's position, so it needs a real pan component on the camera; the
    // rest of the file gets by with the static CamMove flag.
    s.cam->add<CamEntranceMove>();
    hat = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {0, -2.7f, 0});
  });
  a.press(*hat);
  a.move({-3, 0, 0});
  EXPECT_EQ(a.cam->position().x, 0) << "a drag never pans";
  a.release();
  EXPECT_TRUE(CamEntranceMove::CamMove);
  // The hat was let go around x = -3, so (0, 2) has nothing under it and the press goes to the
  // camera. Moving the finger one unit left then pulls the camera almost one unit right; 0.9
  // leaves room for the smoothing that trails the finger.
  a.w.input().mouse_press(a.screen({0, 2, 0}));  // an empty spot pans again
  a.frames();
  a.w.input().mouse_move(a.screen({-1, 2, 0}));
  a.frames(30);
  EXPECT_GT(a.cam->position().x, 0.9f);
}

// A drop table placement seen by a player: where the prop ends and when its order comes back.
TEST(ObjDragLanding, HopHasItsHeightAndTimeAndRestoresTheOrderWhenItLands) {
  eng::Object* hat = nullptr;
  Entrance a([&](Entrance& s) { hat = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {0, -2.7f, 0}, 9); });
  const eng::Vec3 at{4, 0.5f, 0};  // surface A: lands at local y -1.15
  a.drop_at(*hat, at);
  // A carried prop hangs under the container, so its landing place is checked in local
  // coordinates: the world x of the drop minus the container's x.
  const float x = at.x - kContainerAt.x;
  EXPECT_EQ(order_of(*hat), 758) << "still hopping";
  EXPECT_FALSE(has_body(*hat));
  // Mid-way (0.2 s of 0.4 s): out-quad along the line, plus the full jump height of 0.4.
  a.frames(9);  // the release frame ran one step of the tween already
  // Out-quad at half time gives 0.75, so the straight line alone would be at 0.5 - 1.65 * 0.75 =
  // -0.7375, and the jump lifts the hat to -0.3375.
  const float eased = 1 - 0.5f * 0.5f;
  EXPECT_NEAR(hat->local_position().y, 0.5f + (-1.15f - 0.5f) * eased + 0.4f, 2e-3f);
  EXPECT_EQ(order_of(*hat), 758);
  // A frame is 0.02 s here, so the 0.4 s hop takes 20 steps. The release ran one and the two waits
  // nine each, which makes 19; the single frame below is the landing step, where both the exact
  // position and order 9 must appear.
  a.frames(9);
  EXPECT_EQ(order_of(*hat), 758) << "a step before it lands";
  a.frames(1);
  EXPECT_EQ(hat->local_position(), (eng::Vec3{x, -1.15f, 0}));
  EXPECT_EQ(order_of(*hat), 9);
}

TEST(ObjDragLanding, HomeHopsRestoreTheOrderAtOnce) {
  eng::Object* can = nullptr;
  Entrance a([&](Entrance& s) {
    can = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Can", {2, 0.6f, 0}, 14, "DrinkCan");
  });
  a.drop_at(*can, {2.2f, -0.5f, 0});  // the drink-can spot
  // Checked before any further frame runs. Unlike the hop onto a surface, which holds 758 until it
  // lands, this one must have order 14 back while the can is still moving.
  EXPECT_EQ(order_of(*can), 14);
  EXPECT_FALSE(has_body(*can));
  a.seconds(0.5f);
  EXPECT_NEAR(can->local_position().x, 2.2f - kContainerAt.x, 1e-4f);
  // The drop was at y -0.5, yet the can ends at 0.6, the height it was placed at; just the x of
  // the drop is kept.
  EXPECT_FLOAT_EQ(can->local_position().y, 0.6f);
  EXPECT_EQ(order_of(*can), 14);
}

TEST(ObjDragLanding, APressDuringAHopTakesThePropOutOfIt) {
  eng::Object* hat = nullptr;
  Entrance a([&](Entrance& s) { hat = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {0, -2.7f, 0}, 9); });
  a.drop_at(*hat, {4, 0.5f, 0});
  // With the step run by the release this is 6 of the hop's 20 steps, so the press below catches
  // the hat in the air.
  a.frames(5);
  a.press(*hat);
  a.move({0, 1, 0});
  // A tween left running would by now have pulled the hat to the surface near x = 4 and set its
  // order to 9 in the middle of the carry. Position and order together show that the press ended
  // it.
  a.seconds(0.5f);  // longer than the hop
  EXPECT_NEAR(hat->position().x, 0, 1e-3f);
  EXPECT_NEAR(hat->position().y, 1, 1e-3f);
  EXPECT_EQ(order_of(*hat), 758);
  a.release();
  EXPECT_EQ(order_of(*hat), 9);  // floor drop
}

TEST(ObjDragOnEnableFalse, ReachedByNameThePropCanNoLongerBePickedUp) {
  eng::Object* hat = nullptr;
  Entrance a([&](Entrance& s) { hat = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {0, -2.7f, 0}); });
  // A scale other than one makes the return to the starting scale visible.
  hat->set_local_scale({2, 2, 2});
  EXPECT_TRUE(hat->send_message("OnEnableFalse"));
  a.frames();
  EXPECT_EQ(hat->get<Entrance_ObjDrag>(), nullptr);
  EXPECT_EQ(hat->get<eng::BoxCollider>(), nullptr);
  a.seconds(0.2f);
  EXPECT_EQ(hat->local_scale(), eng::Vec3::one()) << "back to its starting scale";
  // The collider is gone, so this press finds nothing to hit. An open lock and an order other than
  // 758 show that no carry began.
  a.press(*hat);
  EXPECT_TRUE(CamEntranceMove::CamMove) << "nothing was pressed";
  EXPECT_EQ(hat->parent(), a.container);
  EXPECT_EQ(order_of(*hat), 20);
}

// A prop taken out of play while the finger still holds it gets no release: the lock opens.
TEST(ObjDragOnEnableFalse, WhileHeldTheCameraLockOpens) {
  eng::Object* hat = nullptr;
  Entrance a([&](Entrance& s) { hat = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {0, -2.7f, 0}); });
  a.press(*hat);
  ASSERT_FALSE(CamEntranceMove::CamMove);
  hat->send_message("OnEnableFalse");
  a.frames();
  EXPECT_TRUE(CamEntranceMove::CamMove);
  a.release();
}

// Each member's settings as a player sees them: the lock it holds, the order it carries at,
// its sounds, its floor line and the order it rests at (let go away from every drop zone).
template <class Ctl, class Drag, class Coll, class Lock>
void expect_member(int carried, int resting, float floor_y, std::vector<std::string> press_sounds,
                   std::vector<std::string> release_sounds) {
  // The helper is shared by all the members, so the trace names the one that failed.
  SCOPED_TRACE(std::string(Drag::kTypeName));
  using Area = PropArea<Ctl>;
  eng::Object* p = nullptr;
  // Order 8 differs from both carried orders, 758 and 50. A resting order of 8 therefore means it
  // was restored, and one equal to the carried order means it was kept.
  Area a([&](Area& s) { p = &s.template prop<Drag, Coll>("Thing", {0, 2.5f, 0}, 8); });
  a.press(*p);
  EXPECT_FALSE(Lock::CamMove);
  EXPECT_EQ(order_of(*p), carried);
  EXPECT_EQ(p->parent(), a.container);
  // Garments pass void for Coll. The compile-time test keeps get<void>() from being instantiated
  // for them.
  if constexpr (!std::is_void_v<Coll>) {
    EXPECT_TRUE(p->template get<Coll>()->enabled());
  }
  EXPECT_EQ(a.sounds(), press_sounds);
  a.move({0.5f, 2.5f, 0});
  a.release();
  EXPECT_TRUE(Lock::CamMove);
  EXPECT_NEAR(p->local_position().x, 0.5f - kContainerAt.x, 1e-3f);  // pointer pixels
  // The height is compared exactly because it is the floor line itself, while x went through the
  // pointer and carries its rounding.
  EXPECT_EQ(p->local_position().y, floor_y);
  EXPECT_EQ(p->local_position().z, 0);
  EXPECT_EQ(order_of(*p), resting);
  EXPECT_FALSE(has_body(*p));
  EXPECT_EQ(a.sounds(), release_sounds);
}

TEST(ObjDragMembers, SettingsAndSoundsOfEveryMember) {
  const std::vector<std::string> down{"play DownSound"}, up{"play UpSound"}, none{};
  expect_member<EntranceObj, Entrance_ObjDrag, Entrance_CollectableObj, CamEntranceMove>(758, 8, -2.7f, down, up);
  expect_member<EntranceObj, ClothEntrance_ObjDrag, void, CamEntranceMove>(758, 8, -2.98f, down, up);
  // This member and the next keep their carried order after the drop, so 758 and 50 appear twice
  // and the 8 given at the start does not come back.
  expect_member<ClothCSceneObj, ClothCScene_ObjDrag, void, CamClothMove>(758, 758, -2.98f, down, up);
  // Despite its name this member is used in the cloth area and holds CamClothMove, not the beach's
  // lock.
  expect_member<ClothCSceneObj, BeachScene_ObjDrag, void, CamClothMove>(50, 50, -2.98f, none, none);
  expect_member<ClothCSceneObj, ClothDup_ObjDrag, ClothCScene_CollectableObj, CamClothMove>(758, 8, -2.7f, down, up);
  expect_member<BeachSceneObj, BeachDup_ObjDrag, BeachScene_CollectableObj, CamBeachMove>(758, 8, -2.8f, down, up);
  expect_member<UnderWaterObj, UW_ObjDrag, UW_CollectableObj, CamUnderWaterMove>(758, 8, -2.7f, down, up);
}

// Members that differ in their settings.
TEST(ObjDragMembers, QuietGarmentHasNoSoundAndKeepsItsCarriedOrder) {
  using Cloth = PropArea<ClothCSceneObj>;
  eng::Object* shirt = nullptr;
  Cloth a([&](Cloth& s) { shirt = &s.prop<BeachScene_ObjDrag>("Shirt", {0, 0, 0}, 7); });
  a.press(*shirt);
  EXPECT_EQ(order_of(*shirt), 50);
  EXPECT_FALSE(CamClothMove::CamMove);
  a.release();
  EXPECT_TRUE(CamClothMove::CamMove);
  EXPECT_EQ(order_of(*shirt), 50);
  EXPECT_FLOAT_EQ(shirt->local_position().y, -2.98f);
  EXPECT_FALSE(has_body(*shirt));
  EXPECT_TRUE(a.sounds().empty());
}

TEST(ObjDragMembers, FarLeftBeachPropStopsAtMinus54AndGoesBackToMinus55) {
  using Beach = PropArea<BeachSceneObj>;
  eng::Object* drum = nullptr;
  Beach a([&](Beach& s) { drum = &s.prop<BeachDup2_ObjDrag, BeachScene_CollectableObj>("Drum", {-57, 0, 0}, 5); },
          {-56, 0, -10});
  a.press(*drum);
  EXPECT_TRUE(a.sounds() == std::vector<std::string>{"play DownSound"});
  a.move({-55, 1, 0});
  EXPECT_NEAR(drum->position().x, -55, 1e-3f);
  a.move({-53.5f, 0.5f, 0});  // crosses -54 in this move and stays there
  // The limit is tested after a move has been applied, so the drum is not clamped to -54: the move
  // that crosses it still puts the drum at -53.5, and this later one is ignored.
  a.move({-52, 0, 0});
  EXPECT_NEAR(drum->position().x, -53.5f, 1e-3f);
  a.release();
  // The release does not leave the drum at -53.5 but sends it back to x = -55, already on its
  // floor line.
  EXPECT_NEAR(drum->position().x, -55, 1e-4f);
  EXPECT_FLOAT_EQ(drum->local_position().y, -2.8f);
  EXPECT_EQ(order_of(*drum), 5);
}

TEST(ObjDragMembers, EveryLockBelongsToItsArea) {
  using UW = PropArea<UnderWaterObj>;
  eng::Object* shell = nullptr;
  UW a([&](UW& s) { shell = &s.prop<UW_ObjDrag, UW_CollectableObj>("Shell", {0, 0, 0}); });
  a.press(*shell);
  EXPECT_FALSE(CamUnderWaterMove::CamMove);
  // The locks are separate statics, so a press in one area must leave the other three open.
  EXPECT_TRUE(CamEntranceMove::CamMove && CamClothMove::CamMove && CamBeachMove::CamMove);
  a.release();
  EXPECT_TRUE(CamUnderWaterMove::CamMove);
}

TEST(CleaningDrag, FollowsTheFingerAndTouchesNothingElse) {
  eng::Object* sponge = nullptr;
  Entrance a([&](Entrance& s) {
    // The sponge is built by hand under the root with order 3 and no body. The checks after the
    // release compare with exactly this state, since this drag must not reparent, reorder or add a
    // body as the prop drags do.
    sponge = &s.w.create("Sponge", s.root);
    sponge->set_local_position({-2, 0, 0.5f});
    sponge->add<eng::SpriteRenderer>().sorting_order = 3;
    sponge->add<eng::BoxCollider>().size = {0.5f, 0.5f, 4};
    sponge->add<CleaningDrag>();
  });
  CamEntranceMove::CamMove = false;  // whatever the lock is, the sponge leaves it
  // Gripped 0.1 off centre on both axes, so a pointer at (1, 1) leaves the centre at (0.9, 0.9).
  a.press(*sponge, {0.1f, 0.1f, 0});
  a.move({1, 1, 0});
  EXPECT_NEAR(sponge->position().x, 0.9f, 1e-3f);
  EXPECT_NEAR(sponge->position().y, 0.9f, 1e-3f);
  EXPECT_EQ(sponge->position().z, 0);
  a.w.input().set_cursor_visible(false);
  a.release();
  EXPECT_TRUE(a.w.input().cursor_visible());
  EXPECT_FALSE(CamEntranceMove::CamMove);
  EXPECT_EQ(sponge->parent(), a.root);
  EXPECT_EQ(order_of(*sponge), 3);
  EXPECT_FALSE(has_body(*sponge));
  EXPECT_TRUE(a.sounds().empty());
}

}  // namespace
}  // namespace ts::test
