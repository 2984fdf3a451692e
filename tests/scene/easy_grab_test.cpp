// Easy to grab in the real scene: a small prop is taken a little way off its picture, and the
// open roster's characters take their presses even where a prop lies behind the card.
#include <gtest/gtest.h>

#include "platform/input/press_area.h"
#include "platform/physics/physics.h"
#include "tests/scene/game_fixture.h"

namespace ts::test {
namespace {

constexpr float kPixel = 6.4f / 800;  // world units per pixel of the default view

TEST(EasyGrab, ASmallPropIsTakenJustOffItsPicture) {
  Game g;
  g.play_to_entrance();
  eng::Object& mala = g.obj("Mala");
  const eng::Aabb box = mala.get<eng::BoxCollider>()->world_bounds();
  ASSERT_LT((box.max.x - box.min.x) / kPixel, 60) << "a prop smaller than the least press size";
  const eng::Vec3 start = mala.position();
  // 5 px right of its collider, where no collider lies.
  const eng::Vec3 off{box.max.x + 5 * kPixel, start.y, 0};
  g.press(off);
  EXPECT_EQ(g.w.pressed_object(), &mala);
  g.move(off + eng::Vec3{0, 1, 0});
  EXPECT_GT(mala.position().y, start.y + 0.5f) << "it follows the finger";
  g.release();
  g.run(1);
}

TEST(EasyGrab, TheOpenRostersCharacterBeatsAPropBehindTheCard) {
  Game g;
  g.play_to_entrance();
  g.open_roster();
  eng::Object& mia = g.obj("Mia");
  eng::Object& ball = g.obj("Ball");
  const eng::Vec3 body = mia.get<eng::BoxCollider>()->world_bounds().min + eng::Vec3{0.45f, 1.2f, 0};
  // The ball rolled behind the card, right behind Mia's body; its box is nearer the camera.
  ball.set_position({body.x, body.y, ball.position().z});
  g.run(0.1f);
  g.press(body);
  EXPECT_EQ(g.w.pressed_object(), &mia);
  g.move(body + eng::Vec3{1, 1.5f, 0});
  EXPECT_NEAR(ball.position().x, body.x, 1e-4f) << "the ball stays behind the card";
  g.release();
  g.run(0.6f);
}

// Let go in the bay, a beach character swims with its head and shoulders out of the water at
// the bottom of the view, where a finger can take it again.
TEST(EasyGrab, ASwimmerInTheBayStaysInViewAndCanBeTakenAgain) {
  Game g;
  g.play_to_entrance();
  g.tap_button("BeachBtn");
  g.run(0.1f);
  g.wait_out_overlays();
  eng::Object& cam = g.w.main_camera()->object();
  cam.set_position({-40, cam.position().y, cam.position().z});
  g.open_roster();
  eng::Object& max = g.obj("Max");
  const eng::Vec3 body = max.position() + eng::Vec3{0, 1, 0};
  g.press(body);
  g.move({-40, -0.8f, 0});
  g.release();
  g.run(0.5f);
  g.tap_button("RosterBtn");
  g.run(0.8f);
  ASSERT_NEAR(max.position().y, -4.24f, 1e-3f) << "not in the bay";
  const float bottom = cam.position().y - g.w.main_camera()->orthographic_size;
  eng::Object* head = max.find_child("Parts") ? max.find_child("Parts")->find_child("Head") : nullptr;
  ASSERT_NE(head, nullptr);
  EXPECT_GT(head->position().y, bottom + 0.3f) << "the head shows above the view's bottom";
  const eng::Aabb box = max.get<eng::BoxCollider>()->world_bounds();
  EXPECT_GT(box.max.y, bottom + 0.5f) << "the press box reaches into the view";
  g.press({max.position().x, bottom + 0.25f, 0});
  EXPECT_EQ(g.w.pressed_object(), &max);
  g.release();
}

}  // namespace
}  // namespace ts::test
