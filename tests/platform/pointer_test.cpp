// Pointer down / drag / up on the nearest collider under the pointer, through World::step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace {

using eng::BoxCollider;
using eng::Object;
using eng::TouchPhase;
using eng::Vec3;
using eng::World;
using Trace = std::vector<std::string>;

// Null between tests. TearDown clears it before the fixture's members go, so a hook that fires
// during their destruction does not write into a dead vector.
Trace* g_trace = nullptr;

class Grab : public eng::Behaviour {
  ENG_COMPONENT(Grab)
 public:
  void pointer_down() override { note("down"); }
  void pointer_drag() override { note("drag"); }
  void pointer_up() override { note("up"); }

 private:
  // Entries carry the object's name, as in "Hat down", so a test sees which object heard the
  // pointer as well as which hook ran.
  void note(const char* what) {
    if (g_trace) g_trace->push_back(object().name() + " " + what);
  }
};

class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_trace = &trace;
    Object& cam_obj = world.create("Main Camera");
    cam_obj.set_tag("MainCamera");
    // The boxes sit around z 0, so from z -10 the face with the lowest z is the nearest one.
    cam_obj.set_local_position({0, 0, -10});
    camera = &cam_obj.add<eng::Camera>();
  }
  void TearDown() override { g_trace = nullptr; }

  // Grab must sit on the same object as the collider, since the trace is built from its hooks.
  // Size is the full extent: 1 wide at x 1 covers 0.5 to 1.5.
  Object& box(std::string name, Vec3 pos, Vec3 size, bool trigger = true) {
    Object& o = world.create(std::move(name));
    o.set_local_position(pos);
    auto& c = o.add<BoxCollider>();
    c.size = size;
    c.is_trigger = trigger;
    o.add<Grab>();
    return o;
  }
  Vec3 screen(Vec3 world_pos) const { return camera->world_to_screen(world_pos); }
  // Exchanging the trace for an empty one makes each expectation cover a single frame. g_trace
  // stays valid because the vector itself is kept.
  Trace frame() {
    world.step(1.0f / 60.0f);
    return std::exchange(trace, {});
  }

  World world;
  eng::Camera* camera = nullptr;
  Trace trace;
};

TEST_F(PointerTest, DownOnTheObjectDragWhileHeldUpWhereverReleased) {
  box("Hat", {1, 1, 0}, {1, 1, 1});
  eng::Input& in = world.input();

  // Off centre but inside the hat, which covers 0.5 to 1.5 on both axes. The frame of the press
  // already gives a drag after the down.
  in.mouse_press(screen({1.2f, 0.8f, 0}));
  EXPECT_EQ(frame(), (Trace{"Hat down", "Hat drag"}));
  EXPECT_EQ(world.pressed_object(), world.find("Hat"));
  EXPECT_EQ(frame(), (Trace{"Hat drag"}));
  in.mouse_move(screen({-4, -3, 0}));  // far off the hat
  EXPECT_EQ(frame(), (Trace{"Hat drag"})) << "the hat keeps the pointer";
  in.mouse_release();
  EXPECT_EQ(frame(), (Trace{"Hat up"}));
  EXPECT_EQ(frame(), Trace{});
  EXPECT_EQ(world.pressed_object(), nullptr);

  // Pressed on nothing: moving onto the hat while held captures nothing.
  in.mouse_press(screen({-4, -3, 0}));
  EXPECT_EQ(frame(), Trace{});
  in.mouse_move(screen({1, 1, 0}));
  EXPECT_EQ(frame(), Trace{});
  in.mouse_release();
  EXPECT_EQ(frame(), Trace{});

  // The first touch is the pointer too.
  in.touch(3, TouchPhase::Began, screen({1, 1, 0}));
  EXPECT_EQ(frame(), (Trace{"Hat down", "Hat drag"}));
  // The touch ends at x 3, outside the hat, and the up still goes to the object that took the
  // down.
  in.touch(3, TouchPhase::Ended, screen({3, 1, 0}));
  EXPECT_EQ(frame(), (Trace{"Hat up"}));
}

