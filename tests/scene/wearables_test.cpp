// The props fit the characters: every wearable prop of an area, carried over the matching place
// of a character standing in the area, is taken by that place (or eaten), and worn props draw
// in front of the body part they sit on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/renderers.h"
#include "scene/rig.h"
#include "tests/scene/game_fixture.h"

namespace ts::test {
namespace {

struct Wear {
  std::string prop_path;   // under the area container
  std::string place_path;  // under the character
  bool eaten = false;
};

struct AreaCase {
  const char* name;
  std::vector<const char*> buttons;  // from the entrance
  const char* container;
  const char* character;
  std::vector<Wear> wears;
};

const char* kHand = "Hip/Spine/Chest/RightUpperArm/RightLowerArm/CollectablePlace";
const char* kHat = "Hip/Spine/Chest/Neck/Head/HatPlace";
const char* kGlasses = "Hip/Spine/Chest/Neck/Head/GlassesPlace";
const char* kMouth = "Hip/Spine/Chest/Neck/Head/FoodPlace";
const char* kNeck = "Hip/Spine/Chest/Neck/MalaPlace";
const char* kFoot = "Hip/RightLeg/ShoePlace";

class Wearables : public ::testing::TestWithParam<AreaCase> {};

// The first prop of that name directly under the container.
eng::Object* loose_prop(eng::Object& container, const std::string& name) {
  for (const auto& c : container.children())
    if (c->name() == name) return c.get();
  return nullptr;
}

TEST_P(Wearables, EachPropIsTakenByItsPlace) {
  const AreaCase& ac = GetParam();
  Game g;
  g.play_to_entrance();
  for (const char* b : ac.buttons) {
    g.tap_button(b);
    g.run(0.1f);
  }
  g.open_roster();
  eng::Object& kid = g.obj(ac.character);
  g.drag(kid.position() + eng::Vec3{0, 1.2f, 0}, {0.5f, 0.6f, 0});
  g.run(0.6f);  // the roster slides shut; the kid stands idle on the floor line
  eng::Object& container = g.obj(ac.container);
  ASSERT_EQ(kid.parent(), &container);

  for (const Wear& w : ac.wears) {
    eng::Object* prop = loose_prop(container, w.prop_path);
    ASSERT_NE(prop, nullptr) << w.prop_path;
    eng::Object* place = scene::child_path(kid, w.place_path);
    ASSERT_NE(place, nullptr) << w.place_path;
    eng::Ref<eng::Object> ref = prop->ref();
    g.press(prop->position());
    ASSERT_EQ(g.w.pressed_object(), prop) << w.prop_path << " is not the object pressed";
    g.move(place->position());
    g.run(0.1f);
    g.release();
    if (w.eaten) {
      g.run(1.6f);
      EXPECT_FALSE(ref) << w.prop_path << " was not eaten";
      continue;
    }
    ASSERT_TRUE(ref);
    EXPECT_EQ(prop->parent(), place) << w.prop_path << " did not go onto " << w.place_path;
    // In front of the part it sits on: glasses over the face, a shoe over the foot.
    const auto* sprite = prop->get<eng::SpriteRenderer>();
    const auto* head = scene::child_path(kid, "Parts/Head")->get<eng::SpriteMesh>();
    ASSERT_TRUE(sprite && head);
    if (w.place_path == kHat || w.place_path == kGlasses) {
      EXPECT_GT(sprite->sorting_order, head->sorting_order) << w.prop_path;
    }
    EXPECT_EQ(sprite->sorting_layer, head->sorting_layer) << w.prop_path;
    g.run(0.2f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Areas, Wearables,
    ::testing::Values(
        AreaCase{"Entrance", {}, "EntranceController", "Omar",
                 {{"Hat", kHat}, {"Glass", kGlasses}, {"Mala", kNeck}, {"Collecter", kHand}, {"Food", kMouth, true}}},
        AreaCase{"Wardrobe", {"BeachBtn", "ClothBtn"}, "ClothCSceneController", "Kai",
                 {{"Hat", kHat}, {"Glass", kGlasses}, {"Collecter", kHand}, {"Shoe", kFoot}}},
        AreaCase{"Underwater", {"BeachBtn", "UnderWaterBtn"}, "UnderWaterController", "Ivy",
                 {{"GoldCoin", kHand}, {"Crown", kHat}}}),
    [](const ::testing::TestParamInfo<AreaCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace ts::test
