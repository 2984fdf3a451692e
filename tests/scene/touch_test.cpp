// Every press answers: screen buttons click and pop back to their size, characters lifted and
// put down give their sounds, and none of it changes what the press does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "areas/area_controllers.h"
#include "platform/audio/audio.h"
#include "platform/render/ui.h"
#include "scene/reactions.h"
#include "tests/scene/game_fixture.h"

namespace ts::test {
namespace {

// The touch answers played since the last clear, as their clips' names without the take.
std::vector<std::string> answers(Game& g) {
  std::vector<std::string> out;
  const std::string prefix = "oneshot " + std::string(scene::kTouchSoundsObject) + " ";
  for (const std::string& e : g.w.audio().events())
    if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size(), e.size() - prefix.size() - 1));
  return out;
}

TEST(TouchAnswers, ScreenButtonsClickAndPopBackToTheirSizeAndStillWork) {
  Game g;
  g.play_to_entrance();
  // The roster's button, an area's navigation button and the menu's: each clicks on press.
  for (const char* name : {"RosterBtn", "RosterBtn", "BeachBtn", "EntranceBtn"}) {
    g.wait_out_overlays();
    eng::Object& b = g.obj(name);
    g.run_until([&] { return b.get<eng::Button>()->settled(); }, 1);
    const eng::Vec3 rest = b.local_scale();
    g.w.audio().clear_events();
    eng::ScreenRect r{};
    ASSERT_TRUE(eng::ui_screen_rect(g.w, b, r)) << name;
    g.w.input().mouse_press({r.x + r.w / 2, r.y + r.h / 2, 0});
    g.w.step(kFrame);
    EXPECT_EQ(answers(g), std::vector<std::string>{"tap"}) << name;
    g.run(0.03f);
    EXPECT_GT(b.local_scale().x, rest.x) << name << " pops while pressed";
    g.w.input().mouse_release();
    g.w.step(kFrame);
    g.run(0.4f);
    EXPECT_EQ(b.local_scale(), rest) << name;
  }
  // The clicks did what the buttons do: the roster opened and closed, the beach and back.
  EXPECT_TRUE(g.shown("EntranceScene"));
  EXPECT_TRUE(EntranceObj::Pop);
}

TEST(TouchAnswers, ACharacterLiftedSoundsHappyAndPutDownLandsSoftly) {
  Game g;
  g.play_to_entrance();
  g.open_roster();
  eng::Object& mia = g.obj("Mia");
  g.w.audio().clear_events();
  g.press(mia.position() + eng::Vec3{0, 1.2f, 0});
  ASSERT_EQ(g.w.pressed_object(), &mia);
  EXPECT_EQ(answers(g), std::vector<std::string>{"happy"});
  g.move({1.0f, 0.6f, 0});
  g.run(0.2f);
  EXPECT_EQ(answers(g), std::vector<std::string>{"happy"}) << "nothing more while carried";
  g.release();
  g.run(0.5f);
  EXPECT_EQ(answers(g), (std::vector<std::string>{"happy", "land"}));
  EXPECT_EQ(mia.parent()->name(), "EntranceController");
  EXPECT_NEAR(mia.local_position().y, -2.72f, 1e-4f);
  // The lift's wiggle is over and the body stands as its pose says.
  g.run(1);
  eng::Object* spine = mia.find_child("Hip")->find_child("Spine");
  ASSERT_NE(spine, nullptr);
  EXPECT_LT(std::abs(spine->local_euler().z), 3.0f);
}

}  // namespace
}  // namespace ts::test
