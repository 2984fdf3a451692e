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

}  // namespace
}  // namespace ts::test
