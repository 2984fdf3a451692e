// The tap button: which presses it takes, the messages it sends by name, its feedback while
// the finger is on it, and what it adds to its object.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "platform/time/pause.h"
#include "props/tap_button.h"
#include "tests/game/statics.h"

namespace ts {
namespace {

// Timings below are counted in these frames: 3 frames make the 0.05 s of growth, 18 make the 0.3 s
// for which the pressed picture shows.
constexpr float kFrame = 1.0f / 60.0f;

// Records the messages it takes.
class Target : public eng::Behaviour {
  ENG_COMPONENT(Target)
 public:
  std::vector<std::string> got;
  // False for an unknown name tells the sender that nobody took the message, which is what the
  // "has no receiver" log line in a later test rests on. A number is written into the record, so
  // an argument of 3 gives "Down(3)" and no argument gives plain "Down".
  bool receive(std::string_view op, std::optional<int> arg) override {
    if (op != "Down" && op != "Up") return false;
    got.push_back(std::string(op) + (arg ? "(" + std::to_string(*arg) + ")" : ""));
    return true;
  }
};

// Each input helper sets the pointer first and then runs frames, because the button reacts only
// when the world steps. The messages end up in `target`, and got() turns them into one string to
// compare. The three pointers belong to objects of `w` and are good only while those live.
struct TapWorld {
  eng::World w;
  eng::Object* button = nullptr;
  TapButton* tap = nullptr;
  Target* target = nullptr;

  // A camera at z -10 looking at a 1 x 1 button at (1, 0) and a target object.
  explicit TapWorld(bool with_collider = true) {
    // Comes before the button exists, with the camera locks as a started pan leaves them, so no
    // flag left by an earlier test decides whether a press counts.
    test::reset_game_statics(true);
    eng::Object& cam = w.create("Camera");
    cam.set_tag("MainCamera");
    cam.set_local_position({0, 0, -10});
    cam.add<eng::Camera>();
    button = &w.create("Button");
    button->set_local_position({1, 0, 0});
    button->set_local_scale({2, 2, 1});
    // The scale of 2 doubles the box to 1 x 1 in the world: it spans x 0.5 to 1.5, so kOn hits its
    // middle and kOff at x 3 misses it, even when the button has grown by a tenth.
    if (with_collider) button->add<eng::BoxCollider>().size = {0.5f, 0.5f, 0.2f};
    tap = &button->add<TapButton>();
    tap->TouchDown = "Down";
    tap->TouchUp = "Up";
    eng::Object& t = w.create("Target");
    target = &t.add<Target>();
    tap->targetObject = t.ref();
    // One frame before the test acts, so the button has been set up when the first press comes.
    step();
  }
  // Puts the flags back to their plain start values, with the camera locks no longer open, for
  // whatever test runs next in this process.
  ~TapWorld() { test::reset_game_statics(); }

