// Where a press goes: a button just shown swallows it, and of two things just as near under the
// finger the one drawn in front takes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"

namespace eng {
namespace {

constexpr float kDt = 1.0f / 60.0f;

void frames(World& w, int n) {
  for (int i = 0; i < n; ++i) w.step(kDt);
}
void tap(World& w, Vec3 at) {
  w.input().mouse_press(at);
  frames(w, 1);
  w.input().mouse_release();
  frames(w, 1);
}

// Three screens with a button on the same spot; each button shows the next screen on release.
struct Screens {
  World w;
  std::vector<Object*> roots;

  Screens() {
    w.begin_build();
    for (int i = 0; i < 3; ++i) {
      Object& root = w.create("Screen" + std::to_string(i));
      Object& canvas = w.create("Canvas", &root);
      canvas.add<Canvas>();
      Object& b = w.create("Next", &canvas);
      b.set_local_position({500, 300, 0});
      b.add<UiRect>();
      auto& button = b.add<Button>();
      if (i < 2) button.on_click_code.push_back([this, i] {
        roots[i + 1]->set_active(true);
        roots[i]->set_active(false);
      });
      root.set_active(i == 0);
      roots.push_back(&root);
    }
    w.end_build();
  }
  int shown() const {
    for (int i = 0; i < 3; ++i)
      if (roots[i]->active_self()) return i;
    return -1;
  }
};

TEST(Press, OneTapIsOneScreenHoweverFastTheTaps) {
  const Vec3 spot{1100, 700, 0};
  for (int gap_frames : {1, 5, 9, 15}) {
    SCOPED_TRACE(gap_frames);
    Screens s;
    tap(s.w, spot);  // the first screen was there before the first frame: it answers at once
    ASSERT_EQ(s.shown(), 1);
    frames(s.w, gap_frames);
    tap(s.w, spot);
    EXPECT_EQ(s.shown(), 1) << "a tap right after the switch went through";
  }
  // Once the screen has settled, its button answers.
  Screens s;
  tap(s.w, spot);
  frames(s.w, 20);
  tap(s.w, spot);
  EXPECT_EQ(s.shown(), 2);
}

TEST(Press, AHeldPressThatBeganTooEarlyNeverClicks) {
  Screens s;
  const Vec3 spot{1100, 700, 0};
  tap(s.w, spot);
  s.w.input().mouse_press(spot);  // began before the screen settled, released long after
  frames(s.w, 60);
  s.w.input().mouse_release();
  frames(s.w, 1);
  EXPECT_EQ(s.shown(), 1);
}

// Two props of the same depth lying on one another.
struct Pile {
  World w;
  Object* first = nullptr;
  Object* second = nullptr;

  Pile(int first_order, int second_order) {
    w.sorting_layers().set({"Default", "Front"});
    w.begin_build();
    Object& cam = w.create("Camera");
    cam.set_tag("MainCamera");
    cam.set_local_position({0, 0, -10});
    cam.add<Camera>();
    first = &prop("Glass", first_order, {0.1f, 0, 0});
    second = &prop("Hat", second_order, {0, 0.1f, 0});
    w.end_build();
  }
  Object& prop(const char* name, int order, Vec3 at) {
    Object& p = w.create(name);
    p.set_local_position(at);
    p.add<SpriteRenderer>().sorting_order = order;
    auto& box = p.add<BoxCollider>();
    box.is_trigger = true;
    box.size = {1, 1, 2};
    return p;
  }
  Object* pressed_at(Vec3 world_at) {
    Vec3 s = w.main_camera()->world_to_screen(world_at);
    s.z = 0;
    w.input().mouse_press(s);
    frames(w, 1);
    Object* o = w.pressed_object();
    w.input().mouse_release();
    frames(w, 1);
    return o;
  }
};

TEST(Press, AmongPropsUnderTheFingerTheOneDrawnInFrontIsTaken) {
  struct Case {
    int first_order, second_order;
    bool second_taken;
  };
  for (const Case& c : {Case{5, 9, true}, Case{9, 5, false}, Case{5, 5, true}}) {
    SCOPED_TRACE(std::to_string(c.first_order) + " / " + std::to_string(c.second_order));
    Pile p(c.first_order, c.second_order);
    EXPECT_EQ(p.pressed_at({0.05f, 0.05f, 0}), c.second_taken ? p.second : p.first);
  }
  // A nearer box still wins over one drawn in front: depth gives the pointer's priorities.
  Pile p(1, 9);
  p.first->get<BoxCollider>()->size = {1, 1, 3};
  EXPECT_EQ(p.pressed_at({0.05f, 0.05f, 0}), p.first);
  // The front one's sorting layer counts before its order.
  Pile q(1, 9);
  q.first->get<SpriteRenderer>()->sorting_layer = "Front";
  EXPECT_EQ(q.pressed_at({0.05f, 0.05f, 0}), q.first);
}

}  // namespace
}  // namespace eng
