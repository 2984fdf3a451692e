// The real scene played through its own controls: the screen flow by the buttons, the throw
// landing in the bucket, the roster, carrying characters out and back, and what the rig does
// while it is carried.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "common/camera_locks.h"
#include "common/names.h"
#include "platform/render/renderers.h"
#include "platform/render/ui.h"
#include "scene/game.h"
#include "scene/rig.h"
#include "tests/scene/game_fixture.h"

namespace ts::test {
namespace {

using ::testing::ElementsAre;

const char* const kRoots[] = {"MainmenuScene", "LoadingScene", "EntranceScene", "ClothScene", "BeachScene", "UnderwaterScene"};

std::vector<std::string> shown_roots(Game& g) {
  std::vector<std::string> out;
  for (const char* r : kRoots)
    if (g.shown(r)) out.push_back(r);
  return out;
}

const eng::StateValue* state_of(const eng::StateMap& m, const std::string& key) {
  for (const auto& [k, v] : m)
    if (k == key) return &v;
  return nullptr;
}

TEST(SceneFlow, EveryAreaIsReachedByItsButtonsAndLeadsBack) {
  Game g;
  EXPECT_THAT(shown_roots(g), ElementsAre("MainmenuScene"));
  g.play_to_entrance();
  EXPECT_THAT(shown_roots(g), ElementsAre("EntranceScene"));
  struct Hop {
    const char* button;
    const char* to;
  };
  for (const Hop& h : {Hop{"BeachBtn", "BeachScene"}, {"ClothBtn", "ClothScene"}, {"BeachBtn", "BeachScene"},
                       {"UnderWaterBtn", "UnderwaterScene"}, {"BeachBtn", "BeachScene"}, {"EntranceBtn", "EntranceScene"},
                       {"LaterBtn", "EntranceScene"}, {"MainBtn", "MainmenuScene"}}) {
    g.tap_button(h.button);
    g.run(0.1f);
    EXPECT_THAT(shown_roots(g), ElementsAre(h.to)) << "after " << h.button;
  }
}

TEST(SceneFlow, TheThrownBallLandsInTheBucketWhateverItsMass) {
  // The mass is random in [0.9, 1.2]; different seeds give different throws.
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    Game g(seed);
    g.run(0.2f);
    g.tap_button("PlayBtn");
    EXPECT_TRUE(g.run_until([&] { return g.shown("EntranceScene"); }, 2.6f)) << "seed " << seed;
    EXPECT_FALSE(g.shown("LoadingScene")) << "seed " << seed;
  }
}

// Picks a character up by its head from the open roster, carries it out and lets go; then
// carries it back into its slot.
TEST(SceneFlow, ACharacterIsCarriedOntoTheGroundLineAndBackIntoItsSlot) {
  Game g;
  g.play_to_entrance();
  g.open_roster();
  ASSERT_FALSE(EntranceObj::Pop);
  eng::Object& mia = g.obj("Mia");
  eng::Object& slot = g.obj("PMia");
  const eng::Vec3 head = mia.position() + eng::Vec3{0, 1.9f, 0};
  g.press(head);
  EXPECT_EQ(g.w.pressed_object(), &mia) << "the head's places must not take the press";
  g.move({1.0f, 0.6f, 0});
  g.release();
  EXPECT_EQ(mia.parent()->name(), "EntranceController");
  EXPECT_NEAR(mia.local_position().y, -2.72f, 1e-4f);
  g.run(0.5f);
  EXPECT_TRUE(EntranceObj::Pop);
  const eng::StateMap state = game_state(g.w);
  ASSERT_NE(state_of(state, "EntranceObj.Chracters_on_ground"), nullptr);
  EXPECT_EQ(std::get<std::vector<std::string>>(*state_of(state, "EntranceObj.Chracters_on_ground")),
            std::vector<std::string>{"Mia"});
  EXPECT_EQ(std::get<bool>(*state_of(state, "EntranceObj.Pop")), true);
  for (eng::SpriteMesh* m : mia.get_all_in_children<eng::SpriteMesh>()) EXPECT_EQ(m->sorting_layer, "Default");

  g.open_roster();
  const eng::Vec3 grip = mia.position() + eng::Vec3{0, 1.0f, 0};
  g.press(grip);
  ASSERT_EQ(g.w.pressed_object(), &mia);
  g.move(slot.position() + eng::Vec3{0, 1.0f, 0});
  g.release();
  EXPECT_EQ(mia.parent(), &slot);
  EXPECT_EQ(mia.local_position(), eng::Vec3{});
  EXPECT_EQ(mia.local_scale(), eng::Vec3::one());
  for (eng::SpriteMesh* m : mia.get_all_in_children<eng::SpriteMesh>()) EXPECT_EQ(m->sorting_layer, "UWchrctrPop");
  EXPECT_TRUE(EntranceObj::instance->Chracters_on_ground.empty());
}

TEST(SceneFlow, EveryAreasCharactersCanBePickedUpFromItsRoster) {
  Game g;
  g.play_to_entrance();
  // Entrance, beach, wardrobe, (beach again, roster still open), underwater.
  struct Visit {
    const char* button;
    bool first;
  };
  for (const Visit& v : {Visit{"", true}, {"BeachBtn", true}, {"ClothBtn", true}, {"BeachBtn", false}, {"UnderWaterBtn", true}}) {
    if (*v.button) g.tap_button(v.button);
    g.run(0.1f);
    if (!v.first) continue;
    g.open_roster();
    eng::Object* panel = g.w.find("ChrctrPopUp");
    ASSERT_NE(panel, nullptr) << v.button;
    for (std::size_t i = 0; i < panel->child_count(); ++i) {
      eng::Object* slot = panel->child(i);
      if (slot->name().rfind("P", 0) != 0 || slot->child_count() == 0) continue;
      eng::Object* c = slot->child(0);
      const eng::Vec3 chest = c->position() + eng::Vec3{0, 1.2f, 0};
      g.press(chest);
      EXPECT_EQ(g.w.pressed_object(), c) << c->name();
      g.release();  // at the roster's height: back into the slot
      EXPECT_EQ(c->parent(), slot) << c->name();
    }
  }
}

TEST(SceneFlow, TheRosterFollowsThePanningCamera) {
  Game g;
  g.play_to_entrance();
  // Swipe the wall to the left: the camera goes right.
  g.drag({2.5f, 2.5f, 0}, {-1.5f, 2.5f, 0});
  g.run(0.2f);
  eng::Object& cam = *g.w.find("AreaCamera");
  ASSERT_GT(cam.position().x, 1.0f);
  g.open_roster();
  EXPECT_NEAR(g.obj("ChrctrPopUp").position().x, cam.position().x, 1e-4f);
  eng::Object& leo = g.obj("Leo");
  g.press(leo.position() + eng::Vec3{0, 1.2f, 0});
  EXPECT_EQ(g.w.pressed_object(), &leo);
  g.release();
}

TEST(SceneFlow, TheUnderwaterCloseControlShowsOnlyWhileTheRosterIsOpen) {
  Game g;
  g.play_to_entrance();
  g.tap_button("BeachBtn");
  g.run(0.1f);
  g.tap_button("UnderWaterBtn");
  g.run(0.1f);
  eng::Object& close = g.obj("PopChrctr_Down");
  EXPECT_FALSE(close.get<eng::Image>()->enabled());
  g.open_roster();
  EXPECT_TRUE(close.get<eng::Image>()->enabled());
  g.tap_button("PopChrctr_Down");
  g.run(0.5f);
  EXPECT_TRUE(UnderWaterObj::Pop);
  EXPECT_FALSE(g.obj("AreaCamera").find_child("ChrctrPopUp")->active_self());
  EXPECT_FALSE(close.get<eng::Image>()->enabled());
}

// The hand part is drawn where props attach to the hand, in every pose.
TEST(Rig, TheHandPartStaysOnTheHandPlaceInEveryPose) {
  Game g;
  g.play_to_entrance();
  g.open_roster();
  eng::Object& omar = g.obj("Omar");
  eng::Object* place = scene::child_path(omar, "Hip/Spine/Chest/RightUpperArm/RightLowerArm/CollectablePlace");
  eng::Object* hand = scene::child_path(omar, "Parts/RightHand");
  ASSERT_TRUE(place && hand);
  auto gap = [&] {
    // The hand circle sits 0.09 below the part's centre, along the part's own down.
    const eng::Vec3 palm = hand->world_matrix().point({0, -0.09f, 0});
    return distance(palm, place->position());
  };
  EXPECT_LT(gap(), 0.03f) << "in the roster";
  g.press(omar.position() + eng::Vec3{0, 1.2f, 0});
  g.move({-1, 0.5f, 0});
  g.run(0.5f);
  EXPECT_GT(std::fabs(place->parent()->parent()->local_euler().z), 90) << "carried: arms up";
  EXPECT_LT(gap(), 0.03f) << "carried";
  g.release();
  g.run(1.0f);
  EXPECT_LT(gap(), 0.03f) << "standing in the area";
  EXPECT_LT(std::fabs(place->parent()->parent()->local_euler().z), 45) << "landed, once the roster has slid shut: arms down";
}

TEST(Rig, CharactersHaveDistinctLooksAndUniqueNamesInEachArea) {
  Game g;
  for (auto* c : g.w.find_components<EntranceObj>(true)) {
    std::vector<std::string> names;
    for (const auto& ch : c->CharactersPrefab) names.push_back(ch->name());
    EXPECT_THAT(names, ElementsAre("Mia", "Leo", "Zoe", "Omar"));
  }
  // Distinct heads: every character of the game has its own face picture.
  std::vector<const eng::Picture*> faces;
  for (const auto& root : g.w.roots())
    for (eng::SpriteMesh* m : root->get_all_in_children<eng::SpriteMesh>(true))
      if (m->object().name() == "Head") faces.push_back(m->mesh.get());
  std::sort(faces.begin(), faces.end());
  EXPECT_EQ(std::adjacent_find(faces.begin(), faces.end()), faces.end());
  EXPECT_EQ(faces.size(), 17u);  // four per area and the loading screen's thrower
}

}  // namespace
}  // namespace ts::test