  eng::Vec3 screen(eng::Vec3 p) {
    eng::Vec3 s = w.main_camera()->world_to_screen(p);
    // Pointer positions lie on the screen plane, so the depth is dropped.
    s.z = 0;
    return s;
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) w.step(kFrame);
  }
  void press(eng::Vec3 p) {
    w.input().mouse_press(screen(p));
    step();
  }
  void move(eng::Vec3 p) {
    w.input().mouse_move(screen(p));
    // Ten frames, about 0.17 s, outlast the 0.05 s scale change, so the size has settled when
    // move() returns.
    step(10);
  }
  void release() {
    w.input().mouse_release();
    step();
  }
  // Joins the messages in order of arrival with single spaces, as in "Down Up"; an empty string
  // means that none came.
  std::string got() const {
    std::string s;
    for (const auto& g : target->got) s += (s.empty() ? "" : " ") + g;
    return s;
  }
};

constexpr eng::Vec3 kOn{1, 0, 0};
constexpr eng::Vec3 kOff{3, 0, 0};

TEST(TapButton, PressesAndTheMessagesTheySend) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing and get their world
    // as the argument. The commas inside them run the steps strictly from left to right.
    void (*play)(TapWorld&);
    const char* messages;
  };
  const Case cases[] = {
      {"press and release on it", [](TapWorld& t) { t.press(kOn), t.step(5), t.release(); }, "Down Up"},
      {"press on it, release elsewhere", [](TapWorld& t) { t.press(kOn), t.move(kOff), t.release(); }, "Down"},
      {"slide off and back on", [](TapWorld& t) { t.press(kOn), t.move(kOff), t.move(kOn), t.release(); }, "Down Up"},
      {"press elsewhere, slide on", [](TapWorld& t) { t.press(kOff), t.move(kOn), t.release(); }, ""},
      {"another collider in front",
       [](TapWorld& t) {
         eng::Object& cover = t.w.create("Cover");
         // Between the camera at z -10 and the button at z 0: the cover's front face is at -0.6,
         // the button's at -0.1, so the cover is hit first.
         cover.set_local_position({1, 0, -0.5f});
         cover.add<eng::BoxCollider>().size = {3, 3, 0.2f};
         t.press(kOn), t.release();
       },
       ""},
      {"a collider behind does not count",
       [](TapWorld& t) {
         eng::Object& back = t.w.create("Back");
         // The front face is at z 1.9, farther from the camera than the button, so the button is
         // still the first hit.
         back.set_local_position({1, 0, 2});
         back.add<eng::BoxCollider>().size = {3, 3, 0.2f};
         t.press(kOn), t.release();
       },
       "Down Up"},
      {"pressed while disabled",
       [](TapWorld& t) {
         t.tap->set_enabled(false);
         t.press(kOn), t.release();
       },
       ""},
      {"disabled during the press still finishes it",
       [](TapWorld& t) {
         t.press(kOn);
         t.tap->set_enabled(false);
         // The release comes with the component already disabled and must still send "Up". The
         // second press, after the button has gone idle, must send nothing, hence one "Down Up"
         // and not two.
         t.step(3), t.release();
         t.step(30);
         t.press(kOn), t.release();
       },
       "Down Up"},
      {"pressed while the game is frozen",
       [](TapWorld& t) {
         t.w.pause().add("Prompt");
         t.press(kOn), t.release();
         // The freeze ends before the closing wait, so a press that had merely been held back
         // would show up in the messages.
         t.w.pause().remove("Prompt");
       },
       ""},
      {"with ObjectNumber 3",
       [](TapWorld& t) {
         // The number goes out as the argument of both messages; the cases that leave it alone
         // expect none.
         t.tap->ObjectNumber = 3;
         t.press(kOn), t.release();
       },
       "Down(3) Up(3)"},
      {"only TouchUp named",
       [](TapWorld& t) {
         // A message without a name is skipped, and the release still sends its own.
         t.tap->TouchDown.clear();
         t.press(kOn), t.release();
       },
       "Up"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world per case, so no press, cover or disabled button carries over into the next one.
    TapWorld t;
    c.play(t);
    // Half a second covers the growth, the shrinking and the 0.3 s pressed picture. Several cases
    // release one frame after the press, so their messages may still be due here.
    t.step(30);
    EXPECT_EQ(t.got(), c.messages);
    EXPECT_FALSE(t.tap->buttonDown) << "idle again";
    // Compared exactly: a small rest left by each tap would add up over many taps.
    EXPECT_EQ(t.button->local_scale(), eng::Vec3(2, 2, 1)) << "back to its own scale";
  }
}

