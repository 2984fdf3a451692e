// Press areas: a small object is easy to grab a little way off its picture, yet a real collider
// under the finger beats another object's wider area, the front-most wider area wins, an
// object drawn on a higher layer beats a nearer one behind it, and nothing but the press pick
// sees the wider shape.
#include "platform/input/press_area.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace eng {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kPixel = 6.4f / 800;  // world units per pixel at 1200 x 800 (orthographic size 3.2)

std::vector<std::string>* g_contacts = nullptr;

class Touches : public Behaviour {
  ENG_COMPONENT(Touches)
 public:
  void trigger_enter(BoxCollider& other) override {
    if (g_contacts) g_contacts->push_back(object().name() + " " + other.object().name());
  }
};

struct Stage {
  World w;
  Camera* cam = nullptr;
  std::vector<std::string> contacts;

  Stage() {
    g_contacts = &contacts;
    w.sorting_layers().set({"Default", "Panel"});
    Object& c = w.create("Camera");
    c.set_tag("MainCamera");
    c.set_local_position({0, 0, -10});
    cam = &c.add<Camera>();
  }
  ~Stage() { g_contacts = nullptr; }

  // A prop `px` pixels square, drawn at `order`, with a press area unless `wide` is false.
  Object& prop(const char* name, Vec3 at, float px, int order, bool wide = true) {
    Object& p = w.create(name);
    p.set_local_position(at);
    p.add<SpriteRenderer>().sorting_order = order;
    auto& box = p.add<BoxCollider>();
    box.is_trigger = true;
    box.size = {px * kPixel, px * kPixel, 2};
    if (wide) p.add<PressArea>();
    return p;
  }
  Object* pressed_at(Vec3 world_at) {
    Vec3 s = cam->world_to_screen(world_at);
    s.z = 0;
    w.input().mouse_press(s);
    w.step(kDt);
    Object* o = w.pressed_object();
    w.input().mouse_release();
    w.step(kDt);
    return o;
  }
};

