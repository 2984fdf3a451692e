// UI: button clicks reach the right components, elements map from the 1200 x 800 reference
// view to the viewport, and presses find the topmost button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/log/log.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"

namespace {

using eng::Button;
using eng::Canvas;
using eng::Object;
using eng::ScreenRect;
using eng::UiRect;
using eng::Vec3;
using eng::World;
using Got = std::vector<std::string>;

// The world builds the components itself, so NavA and NavB reach the fixture's record through this
// pointer. It is valid only between SetUp and TearDown; an operation run outside that span would
// dereference null.
Got* g_got = nullptr;

// Two game classes with an operation of the same name.
class NavA : public eng::Behaviour {
  ENG_COMPONENT(NavA)
 public:
  void BeachClick() { g_got->push_back("NavA.BeachClick"); }
  bool receive(std::string_view op, std::optional<int> arg) override {
    // The table ties operation names, sent as text, to member functions. A name missing here is
    // not taken by NavA, which the Hide listener of the first test relies on.
    static constexpr eng::Op<NavA> ops[] = {{"BeachClick", &NavA::BeachClick}};
    return eng::dispatch_op(*this, ops, op, arg);
  }
};
class NavB : public eng::Behaviour {
  ENG_COMPONENT(NavB)
 public:
  void BeachClick() { g_got->push_back("NavB.BeachClick"); }
  // Switches off the object this component sits on. In the test below that is the canvas above the
  // clicked button, so the button goes inactive in the middle of its own click. The entry is
  // pushed first, so the record shows when Hide ran.
  void Hide() {
    g_got->push_back("NavB.Hide");
    object().set_active(false);
  }
  bool receive(std::string_view op, std::optional<int> arg) override {
    static constexpr eng::Op<NavB> ops[] = {{"BeachClick", &NavB::BeachClick}, {"Hide", &NavB::Hide}};
    return eng::dispatch_op(*this, ops, op, arg);
  }
};

// Each test gets its own world and record. Members are destroyed in reverse order, so `got` goes
// before `world`: nothing that runs while the world is torn down may write to the record.
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override { g_got = &got; }
  void TearDown() override { g_got = nullptr; }

  Object& canvas(const std::string& name, int sort = 0) {
    Object& c = world.create(name);
    c.add<Canvas>().sort_order = sort;
    return c;
  }
  // A button element of w x h reference pixels centred at (x, y) under `parent`.
  Button& button(const std::string& name, Object& parent, float x, float y, float w = 200, float h = 100) {
    Object& o = world.create(name, &parent);
    o.set_local_position({x, y, 0});
    auto& r = o.add<UiRect>();
    r.width = w;
    r.height = h;
    auto& b = o.add<Button>();
    // The code listener marks the end of the list in `got`, as it is expected after the `on_click`
    // entries. `name` is captured by copy because the parameter is a reference that may be gone by
    // the time of a click.
    b.on_click_code.push_back([this, name] { got.push_back("click " + name); });
    return b;
  }
  // Gives the viewport point at the middle of an element: a button at (-300, 0) in a 1200 x 800
  // viewport gives (300, 400). A helper that returns a value cannot use ASSERT, so a missing
  // rectangle is recorded as a failure and the test goes on.
  Vec3 centre_of(const Object& o) {
    ScreenRect r{};
    EXPECT_TRUE(eng::ui_screen_rect(world, o, r));
    return {r.x + r.w / 2, r.y + r.h / 2, 0};
  }
  // Mouse and touch calls are followed by a frame before their effect is checked, since input is
  // handled during the step.
  void frame() { world.step(1.0f / 60.0f); }

  World world;
  Got got;
};

TEST_F(UiTest, ClickSendsEachListenerToTheNamedComponentClassOrToAll) {
  Object& ui = canvas("Btn_Canvas");
  Object& target = world.create("EntranceController");
  target.add<NavA>();
  target.add<NavB>();
  Button& b = button("BeachBtn", ui, 0, 0);
  // The class name picks the receiver. "NavB" reaches NavB alone although NavA was added first; an
  // empty name reaches both, in the order they were added. That makes three entries from the first
  // two listeners and none from the last two.
  b.on_click = {{target.ref(), "NavB", "BeachClick"},
                {target.ref(), "", "BeachClick"},
                {target.ref(), "NavA", "Hide"},  // NavA has no Hide
                {{}, "NavA", "BeachClick"}};     // a target that is gone is skipped
  b.click();
  EXPECT_EQ(got, (Got{"NavB.BeachClick", "NavA.BeachClick", "NavB.BeachClick", "click BeachBtn"}))
      << "listeners in order, then the code ones";
  // A listener that finds no taker is reported with the name of its target object, and the
  // listeners after it still run.
  EXPECT_EQ(world.log().count("message: Hide has no receiver (EntranceController)"), 1u);

  got.clear();
  // The two switches are tried one at a time: `interactable` is set back before the button is
  // disabled, so the second click is refused for being disabled and for nothing else.
  b.interactable = false;
  b.click();
  b.interactable = true;
  b.set_enabled(false);
  b.click();
  EXPECT_TRUE(got.empty()) << "a button that takes no clicks does nothing";
}

