// Camera pan: bounds, the lock, press edges, depth and the beach's stage sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/audio/audio.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/time/pause.h"
#include "props/cam_move.h"

namespace ts {
namespace {

// Screen 1200 x 800 px over a view of 9.6 x 6.4 world units: 125 px per world unit.
constexpr float kPxPerUnit = 125.0f;
constexpr float kSlow = 1.0f / 60.0f;  // smoothing closes 30 % of the gap per frame
constexpr float kFast = 0.1f;          // smoothing lands on the target in one frame

void reset_locks() {
  CamEntranceMove::CamMove = false;
  CamClothMove::CamMove = false;
  CamBeachMove::CamMove = false;
  CamUnderWaterMove::CamMove = false;
}

template <class Pan>
struct PanScene {
  eng::World w;
  eng::Object* cam = nullptr;
  Pan* pan = nullptr;

  explicit PanScene(eng::Vec3 start = {0, 1, -10}) {
    reset_locks();
    w.begin_build();
    cam = &w.create("Camera");
    cam->set_tag("MainCamera");
    cam->set_local_position(start);
    cam->add<eng::Camera>();
    pan = &cam->add<Pan>();
    w.end_build();
    w.step(kSlow);  // start: the lock opens
  }

  void press(float px) { w.input().mouse_press({px, 400}); }
  void move(float px) { w.input().mouse_move({px, 400}); }
  void release() { w.input().mouse_release(); }
  // A whole swipe by `dx_px`, landing on the target, finger still down.
  void swipe(float dx_px) {
    press(600);
    w.step(kFast);
    move(600 + dx_px);
    w.step(kFast);
  }
  // Long swipes, one after another, as far as the pan goes (the pointer stays near the view).
  void swipe_far(bool leftwards) {
    for (int i = 0; i < 30; ++i) {
      press(leftwards ? 1200 : 0);
      w.step(kFast);
      move(leftwards ? -1200 : 2400);
      w.step(kFast);
      release();
      w.step(kFast);
    }
  }
  float x() const { return cam->position().x; }
};

template <class Pan>
void expect_bounds() {
  SCOPED_TRACE(std::string(Pan::kTypeName));
  {
    PanScene<Pan> s;
    s.swipe_far(true);  // the finger goes left: the camera goes right
    EXPECT_FLOAT_EQ(s.x(), Pan::kBounds.max_x);
  }
  {
    PanScene<Pan> s;
    s.swipe_far(false);
    EXPECT_FLOAT_EQ(s.x(), Pan::kBounds.min_x);
  }
  {
    PanScene<Pan> s;
    s.swipe(-125);  // one unit left: one unit right, well inside
    EXPECT_NEAR(s.x(), 1.0f, 1e-4f);
  }
}

TEST(CamPan, EveryMemberStopsAtItsBounds) {
  EXPECT_FLOAT_EQ(CamEntranceMove::kBounds.max_x, 3.9f);
  expect_bounds<CamEntranceMove>();
  expect_bounds<CamClothMove>();
  expect_bounds<CamBeachMove>();
  expect_bounds<CamUnderWaterMove>();
}

TEST(CamPan, StartOpensTheLockAndClearsThePress) {
  PanScene<CamEntranceMove> s;
  EXPECT_TRUE(CamEntranceMove::CamMove);
  EXPECT_FALSE(CamClothMove::CamMove);  // each area has its own lock
  EXPECT_FALSE(s.pan->press);
}

TEST(CamPan, TrailsTheFingerAndTargetsFromThePressStart) {
  PanScene<CamEntranceMove> s;
  s.press(600);
  s.w.step(kSlow);
  s.move(600 - 2 * kPxPerUnit);  // target x = 2
  s.w.step(kSlow);
  EXPECT_NEAR(s.x(), 2 * 0.3f, 1e-4f);
  s.w.step(kSlow);  // the same target again, not accumulated
  EXPECT_NEAR(s.x(), 0.6f + 1.4f * 0.3f, 1e-4f);
  for (int i = 0; i < 60; ++i) s.w.step(kSlow);
  EXPECT_NEAR(s.x(), 2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(s.cam->position().y, 1.0f);
}

TEST(CamPan, DepthIsForcedOnEveryPanningFrame) {
  PanScene<CamClothMove> s({0.5f, 0, -3});
  s.press(600);
  s.w.step(kFast);
  EXPECT_FLOAT_EQ(s.cam->position().z, -10.0f);  // the press frame pans too, by nothing
  EXPECT_NEAR(s.x(), 0.5f, 1e-5f);
}

TEST(CamPan, LockedWhileSomethingIsDraggedAndResumesFromThePressStart) {
  PanScene<CamEntranceMove> s;
  s.press(600);
  s.w.step(kFast);
  CamEntranceMove::CamMove = false;  // a drag handler took the press
  s.move(600 - kPxPerUnit);
  s.w.step(kFast);
  EXPECT_FLOAT_EQ(s.x(), 0.0f);
  EXPECT_TRUE(s.pan->press);
  CamEntranceMove::CamMove = true;  // the lock opens while the finger is still down
  s.w.step(kFast);
  EXPECT_NEAR(s.x(), 1.0f, 1e-4f);  // the whole movement since the press
  s.release();
  s.w.step(kFast);
  EXPECT_FALSE(s.pan->press);
  s.swipe(kPxPerUnit);  // the next press pans from where the camera is
  EXPECT_NEAR(s.x(), 0.0f, 1e-4f);
}

TEST(CamPan, PressAndReleaseInOneFrameLeaveTheCameraStill) {
  PanScene<CamUnderWaterMove> s({0.3f, 0, -7});
  s.press(600);
  s.move(100);
  s.release();
  s.w.step(kFast);
  EXPECT_FALSE(s.pan->press);
  EXPECT_EQ(s.cam->position(), eng::Vec3(0.3f, 0, -7));
  s.w.step(kFast);  // and nothing pans later
  EXPECT_EQ(s.cam->position(), eng::Vec3(0.3f, 0, -7));
}

TEST(CamPan, TouchesPanLikeTheMouse) {
  PanScene<CamEntranceMove> s;
  s.w.input().touch(3, eng::TouchPhase::Began, {600, 300});
  s.w.step(kFast);
  s.w.input().touch(3, eng::TouchPhase::Moved, {600 - kPxPerUnit, 300});
  s.w.step(kFast);
  EXPECT_NEAR(s.x(), 1.0f, 1e-4f);
  s.w.input().touch(3, eng::TouchPhase::Ended, {0, 300});
  s.w.step(kFast);
  EXPECT_NEAR(s.x(), 1.0f, 1e-4f);  // the release frame does not pan
  EXPECT_FALSE(s.pan->press);
}

TEST(CamPan, WithoutACameraNothingPans) {
  reset_locks();
  eng::World w;
  eng::Object& o = w.create("CameraRig");
  auto& pan = o.add<CamEntranceMove>();
  w.step(kFast);
  w.input().mouse_press({600, 400});
  w.step(kFast);
  w.input().mouse_move({0, 400});
  w.step(kFast);
  EXPECT_TRUE(pan.press);
  EXPECT_EQ(o.position(), eng::Vec3());
}

// ---- the beach's stage sounds ----------------------------------------------------------------

struct BeachStage : PanScene<CamBeachMove> {
  eng::AudioSource* bg;
  eng::AudioSource* guitar;
  eng::AudioSource* drum;
  eng::AudioSource* music;

  explicit BeachStage(float x0 = -50) : PanScene<CamBeachMove>({x0, 0, -10}) {
    w.audio().add_clip({"loop", 100, std::vector<float>(100, 0.0f)});
    bg = &sound("BGSound");
    guitar = &sound("GuitarSound");
    drum = &sound("DrumSound");
    music = &sound("MusicSound");
    w.audio().clear_events();
  }
  eng::AudioSource& sound(const char* name) {
    auto& s = w.create(name).add<eng::AudioSource>();
    s.clip = "loop";
    s.loop = true;
    return s;
  }
  // Pans to world x by a swipe from the current position.
  void pan_to(float x_target) {
    press(600);
    w.step(kFast);
    move(600 - (x_target - x()) * kPxPerUnit);
    w.step(kFast);
    release();
    w.step(kFast);
  }
  bool played(const std::string& e) {
    const auto& ev = w.audio().events();
    return std::find(ev.begin(), ev.end(), e) != ev.end();
  }
};

TEST(CamBeachStage, LeavingPausesTheStageAndComingBackResumesOnlyWhatWasPaused) {
  BeachStage s;
  s.bg->play();
  s.pan_to(-60);
  EXPECT_NEAR(s.x(), -60.0f, 1e-3f);
  EXPECT_FALSE(s.bg->is_playing());
  s.guitar->play();  // the stage plays guitar and music
  s.music->play();
  s.w.audio().clear_events();

  s.pan_to(-50);
  EXPECT_TRUE(s.bg->is_playing());
  EXPECT_FALSE(s.guitar->is_playing());
  EXPECT_FALSE(s.music->is_playing());
  EXPECT_TRUE(s.pan->GuiSound);
  EXPECT_FALSE(s.pan->DrumSound);
  EXPECT_TRUE(s.pan->Music_Sound);

  s.w.audio().clear_events();
  s.pan_to(-60);
  EXPECT_FALSE(s.bg->is_playing());
  EXPECT_TRUE(s.guitar->is_playing());
  EXPECT_TRUE(s.music->is_playing());
  EXPECT_FALSE(s.played("play DrumSound"));
  EXPECT_FALSE(s.pan->GuiSound || s.pan->DrumSound || s.pan->Music_Sound);
}

TEST(CamBeachStage, MinusFiftySixCountsAsOutsideTheStage) {
  for (float x0 : {-56.0f, -56.01f}) {
    SCOPED_TRACE(x0);
    BeachStage s(x0);
    s.guitar->play();
    s.press(600);  // the press frame pans by nothing, at exactly x0
    s.w.step(kFast);
    ASSERT_EQ(s.x(), x0);
    const bool stage = x0 < -56.0f;
    EXPECT_EQ(s.bg->is_playing(), !stage);
    EXPECT_EQ(s.guitar->is_playing(), stage);
    EXPECT_EQ(s.played("stop BGSound"), stage);
  }
}

TEST(CamBeachStage, AStillCameraChangesNoSound) {
  BeachStage s;
  s.w.step(kFast);
  s.w.step(kFast);
  EXPECT_TRUE(s.w.audio().events().empty());
  EXPECT_FALSE(s.bg->is_playing());
}

// A freezing panel takes the press: a swipe that began under it does not pan once it closes,
// and the next press pans again.
TEST(CamPan, APressTakenByAFreezingPanelNeverPans) {
  PanScene<CamEntranceMove> s;
  s.w.pause().add("Gate");
  s.press(600);
  s.w.step(kFast);
  s.move(475);
  s.w.step(kFast);
  s.w.pause().remove("Gate");
  s.w.step(kFast);
  EXPECT_FLOAT_EQ(s.x(), 0);
  s.release();
  s.w.step(kFast);

  s.swipe(-125);
  EXPECT_NEAR(s.x(), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace ts

namespace ts {
namespace {

// One pointer coordinate far off any screen (finite, but too big to subtract) or not a number
// leaves the camera where a pan can be, and the next swipe pans as usual.
TEST(CamPan, PointsFarOffTheScreenNeverMakeTheCameraNotANumber) {
  const float far_off[] = {3e38f, -3e38f, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()};
  for (float v : far_off) {
    PanScene<CamBeachMove> s;
    s.w.input().mouse_press({600, 400});
    s.w.step(kFast);
    s.w.input().mouse_move({v, v});
    s.w.step(kFast);
    s.w.input().touch(1, eng::TouchPhase::Began, {-v, v});
    s.w.step(kFast);
    s.release();
    s.w.input().touch(1, eng::TouchPhase::Ended, {v, -v});
    s.w.step(kFast);
    const eng::Vec3 p = s.cam->position();
    ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << v;
    EXPECT_GE(p.x, CamBeachMove::kBounds.min_x);
    EXPECT_LE(p.x, CamBeachMove::kBounds.max_x);
    const float before = s.x();
    s.swipe(-kPxPerUnit);
    EXPECT_NEAR(s.x(), std::min(before + 1.0f, CamBeachMove::kBounds.max_x), 1e-3f) << v;
  }
}

}  // namespace
}  // namespace ts
