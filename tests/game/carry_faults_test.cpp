// Whatever the roster or the screens do while a finger carries something, the release ends
// where the child can see it: in the slot on the roster's layer, or on the floor.
#include <gtest/gtest.h>

#include <string>

#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "common/camera_locks.h"
#include "common/scene_util.h"
#include "objects/obj_drags.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "tests/game/props_fixture.h"
#include "tests/game/spine_fixture.h"

namespace ts::test {
namespace {

constexpr float kRosterY = -3.02f;  // world y of the open roster in these scenes

template <class Ctl, class Drag>
void expect_on_the_floor(Area<Ctl, Drag>& a, eng::Object& kid) {
  using A = Area<Ctl, Drag>;
  const std::string placed = Ctl::kContainer == kBeachContainer ? "DLayer" : "Default";
  EXPECT_EQ(kid.parent(), a.container);
  EXPECT_FLOAT_EQ(kid.local_position().y, Ctl::kContainer == kBeachContainer ? -2.46f : -2.72f);
  EXPECT_EQ(kid.local_scale(), (eng::Vec3{0.8f, 0.8f, 0.8f}));
  EXPECT_EQ(A::layer_of(kid), placed);
  EXPECT_EQ(A::mesh_layer_of(kid), placed);
  EXPECT_FALSE(kid.get<Drag>()->carried());
}

// The roster panel switched off, or the slot gone, while the character is carried near it.
template <class Ctl, class Drag>
void release_with_the_roster_gone(bool whole_panel) {
  Area<Ctl, Drag> a(2);
  a.open_roster();
  eng::Object& kid = *a.chars[0];
  a.press(kid);
  a.move({-3, kRosterY + 0.3f, 0});  // near enough to go back
  if (whole_panel) {
    a.panel->set_active(false);
  } else {
    a.w.destroy(*a.w.find("PKid1"));
    a.w.find("PKid0")->set_active(false);
  }
  ASSERT_FALSE(Ctl::Pop);
  a.release();
  EXPECT_EQ(kid.parent(), a.container);
  run(a.w, 1.0f);  // a closing slide, if the release started one, has ended
  expect_on_the_floor(a, kid);
}

TEST(CarryFaults, AReleaseWithTheRosterOrSlotGoneLandsOnTheFloor) {
  for (bool whole_panel : {true, false}) {
    SCOPED_TRACE(whole_panel ? "panel switched off" : "slot switched off");
    release_with_the_roster_gone<EntranceObj, Entrance_ChrctrDrag>(whole_panel);
    release_with_the_roster_gone<ClothCSceneObj, ClothCScene_ChrctrDrag>(whole_panel);
    release_with_the_roster_gone<UnderWaterObj, UW_ChrctrDrag>(whole_panel);
    release_with_the_roster_gone<BeachSceneObj, BeachScene_ChrctrDrag>(whole_panel);
  }
}

// Put into the area, then back into the slot before the roster's 0.4 s slide has ended: the
// slide's end leaves it on the roster's layer, visible on the card.
template <class Ctl, class Drag>
void put_back_within_the_slide() {
  using A = Area<Ctl, Drag>;
  A a(2);
  a.open_roster();
  eng::Object& kid = *a.chars[0];
  a.drag(kid, {-3, kRosterY + 2.0f, 0});  // away: the roster starts sliding shut
  run(a.w, 0.1f);
  ASSERT_FALSE(Ctl::Pop);
  a.press(kid);
  a.move({-3, -1, 0});
  kid.set_position({-3, a.w.find("CharPopUps")->position().y + 0.1f, 0});  // onto the sliding card
  a.release();
  ASSERT_EQ(kid.parent()->name(), "PKid0");
  run(a.w, 1.0f);
  EXPECT_EQ(kid.parent()->name(), "PKid0");
  EXPECT_EQ(A::layer_of(kid), "UWchrctrPop");
  EXPECT_EQ(A::mesh_layer_of(kid), "UWchrctrPop");
  EXPECT_FALSE(kid.get<Drag>()->carried());
}

TEST(CarryFaults, ACharacterPutBackWithinTheSlideStaysOnTheRostersLayer) {
  put_back_within_the_slide<EntranceObj, Entrance_ChrctrDrag>();
  put_back_within_the_slide<ClothCSceneObj, ClothCScene_ChrctrDrag>();
  put_back_within_the_slide<UnderWaterObj, UW_ChrctrDrag>();
  put_back_within_the_slide<BeachSceneObj, BeachScene_ChrctrDrag>();
}

// A second finger switches screens while the first carries a character: it lands on the floor
// of the area it leaves, and that area's camera may pan again.
TEST(CarryFaults, AnAreaSwitchLetsGoOfACarriedCharacter) {
  Area<EntranceObj, Entrance_ChrctrDrag> a(2);
  a.ctl->EntranceScene = a.root->ref();
  a.ctl->BeachScene = a.other_root->ref();
  eng::Object& kid = *a.chars[0];
  a.open_roster();
  a.drag(kid, {1, 1.5f, 0});
  run(a.w, 0.5f);
  a.press(kid);
  a.move({1, 1.5f, 0});
  ASSERT_FALSE(CamEntranceMoveLock::CamMove);
  ASSERT_TRUE(kid.get<Entrance_ChrctrDrag>()->carried());
  a.ctl->BeachClick();
  EXPECT_TRUE(a.other_root->active_self());
  EXPECT_FALSE(a.root->active_self());
  EXPECT_TRUE(CamEntranceMoveLock::CamMove);
  a.release();  // the first finger lifts in the beach: nothing more happens
  a.root->set_active(true);
  run(a.w, 0.5f);
  expect_on_the_floor(a, kid);
}

TEST(CarryFaults, AnAreaSwitchLetsGoOfACarriedProp) {
  eng::Object* beach = nullptr;
  eng::Object* hat = nullptr;
  PropArea<EntranceObj> a([&](auto& area) {
    beach = &area.w.create("BeachRoot");
    beach->set_active(false);
    hat = &area.template prop<Entrance_ObjDrag>("Hat", {0, 0, 0});
  });
  a.ctl->EntranceScene = a.root->ref();
  a.ctl->BeachScene = beach->ref();
  a.press(*hat);
  a.move({0.5f, 1.0f, 0});
  ASSERT_EQ(order_of(*hat), 758);
  a.ctl->BeachClick();
  a.release();
  a.root->set_active(true);
  beach->set_active(false);
  a.seconds(2.0f);
  EXPECT_EQ(order_of(*hat), 20) << "left mid-air at the carried order";
  EXPECT_FALSE(has_body(*hat));
  EXPECT_LT(hat->position().y, 0.5f) << "it came down from where it was let go";
  EXPECT_TRUE(CamEntranceMoveLock::CamMove);
}

}  // namespace
}  // namespace ts::test