TEST_F(PointerTest, PressAndReleaseInOneFrameGiveDownThenUpWithoutDrag) {
  box("Fish", {0, 0, 0}, {1, 1, 1});
  // Both events arrive before the step, so the press must be remembered even though nothing is
  // held any more when the frame runs.
  world.input().mouse_press(screen({0, 0, 0}));
  world.input().mouse_release();
  EXPECT_EQ(frame(), (Trace{"Fish down", "Fish up"}));
  EXPECT_EQ(frame(), Trace{});
}

TEST_F(PointerTest, TheDeepestBoxUnderThePointerWins) {
  // A character with a place on its head and a prop held in front of it, all centred on z 0;
  // the deeper a box, the nearer its front face to the camera. Creation order is the reverse
  // of the priority, so order alone would pick wrong.
  Object& place = box("HatPlace", {0, 1, 0}, {0.5f, 0.5f, 0.2f});
  Object& character = box("Character", {0, 0, 0}, {1, 3, 1}, false);
  // Front faces lie at half the depth: the place at z -0.1, the character at -0.5, the hat at -1.
  // From the camera these are 9.9, 9.5 and 9 away, so the hat is hit first.
  Object& prop = box("Hat", {0, 1, 0}, {0.6f, 0.6f, 2});
  struct Case {
    const char* what;
    Vec3 at;
    const char* expect;
  };
  // At y 1 all three boxes are hit; at y -1 only the character is, as it spans -1.5 to 1.5 and the
  // others stay above 0.7.
  const Case cases[] = {
      {"all three overlap", {0, 1, 0}, "Hat"},
      {"character and its body only", {0, -1, 0}, "Character"},
  };
  for (const Case& c : cases) {
    world.input().mouse_press(screen(c.at));
    world.input().mouse_release();
    EXPECT_EQ(frame(), (Trace{std::string(c.expect) + " down", std::string(c.expect) + " up"})) << c.what;
  }

  // Colliders that are off or on inactive objects are passed through.
  prop.get<BoxCollider>()->set_enabled(false);
  world.input().mouse_press(screen({0, 1, 0}));
  EXPECT_EQ(frame(), (Trace{"Character down", "Character drag"}));
  world.input().mouse_release();
  // Delivers the release and drops its entry, so that "Character up" does not show up in the next
  // expectation.
  frame();
  character.set_active(false);
  world.input().mouse_press(screen({0, 1, 0}));
  EXPECT_EQ(frame(), (Trace{"HatPlace down", "HatPlace drag"}));
  (void)place;
}

TEST_F(PointerTest, APressedObjectThatGoesAwayGetsNothingMore) {
  Object& ball = box("Ball", {0, 0, 0}, {1, 1, 1});
  eng::Input& in = world.input();
  in.mouse_press(screen({0, 0, 0}));
  EXPECT_EQ(frame(), (Trace{"Ball down", "Ball drag"}));
  ball.set_active(false);
  EXPECT_EQ(frame(), Trace{}) << "an inactive object's components hear nothing";
  world.destroy(ball);
  // The destroy is deferred, so this step removes the ball before the release comes in.
  frame();
  in.mouse_release();
  EXPECT_EQ(frame(), Trace{});
  EXPECT_EQ(world.pressed_object(), nullptr);

  // A press whose object vanished must not block the pointer: the next press is captured as usual.
  box("Next", {0, 0, 0}, {1, 1, 1});
  in.mouse_press(screen({0, 0, 0}));
  EXPECT_EQ(frame(), (Trace{"Next down", "Next drag"}));
}

TEST_F(PointerTest, WithoutAMainCameraNothingIsPressed) {
  box("Hat", {0, 0, 0}, {1, 1, 1});
  // The camera component stays and screen() still works through the stored pointer, so only the
  // tag decides here.
  camera->object().set_tag("Untagged");
  world.input().mouse_press(screen({0, 0, 0}));
  EXPECT_EQ(frame(), Trace{});
  EXPECT_EQ(world.pressed_object(), nullptr);
}

}  // namespace
