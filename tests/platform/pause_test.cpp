// The pause arbiter: overlapping freezes end exactly when the last reason goes; while frozen
// only UI buttons take presses and nothing is carried; panels on real time still move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/time/pause.h"
#include "platform/tween/tween.h"

namespace {

using eng::Object;
using eng::Vec3;

struct Step {
  enum { Add, Remove } op;
  const char* reason;
  bool frozen_after;
};

struct Sequence {
  const char* name;
  std::vector<Step> steps;
};

TEST(PauseArbiter, OverlappingReasonsUnfreezeOnlyWithTheLast) {
  const Sequence cases[] = {
      {"prompt, gate, the prompt's button, the gate closes",
       {{Step::Add, "RateUs", true}, {Step::Add, "Gate", true}, {Step::Remove, "RateUs", true},
        {Step::Remove, "Gate", false}}},
      {"the inner panel closes first",
       {{Step::Add, "RateUs", true}, {Step::Add, "Gate", true}, {Step::Remove, "Gate", true},
        {Step::Remove, "RateUs", false}}},
      {"a panel opened twice closes once",
       {{Step::Add, "Picture", true}, {Step::Add, "Picture", true}, {Step::Remove, "Picture", false}}},
      {"closing what never opened",
       {{Step::Remove, "Gate", false}, {Step::Add, "Ad", true}, {Step::Remove, "Gate", true},
        {Step::Remove, "Ad", false}}},
      {"frozen again after a thaw",
       {{Step::Add, "Ad", true}, {Step::Remove, "Ad", false}, {Step::Add, "RateUs", true}}},
  };
  for (const Sequence& c : cases) {
    eng::World w;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      if (s.op == Step::Add) {
        w.pause().add(s.reason);
      } else {
        w.pause().remove(s.reason);
      }
      const std::string where = std::string(c.name) + ", step " + std::to_string(i + 1);
      EXPECT_EQ(w.pause().frozen(), s.frozen_after) << where;
      EXPECT_EQ(w.clock().time_scale(), s.frozen_after ? 0.0f : 1.0f) << where;
      EXPECT_EQ(w.audio().paused(), s.frozen_after) << where;
    }
  }
}

// The window's focus holds the audio alone: a panel closing while the window is away keeps it
// quiet, and coming back during a freeze does not wake it.
TEST(PauseArbiter, AFocusHoldAndAFreezeEachKeepTheAudioPaused) {
  eng::World w;
  eng::PauseArbiter& p = w.pause();
  p.hold_audio(true);
  EXPECT_TRUE(w.audio().paused());
  EXPECT_EQ(w.clock().time_scale(), 1.0f);  // out of focus, time still runs
  p.add("Gate");
  p.remove("Gate");  // the panel closes while the window is away
  EXPECT_TRUE(w.audio().paused());
  EXPECT_EQ(w.clock().time_scale(), 1.0f);
  p.add("RateUs");
  p.hold_audio(false);  // back in focus under a freeze
  EXPECT_TRUE(w.audio().paused());
  p.remove("RateUs");
  EXPECT_FALSE(w.audio().paused());
}

class Grab : public eng::Behaviour {
  ENG_COMPONENT(Grab)
 public:
  std::vector<std::string> got;
  void pointer_down() override { got.push_back("down"); }
  void pointer_drag() override { got.push_back("drag"); }
  void pointer_up() override { got.push_back("up"); }
};

struct FrozenScene {
  eng::World w;
  eng::Camera* cam = nullptr;
  Grab* prop = nullptr;
  eng::Button* button = nullptr;
  int clicks = 0;

  FrozenScene() {
    Object& cam_obj = w.create("Main Camera");
    cam_obj.set_tag("MainCamera");
    cam_obj.set_local_position({0, 0, -10});
    cam = &cam_obj.add<eng::Camera>();
    Object& p = w.create("Hat");
    p.add<eng::BoxCollider>().size = {1, 1, 1};
    prop = &p.add<Grab>();
    // A small panel button in the top right corner, away from the prop.
    Object& canvas = w.create("Gate");
    canvas.add<eng::Canvas>();
    Object& b = w.create("OkBtn", &canvas);
    b.set_local_position({500, 300, 0});
    auto& r = b.add<eng::UiRect>();
    r.width = r.height = 100;
    button = &b.add<eng::Button>();
    button->on_click_code.push_back([this] { ++clicks; });
  }
  Vec3 at_prop() const { return cam->world_to_screen({0, 0, 0}); }
  Vec3 at_button() const {
    eng::ScreenRect r{};
    eng::ui_screen_rect(w, button->object(), r);
    return {r.x + r.w / 2, r.y + r.h / 2, 0};
  }
  void frame() { w.step(1.0f / 60); }
};

TEST(PauseArbiter, WhileFrozenOnlyButtonsTakePressesAndNothingIsCarried) {
  FrozenScene s;
  eng::Input& in = s.w.input();
  s.w.pause().add("Gate");
  in.mouse_press(s.at_prop());
  s.frame();
  in.mouse_release();
  s.frame();
  EXPECT_TRUE(s.prop->got.empty()) << "a press behind the panel reached the prop";

  in.mouse_press(s.at_button());
  s.frame();
  in.mouse_release();
  s.frame();
  EXPECT_EQ(s.clicks, 1);

  // Held before the freeze: no drags while frozen, but the release still comes.
  s.w.pause().remove("Gate");
  in.mouse_press(s.at_prop());
  s.frame();
  s.w.pause().add("Gate");
  s.prop->got.clear();
  s.frame();
  in.mouse_release();
  s.frame();
  EXPECT_EQ(s.prop->got, (std::vector<std::string>{"up"}));
}

TEST(PauseArbiter, GameTimeStandsStillWhileRealTimePanelsMove) {
  eng::World w;
  Object& world_thing = w.create("Boat");
  Object& panel = w.create("GatePanel");
  w.tweens().local_move_x(world_thing, 10, 1);
  w.tweens().local_move_x(panel, 10, 1).real_time();
  w.pause().add("Gate");
  for (int i = 0; i < 30; ++i) w.step(1.0f / 60);
  EXPECT_FLOAT_EQ(world_thing.local_position().x, 0);
  EXPECT_GT(panel.local_position().x, 0);
  EXPECT_FLOAT_EQ(static_cast<float>(w.clock().time()), 0);
}

}  // namespace
