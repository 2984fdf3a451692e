// Which piece of scenery a tap reaches: a piece drawn only by its parts answers a tap on them,
// the piece drawn in front wins, and parts that take their own taps are left to themselves.
#include <gtest/gtest.h>

#include "platform/input/camera.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "props/scenery_tap.h"
#include "props/tap_button.h"
#include "tests/game/statics.h"

namespace ts {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Room {
  eng::World w;
  eng::Camera* cam = nullptr;
  eng::Object* scenery = nullptr;
  SceneryTap* tap = nullptr;

  Room() {
    test::reset_game_statics(true);
    w.sorting_layers().set({"Background", "Default"});
    eng::Object& c = w.create("Camera");
    c.set_tag("MainCamera");
    c.set_local_position({0, 0, -10});
    cam = &c.add<eng::Camera>();
    scenery = &w.create("Scenery");
    tap = &w.create("Taps").add<SceneryTap>();
    tap->scenery = scenery->ref();
  }
  eng::Object& picture(const char* name, eng::Object& parent, eng::Vec3 at, float size, int order) {
    eng::Object& o = w.create(name, &parent);
    o.set_local_position(at);
    auto& s = o.add<eng::SpriteRenderer>();
    s.sprite = eng::Picture::make_shape(name, {}, size, size);
    s.sorting_layer = "Background";
    s.sorting_order = order;
    return o;
  }
  eng::Object* at(eng::Vec3 p) {
    eng::Vec3 s = cam->world_to_screen(p);
    s.z = 0;
    return tap->target_at(s);
  }
};

TEST(SceneryPick, PartsPicturesCountAndTheFrontPieceWins) {
  Room r;
  // A sign drawn only by its board, a plant in front of the sign's right half, and a tank whose
  // only picture is a fish that takes its own taps.
  eng::Object& sign = r.w.create("Sign", r.scenery);
  r.picture("Board", sign, {0, 0, 0}, 2, 3);
  eng::Object& plant = r.picture("Plant", *r.scenery, {1, 0, 0}, 1, 5);
  eng::Object& tank = r.w.create("Tank", r.scenery);
  tank.set_local_position({-3, 0, 0});
  eng::Object& fish = r.picture("Fish", tank, {0, 0, 0}, 1, 6);
  fish.add<TapButton>();
  r.tap->reactions = {{"Sign", SceneryMove::Wiggle, "", ""},
                      {"Plant", SceneryMove::Wiggle, "", ""},
                      {"Tank", SceneryMove::Bounce, "", ""}};
  r.w.step(kFrame);
  struct Case {
    const char* what;
    eng::Vec3 p;
    eng::Object* expected;
  };
  const Case cases[] = {
      {"the sign's board", {-0.5f, 0, 0}, &sign},
      {"the plant over the board", {0.8f, 0, 0}, &plant},
      {"the fish in the tank", {-3, 0, 0}, nullptr},
      {"bare wall", {0, 2, 0}, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(r.at(c.p), c.expected) << c.what;
  // The board hidden: the sign shows nothing to tap.
  r.w.find_any("Board")->set_active(false);
  EXPECT_EQ(r.at({-0.5f, 0, 0}), nullptr);
}

}  // namespace
}  // namespace ts