TEST_F(UiTest, AListenerThatHidesItsOwnButtonStillLetsTheOthersRun) {
  Object& ui = canvas("Btn_Canvas");
  ui.add<NavB>();
  Button& b = button("NoBtn", ui, 0, 0);
  // The first listener finds no taker, the second deactivates the canvas that holds the button,
  // and the third is sent to that now inactive object. All three are worked through, and the code
  // listener still follows.
  b.on_click = {{ui.ref(), "", "Nope"}, {ui.ref(), "NavB", "Hide"}, {ui.ref(), "NavB", "BeachClick"}};
  b.click();
  EXPECT_FALSE(ui.active_self());
  EXPECT_EQ(got, (Got{"NavB.Hide", "NavB.BeachClick", "click NoBtn"}));
  EXPECT_TRUE(world.log().contains("message: Nope has no receiver (Btn_Canvas)"));
}

TEST_F(UiTest, ScreenRectSumsPositionsAndScalesAndStretchesToTheViewport) {
  Object& ui = canvas("Canvas");
  ui.set_local_position({500, 500, 0});  // a canvas's own transform does not move its view
  ui.set_local_scale({3, 3, 1});
  Object& panel = world.create("Panel", &ui);
  panel.set_local_position({100, -100, 0});
  panel.set_local_scale({2, 0.5f, 1});
  Button& b = button("Btn", panel, 50, 40, 200, 100);
  // These factors cancel the panel's 2 and 0.5, so the size comes back to 200 x 100 while the
  // centre still shows the panel's scale. A rectangle that scaled only sizes or only positions
  // would fail one of the checks.
  b.object().set_local_scale({0.5f, 2, 1});

  struct Case {
    int w, h;
    ScreenRect want;
  };
  // Centre: (100 + 2 * 50, -100 + 0.5 * 40) = (200, -80); size (200 x 2 x 0.5, 100 x 0.5 x 2).
  const Case cases[] = {
      {1200, 800, {600 + 200 - 100, 400 - 80 - 50, 200, 100}},
      {600, 400, {300 + 100 - 50, 200 - 40 - 25, 100, 50}},
      {1800, 1200, {900 + 300 - 150, 600 - 120 - 75, 300, 150}},
  };
  // The same world is resized between cases, so the rectangle must follow the current viewport. At
  // 600 x 400 the factor is a half: x is 300 + 100 - 50 = 350 and y is 200 - 40 - 25 = 135.
  for (const Case& c : cases) {
    world.set_screen_size(c.w, c.h);
    ScreenRect r{};
    // Stops the test on failure, since comparing the fields of a rectangle that was not found
    // would mean nothing.
    ASSERT_TRUE(eng::ui_screen_rect(world, b.object(), r)) << c.w;
    EXPECT_FLOAT_EQ(r.x, c.want.x) << c.w;
    EXPECT_FLOAT_EQ(r.y, c.want.y) << c.w;
    EXPECT_FLOAT_EQ(r.w, c.want.w) << c.w;
    EXPECT_FLOAT_EQ(r.h, c.want.h) << c.w;
  }

  ScreenRect r{};
  Object& loose = world.create("NoCanvas");
  loose.add<UiRect>();
  EXPECT_FALSE(eng::ui_screen_rect(world, loose, r)) << "not under a canvas";
  EXPECT_FALSE(eng::ui_screen_rect(world, panel, r)) << "no UiRect";
  // The element is switched back on before its canvas is disabled, so each refusal has a single
  // cause.
  b.object().set_active(false);
  EXPECT_FALSE(eng::ui_screen_rect(world, b.object(), r)) << "inactive element";
  b.object().set_active(true);
  ui.get<Canvas>()->set_enabled(false);
  EXPECT_FALSE(eng::ui_screen_rect(world, b.object(), r)) << "disabled canvas";
}

