// The shell in the real scene: one music object through a reload of the scene, the exit
// dialog over every screen, and the entrance-to-beach overlay with its interstitial.
#include <gtest/gtest.h>
#include <string>

#include "game_fixture.h"
#include "platform/audio/audio.h"
#include "scene/game.h"
#include "scene/screens.h"
#include "scene/sounds.h"
#include "shell/bg_sound_controller.h"
#include "shell/exit_dialog.h"

namespace ts::test {
namespace {

// Roots already marked destroyed are skipped, so a duplicate that has been destroyed but is still
// listed does not count.
int roots_named(const eng::World& w, std::string_view name) {
  int n = 0;
  for (const auto& r : w.roots())
    if (r->name() == name && !r->destroyed()) ++n;
  return n;
}

TEST(Music, ReloadingTheSceneLeavesTheFirstMusicObjectPlayingAndNoSecondTrack) {
  Game g;
  g.run(0.5f);
  eng::Object* first = g.w.find(std::string(scene::kMusicObject));
  ASSERT_TRUE(first);
  // The reload may destroy objects, so the object is held by a Ref, which tests false once its
  // object is gone; a raw pointer could dangle.
  const eng::Ref<eng::Object> live = first->ref();
  ASSERT_EQ(BgSoundController::Instance(), first->get<BgSoundController>());
  // Clearing here drops the first scene's own start of the track, so the loop below sees only what
  // the reload logged.
  g.w.audio().clear_events();

  g.w.load_scene(build_game);
  g.run(0.1f);
  EXPECT_EQ(roots_named(g.w, scene::kMusicObject), 1);
  ASSERT_TRUE(live);
  EXPECT_EQ(g.w.find(std::string(scene::kMusicObject)), live.get());
  EXPECT_EQ(BgSoundController::Instance(), live->get<BgSoundController>());
  EXPECT_TRUE(live->get<eng::AudioSource>()->is_playing());
  // The log catches a second track even if its object started playing and was destroyed before the
  // roots were counted.
  for (const std::string& e : g.w.audio().events()) EXPECT_NE(e, "play BGSound") << "a second track started";
  // One calm track of about half a minute before it comes round again.
  EXPECT_EQ(live->get<eng::AudioSource>()->clip, scene::clips::kTheme);
  EXPECT_NEAR(g.w.audio().clip_seconds(scene::clips::kTheme), 30, 1);
}

TEST(ShellScene, TheBackKeyBringsTheDialogInOnEveryScreen) {
  Game g;
  // Leaves the dialog out again at the end, so the next screen can call it from the same starting
  // state.
  auto back_and_no = [&](const char* where) {
    g.w.input().key_press(eng::Key::Back);
    // One frame runs with the key held, so the world sees the press before the release.
    g.w.step(kFrame);
    g.w.input().key_release(eng::Key::Back);
    g.run(0.4f);
    eng::Object& d = g.obj("ExitDialog");
    EXPECT_FLOAT_EQ(d.local_position().x, ExitDialog::kIn.x) << where;
    EXPECT_TRUE(GameManager::Instance().b_ExitDialogEnable) << where;
    g.tap_button("BtnNo");
    g.run(0.4f);
    EXPECT_FLOAT_EQ(d.local_position().x, ExitDialog::kOut.x) << where;
  };
  g.run(0.2f);
  back_and_no("menu");
  g.play_to_entrance();
  back_and_no("entrance");
  g.tap_button("BeachBtn");
  // Read while the overlay is still up: exactly one interstitial must follow by its end, even with
  // the dialog opened and dismissed in between.
  const int before = MobAdsNetwork::instance->interstitial_calls;
  EXPECT_TRUE(g.overlay_up());
  back_and_no("beach, over its progress bar");
  g.wait_out_overlays();
  EXPECT_EQ(MobAdsNetwork::instance->interstitial_calls, before + 1);
  g.tap_button("UnderWaterBtn");
  back_and_no("underwater");
}

}  // namespace
}  // namespace ts::test