TEST(PressArea, ASmallPropIsTakenALittleWayOffItsPicture) {
  Stage s;
  Object& bead = s.prop("Bead", {0, 0, 0}, 16, 1);
  s.w.step(kDt);
  struct Case {
    const char* what;
    Vec3 at;
    bool taken;
  };
  const Case cases[] = {
      {"on it", {0, 0, 0}, true},
      {"20 px right of its picture", {(8 + 20) * kPixel, 0, 0}, true},
      {"20 px below it", {0, -(8 + 20) * kPixel, 0}, true},
      {"20 px off a corner", {-28 * kPixel, 28 * kPixel, 0}, true},
      {"past 32 px from its middle", {34 * kPixel, 0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(s.pressed_at(c.at), c.taken ? &bead : nullptr) << c.what;

  // Its collider switched off (the object refuses presses): no wider area either.
  bead.get<BoxCollider>()->set_enabled(false);
  EXPECT_EQ(s.pressed_at({20 * kPixel, 0, 0}), nullptr);
  bead.get<BoxCollider>()->set_enabled(true);
  bead.get<PressArea>()->set_enabled(false);
  EXPECT_EQ(s.pressed_at({20 * kPixel, 0, 0}), nullptr);
  EXPECT_EQ(s.pressed_at({0, 0, 0}), &bead) << "the collider itself still takes presses";
}

TEST(PressArea, ItGrowsWithTheView) {
  Stage s;
  Object& bead = s.prop("Bead", {0, 0, 0}, 16, 1);
  s.w.set_screen_size(2400, 1600);
  s.cam->aspect = 1.5f;
  s.w.step(kDt);
  // The same world spots as at 1200 x 800: the area is as big on the picture as before.
  EXPECT_EQ(s.pressed_at({28 * kPixel, 0, 0}), &bead);
  EXPECT_EQ(s.pressed_at({34 * kPixel, 0, 0}), nullptr);
  const auto b = bead.get<PressArea>()->bounds(*s.cam);
  ASSERT_TRUE(b.has_value());
  EXPECT_NEAR((b->max.x - b->min.x) / kPixel, 64, 0.01f);
  // A prop bigger than the least size keeps its own box.
  Object& tray = s.prop("Tray", {2, 0, 0}, 100, 1);
  const auto t = tray.get<PressArea>()->bounds(*s.cam);
  ASSERT_TRUE(t.has_value());
  EXPECT_NEAR((t->max.x - t->min.x) / kPixel, 100, 0.01f);
}

TEST(PressArea, ARealColliderBeatsAWiderAreaAndTheFrontAreaWins) {
  Stage s;
  // A bead drawn in front, beside a bigger plate whose own box reaches into the bead's area.
  Object& bead = s.prop("Bead", {0, 0, 0}, 16, 9);
  Object& plate = s.prop("Plate", {(8 + 10 + 40) * kPixel, 0, 0}, 80, 1);
  // A second bead behind the first, their areas overlapping between them.
  Object& back = s.prop("BackBead", {0, 40 * kPixel, 0}, 16, 2);
  s.w.step(kDt);
  EXPECT_EQ(s.pressed_at({(8 + 12) * kPixel, 0, 0}), &plate) << "the plate's own box is under the finger";
  EXPECT_EQ(s.pressed_at({(8 + 8) * kPixel, 0, 0}), &bead) << "only the bead's area is";
  EXPECT_EQ(s.pressed_at({0, 20 * kPixel, 0}), &bead) << "both areas: the one drawn in front";
  back.get<SpriteRenderer>()->sorting_order = 20;
  EXPECT_EQ(s.pressed_at({0, 20 * kPixel, 0}), &back);
}

TEST(PressArea, ContactsAndRaysSeeOnlyTheCollider) {
  Stage s;
  Object& bead = s.prop("Bead", {0, 0, 0}, 16, 1);
  bead.add<Touches>();
  // A drop surface's trigger just beside the bead: inside its press area, off its collider.
  Object& shelf = s.w.create("Shelf");
  shelf.set_local_position({(8 + 20) * kPixel, 0, 0});
  auto& box = shelf.add<BoxCollider>();
  box.is_trigger = true;
  box.size = {20 * kPixel, 20 * kPixel, 2};
  auto& body = shelf.add<Body>();
  body.is_kinematic = true;
  for (int i = 0; i < 10; ++i) s.w.step(kDt);
  EXPECT_TRUE(s.contacts.empty()) << s.contacts.front();
  Ray ray = s.cam->screen_point_to_ray(s.cam->world_to_screen({-20 * kPixel, 0, 0}));
  EXPECT_FALSE(s.w.physics().raycast(ray).has_value());
  // Moved onto the bead, the shelf touches it as before.
  shelf.set_local_position({4 * kPixel, 0, 0});
  for (int i = 0; i < 10; ++i) s.w.step(kDt);
  EXPECT_EQ(s.contacts, (std::vector<std::string>{"Bead Shelf"}));
}

TEST(PressArea, APanelsCharacterBeatsANearerPropBehindThePanel) {
  Stage s;
  // The prop lies nearer the camera (a deeper box), drawn on the lower layer.
  Object& prop = s.prop("Apple", {0, 0, 0}, 60, 50);
  Object& kid = s.w.create("Kid");
  auto& box = kid.add<BoxCollider>();
  box.size = {1, 2, 1.2f};
  kid.add<PressArea>();
  Object& part = s.w.create("Head", &kid);  // drawn only by its parts
  part.add<SpriteMesh>().sorting_layer = "Panel";
  s.w.step(kDt);
  EXPECT_EQ(s.pressed_at({0, 0, 0}), &kid);
  part.set_active(false);
  EXPECT_EQ(s.pressed_at({0, 0, 0}), &prop) << "not drawn: depth decides";
}

}  // namespace
}  // namespace eng