TEST_F(UiTest, ButtonAtPicksTheTopmostInteractableButton) {
  Object& low = canvas("Low", 0);
  Object& high = canvas("High", 5);  // created later, drawn above by its sort order anyway
  Object& late = canvas("Late", 0);
  Button& a = button("A", low, 0, 0, 400, 400);
  Button& b = button("B", low, 100, 0, 400, 400);   // after A: above it
  Button& h = button("H", high, 300, 0, 200, 200);
  Button& l = button("L", late, -200, 150, 200, 200);  // over A's top left corner
  // With the viewport at its reference size, adding half of 1200 x 800 turns an offset from the
  // canvas centre into a viewport point.
  auto at = [&](float rx, float ry) {  // a reference-view point
    return eng::ui_button_at(world, {600 + rx, 400 + ry, 0});
  };
  // A spans -200 to 200 both ways and B spans -100 to 300 across, so x = -150 is on A alone. L
  // also reaches that x, but starts at y = 50, which is why the later check at y = 100 finds L.
  EXPECT_EQ(at(-150, 0), &a);
  EXPECT_EQ(at(0, 0), &b) << "overlap: the later one";
  // Both B, which ends at 300, and H, which starts at 200, hold this point.
  EXPECT_EQ(at(250, 0), &h) << "higher canvas sort order";
  EXPECT_EQ(at(-150, 100), &l) << "a later canvas of the same order";
  EXPECT_EQ(at(0, 350), nullptr);

  b.interactable = false;
  EXPECT_EQ(at(0, 0), &a) << "a button that takes no clicks lets the press through";
  b.interactable = true;
  high.get<Canvas>()->set_enabled(false);
  EXPECT_EQ(at(250, 0), &b) << "a disabled canvas shows and takes nothing";
  // H goes inactive before its canvas comes back, so the last check depends on the button's own
  // state and not on the canvas.
  h.object().set_active(false);
  high.get<Canvas>()->set_enabled(true);
  EXPECT_EQ(at(250, 0), &b);
}

// A panel slid out of view keeps its buttons beside the screen: a press there (a mouse held
// outside the window, a point of a script) is on no button of it, and on no picture either.
TEST_F(UiTest, NothingOffTheScreenTakesAPress) {
  Object& ui = canvas("Dialog", 5);
  // Its centre is at x = 600 + 1100 = 1700, so it spans 1630 to 1770, wholly past the right edge
  // at 1200.
  Button& out = button("Yes", ui, 1100, -50, 140, 140);  // a dialog's button slid off to the right
  // Centred on the edge itself, it spans 1100 to 1300: the point at 1150 must find it and the one
  // at 1250 must not.
  Button& edge = button("Edge", ui, 600, 0, 200, 100);   // half on the screen
  Object& shade = world.create("Shade", &ui);
  // The picture spans x from 1250 to 2450 and y from 650 to 750, so the point (1750, 700) lies
  // inside it though off the screen.
  shade.set_local_position({1250, 300, 0});
  auto& r = shade.add<UiRect>();
  r.width = 1200;
  r.height = 100;
  shade.add<eng::Image>();
  struct Case {
    Vec3 at;
    Button* want;
    bool covered;
  } cases[] = {
      {centre_of(out.object()), nullptr, false},
      {{1200 + 550, 400 + 300, 0}, nullptr, false},  // under the off-screen picture
      {{1150, 400, 0}, &edge, true},                 // the part on the screen
      {{1250, 400, 0}, nullptr, false},              // its part beyond the edge
      {{-1, 400, 0}, nullptr, false},
      {{600, 801, 0}, nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(eng::ui_button_at(world, c.at), c.want) << c.at.x << " " << c.at.y;
    EXPECT_EQ(eng::ui_covers(world, c.at), c.covered) << c.at.x << " " << c.at.y;
  }
  // The same rule is tried through the input path: press and release both fall on the hidden
  // button, which would be a click if it could be hit.
  world.input().mouse_press(centre_of(out.object()));
  frame();
  world.input().mouse_release();
  frame();
  EXPECT_TRUE(got.empty());
}

TEST_F(UiTest, PicturesCoverWhatLiesUnderThemUnlessTheyBelongToAButton) {
  Object& area = canvas("Btn_Canvas", 0);
  Button& nav = button("BackBtn", area, 0, 0);
  // A picture on top normally shields what is below, but this one is a child of the button, so a
  // press on it counts as a press on the button.
  Object& label = world.create("Label", &nav.object());  // the button's own picture, drawn above it
  label.add<UiRect>();
  label.add<eng::Image>();
  EXPECT_EQ(eng::ui_button_at(world, centre_of(nav.object())), &nav);

  Object& overlay = canvas("canvas3", 10);
  // With no position of its own the panel is centred, and at 1200 x 800 it covers the whole view,
  // the button included.
  Object& panel = world.create("LoadingPanel", &overlay);
  auto& pr = panel.add<UiRect>();
  pr.width = 1200;
  pr.height = 800;
  auto& img = panel.add<eng::Image>();
  EXPECT_EQ(eng::ui_button_at(world, centre_of(nav.object())), nullptr) << "the overlay shields it";
  EXPECT_TRUE(eng::ui_covers(world, centre_of(nav.object())));
  img.raycast_target = false;
  EXPECT_EQ(eng::ui_button_at(world, centre_of(nav.object())), &nav);
  // Restored so that the next check passes only because the overlay is hidden.
  img.raycast_target = true;
  overlay.set_active(false);
  EXPECT_EQ(eng::ui_button_at(world, centre_of(nav.object())), &nav);
  // The corner point is far from the button, which spans 500 to 700 by 350 to 450, so only the
  // overlay could have covered it.
  EXPECT_FALSE(eng::ui_covers(world, {5, 5, 0}));
}

TEST_F(UiTest, APressClicksOnReleaseOverTheSameButtonOnly) {
  Object& ui = canvas("Canvas");
  Button& a = button("A", ui, -300, 0);
  Button& b = button("B", ui, 300, 0);
  eng::Input& in = world.input();
  const Vec3 pa = centre_of(a.object());
  const Vec3 pb = centre_of(b.object());

  in.mouse_press(pa);
  frame();
  EXPECT_TRUE(got.empty()) << "nothing on the press";
  // Leaving the button while the press is held does not cancel it; what counts is where the press
  // began and where it ends.
  in.mouse_move(pb);
  frame();
  in.mouse_move(pa);
  frame();
  in.mouse_release();
  frame();
  EXPECT_EQ(got, Got{"click A"});

  got.clear();
  in.mouse_press(pa);
  frame();
  // The move and the release come in the same frame, so they must be taken in order: the release
  // happens over B, not where the pointer was at the last frame.
  in.mouse_move(pb);
  in.mouse_release();
  frame();
  in.mouse_press({600, 700, 0});  // on no button
  frame();
  in.mouse_move(pb);
  in.mouse_release();
  frame();
  EXPECT_TRUE(got.empty()) << "released over another button, or pressed beside one";

  in.touch(1, eng::TouchPhase::Began, pb);
  frame();
  in.touch(1, eng::TouchPhase::Ended, pb);
  frame();
  EXPECT_EQ(got, Got{"click B"}) << "a finger works the same";
}

}  // namespace

