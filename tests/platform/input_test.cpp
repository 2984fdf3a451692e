// Input edges, touches, the back key and the camera's screen/world mapping.
#include <gtest/gtest.h>

#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"

namespace {

using eng::Input;
using eng::TouchPhase;
using eng::Vec3;

TEST(InputTest, MouseEdgesLastOneFrame) {
  Input in;
  in.mouse_press({10, 20});
  EXPECT_TRUE(in.mouse_button_down(0));
  EXPECT_TRUE(in.mouse_button(0));
  EXPECT_FALSE(in.mouse_button(1));
  // `end_frame` clears the down and up edges but leaves the held state, so it must come after the
  // frame's readers.
  in.end_frame();
  EXPECT_FALSE(in.mouse_button_down(0));
  EXPECT_TRUE(in.mouse_button(0));
  in.mouse_move({30, 40});
  EXPECT_EQ(in.pointer_position(), Vec3(30, 40, 0));
  in.mouse_release();
  EXPECT_TRUE(in.mouse_button_up(0));
  EXPECT_FALSE(in.mouse_button(0));
  in.end_frame();
  EXPECT_FALSE(in.mouse_button_up(0));
}

// A quick tap can begin and end before any frame reads it. Both edges have to survive, although
// the button is no longer held.
TEST(InputTest, PressAndReleaseInOneFrameShowBothEdges) {
  Input in;
  in.mouse_press({1, 1});
  in.mouse_release();
  EXPECT_TRUE(in.pointer_went_down());
  EXPECT_TRUE(in.pointer_went_up());
  EXPECT_FALSE(in.pointer_held());
}

TEST(InputTest, TouchesHavePhasesAndTheFirstIsThePointer) {
  Input in;
  in.touch(7, TouchPhase::Began, {5, 5});
  ASSERT_EQ(in.touch_count(), 1);
  EXPECT_EQ(in.touch_at(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.pointer_went_down());
  in.end_frame();
  EXPECT_EQ(in.touch_at(0).phase, TouchPhase::Stationary);
  // Touch 7 stays the pointer while touch 9 joins, so the position follows 7 and not the newest
  // touch.
  in.touch(7, TouchPhase::Moved, {8, 5});
  in.touch(9, TouchPhase::Began, {100, 100});
  EXPECT_EQ(in.touch_count(), 2);
  EXPECT_EQ(in.pointer_position(), Vec3(8, 5, 0));
  in.end_frame();
  // An ended touch stays listed for the rest of its frame, which lets the up edge be read;
  // `end_frame` then removes it.
  in.touch(7, TouchPhase::Ended, {8, 5});
  EXPECT_TRUE(in.pointer_went_up());
  in.end_frame();
  EXPECT_EQ(in.touch_count(), 1) << "ended touches leave the list";
  in.touch(42, TouchPhase::Moved, {0, 0});
  EXPECT_EQ(in.touch_count(), 1) << "a touch that never began is ignored";
}

TEST(InputTest, MultiTouchSwitchOffKeepsOneTouch) {
  Input in;
  in.set_multi_touch_enabled(false);
  in.touch(1, TouchPhase::Began, {0, 0});
  in.touch(2, TouchPhase::Began, {1, 1});
  EXPECT_EQ(in.touch_count(), 1);
}

TEST(InputTest, BackKeyAndCursor) {
  Input in;
  in.key_press(eng::Key::Back);
  EXPECT_TRUE(in.key_down(eng::Key::Back));
  EXPECT_TRUE(in.key(eng::Key::Back));
  in.end_frame();
  EXPECT_FALSE(in.key_down(eng::Key::Back));
  EXPECT_TRUE(in.key(eng::Key::Back));
  in.key_release(eng::Key::Back);
  EXPECT_TRUE(in.key_up(eng::Key::Back));
  in.set_cursor_visible(false);
  EXPECT_FALSE(in.cursor_visible());
}

TEST(CameraTest, ScreenAndWorldMapBothWaysAndTheMainCameraIsTheFirstActiveTagged) {
  eng::World w;
  w.set_screen_size(1200, 800);
  eng::Object& a = w.create("CamA");
  a.set_tag("MainCamera");
  a.set_local_position({10, 2, -10});
  auto& cam = a.add<eng::Camera>();
  // The size is half the visible height: 4 units up and down, and 4 * 1.5 = 6 to each side. On a
  // 1200 x 800 screen that is 100 pixels a unit, with (0, 0) at the lower left.
  cam.orthographic_size = 4;
  cam.aspect = 1.5f;

  EXPECT_EQ(w.main_camera(), &cam);
  const Vec3 centre = cam.screen_to_world({600, 400, 0});
  EXPECT_FLOAT_EQ(centre.x, 10);
  EXPECT_FLOAT_EQ(centre.y, 2);
  EXPECT_FLOAT_EQ(centre.z, -10) << "depth 0 is the camera's own plane";
  const Vec3 corner = cam.screen_to_world({0, 0, 0});
  EXPECT_FLOAT_EQ(corner.x, 10 - 6);
  EXPECT_FLOAT_EQ(corner.y, 2 - 4);
  // 3 units right and 1 up from the camera at (10, 2) give 600 + 300 = 900 and 400 + 100 = 500.
  const Vec3 back = cam.world_to_screen({13, 3, 0});
  EXPECT_FLOAT_EQ(back.x, 900);
  EXPECT_FLOAT_EQ(back.y, 500);

  eng::Object& b = w.create("CamB");
  b.set_tag("MainCamera");
  auto& cam_b = b.add<eng::Camera>();
  EXPECT_EQ(w.main_camera(), &cam) << "first in creation order";
  // Switching off the first camera passes the role to the next tagged one; once that loses its tag
  // too, the answer is null.
  a.set_active(false);
  EXPECT_EQ(w.main_camera(), &cam_b);
  b.set_tag("Untagged");
  EXPECT_EQ(w.main_camera(), nullptr);
}

}  // namespace