TEST(TapButton, GrowsByATenthOverItsScaleTimeInRealTimeAndShrinksBack) {
  TapWorld t;
  t.w.input().mouse_press(t.screen(kOn));
  t.step();
  t.w.pause().add("Prompt");  // the game frozen mid-press: the feedback runs on real time
  EXPECT_TRUE(t.tap->buttonDown);
  t.step(1);  // 2 frames of 1/60 s into 0.05 s
  const float mid = t.button->local_scale().x;
  EXPECT_GT(mid, 2.0f);
  EXPECT_LT(mid, 2.2f);
  EXPECT_EQ(t.got(), "") << "the message waits for the growth";
  // Five frames since the press, about 0.083 s, so the growth is over and its message is out,
  // although the game is still frozen.
  t.step(3);
  EXPECT_NEAR(t.button->local_scale().x, 2.2f, 1e-5);
  EXPECT_NEAR(t.button->local_scale().y, 2.2f, 1e-5);
  EXPECT_EQ(t.got(), "Down");
  t.move(kOff);
  EXPECT_NEAR(t.button->local_scale().x, 2.0f, 1e-5) << "slid off: back to its size";
  EXPECT_FALSE(t.tap->counts_as_pressed());
  t.move(kOn);
  EXPECT_NEAR(t.button->local_scale().x, 2.2f, 1e-5) << "slid back on";
  t.release();
  // With the frame inside release() this is about 0.083 s: enough to shrink back and send "Up",
  // too short for the 0.3 s of the pressed picture. The 20 frames further down take it past that.
  t.step(4);
  EXPECT_NEAR(t.button->local_scale().x, 2.0f, 1e-5);
  EXPECT_EQ(t.got(), "Down Up");
  EXPECT_TRUE(t.tap->buttonDown) << "the pressed picture shows for 0.3 s";
  t.step(20);
  EXPECT_FALSE(t.tap->buttonDown);
}

TEST(TapButton, OneFingerPerButton) {
  TapWorld t;
  eng::Input& in = t.w.input();
  // Finger 1 owns the press from here on. Finger 2 begins and ends on the button meanwhile, and
  // must neither send a second "Down" nor finish the press of finger 1.
  in.touch(1, eng::TouchPhase::Began, t.screen(kOn));
  t.step(5);
  in.touch(2, eng::TouchPhase::Began, t.screen(kOn));  // a second finger on the same button
  t.step(5);
  in.touch(2, eng::TouchPhase::Ended, t.screen(kOn));
  t.step(5);
  EXPECT_EQ(t.got(), "Down") << "the second finger starts and ends nothing";
  EXPECT_TRUE(t.tap->buttonDown);
  // Finger 2 has already ended, so only the owner's position can change whether the button counts
  // as pressed.
  in.touch(1, eng::TouchPhase::Moved, t.screen(kOff));
  t.step(5);
  EXPECT_FALSE(t.tap->counts_as_pressed()) << "follows its own finger";
  in.touch(1, eng::TouchPhase::Moved, t.screen(kOn));
  t.step(5);
  in.touch(1, eng::TouchPhase::Ended, t.screen(kOn));
  t.step(30);
  EXPECT_EQ(t.got(), "Down Up");
}

TEST(TapButton, PicturesAndSoundsOfAPressAndATap) {
  TapWorld t;
  const auto pic = [](const char* n) { return eng::Picture::make_shape(n, {}, 1, 1); };
  auto& sprite = t.button->add<eng::SpriteRenderer>();
  sprite.sprite = pic("Idle");
  auto& b = *t.button->get<TapButton>();
  // A fresh button, so that its start sees the sprite.
  t.w.destroy(b);
  // The frame lets the old component go before the new one is added. After this `t.tap` refers to
  // the destroyed button, so the test works with `tap`.
  t.step();
  TapButton& tap = t.button->add<TapButton>();
  // The names are looked up in this list and kept as indices: "Up" is 0, "Down" is 1 and "Done" is
  // 2. The list is deliberately in another order than the fields below, so mixed-up ids would
  // show.
  tap.pictures = {pic("Up"), pic("Down"), pic("Done")};
  tap.buttonDownSprite = "Down";
  tap.buttonUpSprite = "Up";
  tap.buttonPressedSprite = "Done";
  tap.buttonDownSound = "press";
  tap.buttonUpSound = "off";
  tap.buttonPressedSound = "tap";
  t.step();
  EXPECT_EQ(tap.buttonDownSpriteId, 1);
  EXPECT_EQ(tap.buttonUpSpriteId, 0);
  EXPECT_EQ(tap.buttonPressedSpriteId, 2);
  ASSERT_NE(t.button->get<eng::AudioSource>(), nullptr) << "a source for its sounds";
  EXPECT_FALSE(t.button->get<eng::AudioSource>()->play_on_awake);

  t.press(kOn);
  t.step(4);
  EXPECT_EQ(sprite.sprite->name, "Down");
  t.move(kOff);
  EXPECT_EQ(sprite.sprite->name, "Up");
  t.move(kOn);
  t.release();
  t.step(4);
  EXPECT_EQ(sprite.sprite->name, "Done");
  t.step(20);
  // The idle picture after a tap is the one named by buttonUpSprite, not the "Idle" the sprite
  // started with.
  EXPECT_EQ(sprite.sprite->name, "Up");
  const auto& ev = t.w.audio().events();
  // Sliding back on plays the press sound again, and a release on the button plays the tap sound
  // in place of the off sound.
  const std::vector<std::string> want = {"oneshot Button press", "oneshot Button off", "oneshot Button press",
                                         "oneshot Button tap"};
  EXPECT_EQ(ev, want);
}