// A world object under a UI picture is not pressed: the picture takes the press.
class Pressed : public eng::Behaviour {
  ENG_COMPONENT(Pressed)
 public:
  int downs = 0;
  // Counts presses that get through to the object in the world.
  void pointer_down() override { ++downs; }
};

TEST_F(UiTest, CoveringPicturesKeepPressesFromTheWorldBehind) {
  Object& cam = world.create("Cam");
  cam.set_tag("MainCamera");
  cam.set_local_position({0, 0, -10});
  cam.add<eng::Camera>();
  Object& prop = world.create("Prop");
  prop.add<eng::BoxCollider>();
  auto& pressed = prop.add<Pressed>();
  Object& ui = canvas("Overlay");
  Object& panel = world.create("Panel", &ui);
  auto& r = panel.add<UiRect>();
  r.width = 1200;
  r.height = 800;
  panel.add<eng::Image>();

  // Projecting the prop's own position gives a point that is on it whatever the camera's view, and
  // the full-size picture covers that point too.
  const Vec3 at = cam.get<eng::Camera>()->world_to_screen({0, 0, 0});
  auto tap = [&] {
    world.input().mouse_press(at);
    frame();
    world.input().mouse_release();
    frame();
  };
  tap();
  EXPECT_EQ(pressed.downs, 0);
  // The second tap is the control: the same point reaches the prop once the canvas is off, so the
  // zero before it came from the picture and not from a miss.
  ui.get<Canvas>()->set_enabled(false);
  tap();
  EXPECT_EQ(pressed.downs, 1);
}

TEST_F(UiTest, ACanvasDrawnThroughAHiddenCameraTakesNoPresses) {
  Object& cam = world.create("MenuCam");
  auto& camera = cam.add<eng::Camera>();
  Object& ui = canvas("Icons");
  ui.get<Canvas>()->render_camera = camera.ref<eng::Camera>();
  Button& b = button("Icon", ui, 0, 0);
  // Taken while the camera is still on, so that one and the same point is asked about before and
  // after it is hidden.
  const Vec3 at = centre_of(b.object());
  EXPECT_EQ(eng::ui_button_at(world, at), &b);
  cam.set_active(false);
  EXPECT_EQ(eng::ui_button_at(world, at), nullptr);
}
