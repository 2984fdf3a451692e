// The props fit the characters: every wearable prop of an area, carried over the matching place
// of a character standing in the area, is taken by that place (or eaten), and what shows of a
// worn prop draws in front of the body parts it covers.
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
  // The body parts (under the character) that the worn look must draw in front of.
  std::vector<const char*> over{};
  bool second_look = false;  // a pair: child 0 (the other shoe) shows too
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
const char* kHeadPart = "Parts/Head";
const char* kShirtPart = "Parts/ShirtBody";
const char* kRightHandPart = "Parts/RightHand";
const char* kLeftLegPart = "Parts/LeftLeg";
const char* kRightLegPart = "Parts/RightLeg";
const char* kCollarPart = "NeckGroup/Collar";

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
    // What shows of it (its own sprite, or its worn look at child 0, or both for a pair) draws
    // on the character's layer in front of the parts it covers: glasses over the face, a
    // necklace over the shirt, a shoe over each foot.
    std::vector<const eng::SpriteRenderer*> shown;
    if (const auto* own = prop->get<eng::SpriteRenderer>(); own && own->enabled()) shown.push_back(own);
    eng::Object* look = prop->child(0);
    if (look && look->active_self()) shown.push_back(look->get<eng::SpriteRenderer>());
    EXPECT_EQ(shown.size(), w.second_look ? 2u : 1u) << w.prop_path;
    if (w.second_look) {
      EXPECT_TRUE(look && look->active_self()) << w.prop_path << " shows no second shoe";
    }
    const auto* head = scene::child_path(kid, "Parts/Head")->get<eng::SpriteMesh>();
    ASSERT_TRUE(head);
    for (const eng::SpriteRenderer* sprite : shown) {
      ASSERT_TRUE(sprite) << w.prop_path;
      EXPECT_EQ(sprite->sorting_layer, head->sorting_layer) << w.prop_path;
      for (const char* part : w.over) {
        const auto* mesh = scene::child_path(kid, part)->get<eng::SpriteMesh>();
        ASSERT_TRUE(mesh) << part;
        EXPECT_GT(sprite->sorting_order, mesh->sorting_order) << w.prop_path << " hides behind " << part;
      }
    }
    g.run(0.2f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Areas, Wearables,
    ::testing::Values(
        AreaCase{"Entrance", {}, "EntranceController", "Omar",
                 {{"Hat", kHat, false, {kHeadPart}},
                  {"Glass", kGlasses, false, {kHeadPart}},
                  {"Mala", kNeck, false, {kShirtPart, kCollarPart}},
                  {"Collecter", kHand, false, {kRightHandPart}},
                  {"Food", kMouth, true}}},
        AreaCase{"Wardrobe", {"BeachBtn", "ClothBtn"}, "ClothCSceneController", "Kai",
                 {{"Hat", kHat, false, {kHeadPart}},
                  {"Glass", kGlasses, false, {kHeadPart}},
                  {"Collecter", kHand, false, {kRightHandPart}},
                  {"Shoe", kFoot, false, {kRightLegPart, kLeftLegPart}, true}}},
        AreaCase{"Underwater", {"BeachBtn", "UnderWaterBtn"}, "UnderWaterController", "Ivy",
                 {{"GoldCoin", kHand, false, {kRightHandPart}}, {"Crown", kHat, false, {kHeadPart}}}}),
    [](const ::testing::TestParamInfo<AreaCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace ts::test