TEST(TapButton, WithoutTargetOrColliderOrKnownMessage) {
  {
    SCOPED_TRACE("no target: the feedback alone");
    TapWorld t;
    // The Target object still exists and would record a message, so an empty record proves that
    // none was sent.
    t.tap->targetObject = nullptr;
    t.press(kOn);
    t.step(4);
    EXPECT_NEAR(t.button->local_scale().x, 2.2f, 1e-5);
    t.release();
    t.step(30);
    EXPECT_EQ(t.got(), "");
    EXPECT_FALSE(t.tap->buttonDown);
  }
  {
    SCOPED_TRACE("no collider: one of depth 0.2 is added, no audio source without sounds");
    TapWorld t(false);
    const eng::BoxCollider* box = t.button->get<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->size.z, kTapBoxDepth);
    EXPECT_EQ(t.button->get<eng::AudioSource>(), nullptr);
    // The added box must also be hit by a real press, not just be there.
    t.press(kOn), t.release();
    t.step(30);
    EXPECT_EQ(t.got(), "Down Up");
  }
  {
    SCOPED_TRACE("a message nobody takes: one log line, however many taps");
    TapWorld t;
    // Target refuses this name, so each of the three taps fails to deliver its second message
    // while "Down" still arrives every time.
    t.tap->TouchUp = "NoSuchOp";
    for (int i = 0; i < 3; ++i) t.press(kOn), t.release(), t.step(30);
    EXPECT_EQ(t.w.log().count("message: NoSuchOp has no receiver (Target)"), 1u);
    EXPECT_EQ(t.got(), "Down Down Down");
  }
}

TEST(TapButton, HiddenMidPressComesBackAtItsOwnSize) {
  TapWorld t;
  eng::Object& area = t.w.create("Area");
  // The button is hidden through a parent, so its own active flag stays set while it is out of
  // play.
  t.button->set_parent(&area);
  t.press(kOn);
  t.step(4);
  EXPECT_NEAR(t.button->local_scale().x, 2.2f, 1e-5);
  area.set_active(false);
  // The finger lifts while the button is hidden, so that press never sends its "Up". The final
  // record therefore has two "Down" and one "Up", the latter from the second press.
  t.w.input().mouse_release();
  t.step(5);
  area.set_active(true);
  t.step();
  EXPECT_EQ(t.button->local_scale(), eng::Vec3(2, 2, 1));
  EXPECT_FALSE(t.tap->buttonDown);
  t.press(kOn);
  t.step(4);
  EXPECT_NEAR(t.button->local_scale().x, 2.2f, 1e-5) << "grows from its own size, not the grown one";
  t.release();
  t.step(30);
  EXPECT_EQ(t.got(), "Down Down Up");
}

}  // namespace
}  // namespace ts
