// The exit dialog: the back key slides it in on real time, no slides it out, yes ends the game;
// the privacy page, the gate and any panel that answers the back key come first.
#include "shell/exit_dialog.h"

#include <gtest/gtest.h>

#include "common/back_key.h"
#include "common/outbound_link.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/ui.h"
#include "platform/time/pause.h"
#include "platform/tween/tween.h"
#include "shell/game_manager.h"
#include "shell/parental_gate.h"
#include "spine_fixture.h"

namespace ts::test {
namespace {

constexpr float kFrame = 1.0f / 60;

struct DialogScene {
  eng::World w;
  ExitDialog* dialog = nullptr;
  eng::Object* buttons = nullptr;
  eng::Object* privacy = nullptr;

  DialogScene() {
    reset_statics();
    eng::Object& canvas = w.create("ExitDialogCanvas");
    canvas.add<eng::Canvas>();
    eng::Object& d = w.create("ExitDialog", &canvas);
    d.set_local_position(ExitDialog::kOut);
    dialog = &d.add<ExitDialog>();
    buttons = &w.create("Canvas_Btn");
    privacy = &w.create("Canvas_Privacy", buttons);
    privacy->set_active(false);
    dialog->Btn_Canvas = buttons->ref();
    dialog->PrivacyCanvas = privacy->ref();
    w.step(kFrame);
  }
  ~DialogScene() { reset_statics(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) w.step(kFrame);
  }
  // The back key pressed for one frame, then `after` seconds of frames.
  void back(float after = 0.5f) {
    w.input().key_press(eng::Key::Back);
    w.step(kFrame);
    w.input().key_release(eng::Key::Back);
    frames(static_cast<int>(after / kFrame));
  }
  float x() const { return dialog->object().local_position().x; }
  bool in() const { return GameManager::Instance().b_ExitDialogEnable; }
};

TEST(ExitDialog, BackSlidesItInAndNoSlidesItOutOnRealTimeAlsoWhileFrozen) {
  for (bool frozen : {false, true}) {
    DialogScene s;
    if (frozen) s.w.pause().add("Promotion");
    s.back(0.1f);
    EXPECT_GT(s.x(), ExitDialog::kIn.x);  // on its way
    EXPECT_LT(s.x(), ExitDialog::kOut.x);
    s.frames(20);
    EXPECT_FLOAT_EQ(s.x(), ExitDialog::kIn.x) << "frozen " << frozen;
    EXPECT_TRUE(s.in());
    EXPECT_FALSE(s.buttons->active_self());

    s.dialog->BtnNo();
    s.frames(20);
    EXPECT_FLOAT_EQ(s.x(), ExitDialog::kOut.x) << "frozen " << frozen;
    EXPECT_FALSE(s.in());
    EXPECT_TRUE(s.buttons->active_self());
  }
}

TEST(ExitDialog, AHeldKeyKeepsItInWithOneSlideAndNoWhileHeldIsUndoneNextFrame) {
  DialogScene s;
  s.w.input().key_press(eng::Key::Back);
  s.frames(40);
  EXPECT_EQ(s.w.tweens().count(), 1u);  // restarted each frame, never piled up
  EXPECT_TRUE(s.in());
  s.dialog->BtnNo();
  EXPECT_FALSE(s.in());
  s.frames(1);
  EXPECT_TRUE(s.in());  // the key is still down: in again
  s.w.input().key_release(eng::Key::Back);
  s.frames(30);
  EXPECT_FLOAT_EQ(s.x(), ExitDialog::kIn.x);
}

TEST(ExitDialog, ThePrivacyPageTheGateAndPanelsThatAnswerTheKeyComeFirst) {
  {
    DialogScene s;
    s.privacy->set_active(true);
    s.back();
    EXPECT_FALSE(s.in());
    EXPECT_FLOAT_EQ(s.x(), ExitDialog::kOut.x);
    EXPECT_TRUE(s.buttons->active_self());
  }
  {
    // A panel took the press: holding the key on does nothing more; the next press opens it.
    DialogScene s;
    int answered = 0;
    const int prompt = 0;
    push_back_handler(s.w, &prompt, [&] { ++answered; });
    s.w.input().key_press(eng::Key::Back);
    s.frames(30);
    s.w.input().key_release(eng::Key::Back);
    s.frames(1);
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(s.in());
    s.back();
    EXPECT_TRUE(s.in());
  }
  {
    DialogScene s;
    eng::Object& g = s.w.create("Gate");
    auto& gate = g.add<ParentalGate>();
    eng::Object& panel = s.w.create("GatePanel", &g);
    gate.Panel = panel.ref();
    for (int i = 0; i < 10; ++i) gate.Keys.push_back(s.w.create("Key", &panel).add<eng::Button>().ref<eng::Button>());
    ASSERT_TRUE(ask_to_open(s.w, "https://example.com/"));
    s.back();
    EXPECT_FALSE(gate.asking());
    EXPECT_FALSE(s.in());
    EXPECT_FALSE(s.w.pause().frozen());
  }
}

// Fast taps while the dialog moves: its Yes passes under the finger on the way in and, after a
// No, on the way out across the screen. Only a dialog that has arrived takes a tap.
TEST(ExitDialog, ItsButtonsTakeTapsOnlyOnceItHasArrived) {
  DialogScene s;
  eng::Object& yes = s.w.create("BtnYes", &s.dialog->object());
  yes.set_local_position({-150, -50, 0});
  auto& rect = yes.add<eng::UiRect>();
  rect.width = rect.height = 140;
  yes.add<eng::Button>().on_click.push_back({s.dialog->object().ref(), "ExitDialog", "BtnYes"});
  s.frames(20);  // settled, as the scene's dialog is from the first frame
  // Taps of one frame each on the middle of Yes where it is then; whether they ended the game.
  auto taps_on_yes = [&](int n) {
    s.w.app().quit_requested = false;
    for (int i = 0; i < n; ++i) {
      eng::ScreenRect r{};
      if (!eng::ui_screen_rect(s.w, yes, r)) continue;
      s.w.input().mouse_press({r.x + r.w / 2, r.y + r.h / 2, 0});
      s.w.input().mouse_release();
      s.frames(1);
    }
    return s.w.app().quit_requested;
  };
  EXPECT_FALSE(taps_on_yes(1)) << "out beside the screen";
  s.back(0.05f);
  EXPECT_FALSE(taps_on_yes(8)) << "sliding in";
  s.frames(20);
  s.dialog->BtnNo();
  s.frames(3);
  EXPECT_FALSE(taps_on_yes(8)) << "sliding out after No";
  s.frames(30);
  s.back(0.5f);
  EXPECT_TRUE(taps_on_yes(1)) << "in the middle of the screen";
}

TEST(ExitDialog, YesEndsTheGame) {
  DialogScene s;
  s.back();
  EXPECT_TRUE(s.dialog->object().send_message("BtnYes"));
  EXPECT_TRUE(s.w.app().quit_requested);
  EXPECT_TRUE(s.w.log().contains("shell: leaving the game"));
}

}  // namespace
}  // namespace ts::test
