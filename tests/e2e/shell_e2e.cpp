// The shell script (shell.txt) on the real game: the exit dialog on every screen, the
// entrance-to-beach progress bar with its interstitial, and yes ending the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "tests/e2e/e2e.h"
#include "tests/scene/game_fixture.h"

namespace ts::e2e {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

constexpr const char* kDialog = "ExitDialogCanvas/ExitDialog";

float dialog_x(const Result& r, const std::string& dump) {
  const json* o = r.object(dump, kDialog);
  return o ? (*o)["local"][0].get<float>() : -1;
}
const json& state(const Result& r, const std::string& dump) { return r.dumps.at(dump)["state"]; }

TEST(ShellE2e, TheDialogOnEveryScreenTheBeachBarAndYesEndingTheRun) {
  test::reset_statics();
  bool quit = false, said = false;
  app::RunOptions o;
  o.script_name = "shell.txt";
  o.inspect = [&](eng::World& w) {
    quit = w.app().quit_requested;
    said = w.log().contains("shell: leaving the game from the exit dialog");
  };
  const Result r = run(read_script("shell.txt"), "shell", o);
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;

  for (const char* d : {"01_menu_dialog.json", "04_entrance_dialog.json", "08_beach_dialog.json",
                        "09_underwater_dialog.json", "10_wardrobe_dialog.json"}) {
    EXPECT_FLOAT_EQ(dialog_x(r, d), 0) << d;
    EXPECT_EQ(state(r, d)["GameManager.b_ExitDialogEnable"], true) << d;
  }
  EXPECT_FALSE(shown(r, "01_menu_dialog.json", "MainmenuScene/Canvas_Btn"));
  EXPECT_FLOAT_EQ(dialog_x(r, "02_menu_no.json"), 1250);
  EXPECT_EQ(state(r, "02_menu_no.json")["GameManager.b_ExitDialogEnable"], false);
  EXPECT_TRUE(shown(r, "02_menu_no.json", "MainmenuScene/Canvas_Btn"));
  EXPECT_TRUE(shown(r, "09_underwater_dialog.json", "UnderwaterScene"));
  EXPECT_TRUE(shown(r, "10_wardrobe_dialog.json", "ClothScene"));

  // Entrance to beach: the bar at 0.3 after 1 s, the one interstitial after 0.4, then gone.
  const int before = state(r, "03_entrance.json")["MobAdsNetwork.interstitial_calls"];
  EXPECT_TRUE(shown(r, "05_beach_overlay.json", "canvas3/loadingScene"));
  EXPECT_TRUE(shown(r, "05_beach_overlay.json", "BeachScene"));
  EXPECT_EQ(state(r, "05_beach_overlay.json")["MobAdsNetwork.interstitial_calls"], before);
  EXPECT_EQ(state(r, "06_beach_ad.json")["MobAdsNetwork.interstitial_calls"], before + 1);
  EXPECT_FALSE(shown(r, "07_beach.json", "canvas3/loadingScene"));
  EXPECT_EQ(state(r, "07_beach.json")["MobAdsNetwork.interstitial_calls"], before + 1);
  EXPECT_EQ(state(r, "07_beach.json")["ExitBox3.ok"], false);

  // Yes: the run stopped at that line, with a line in its output; nothing after it ran.
  EXPECT_TRUE(quit);
  EXPECT_TRUE(said);
  EXPECT_NE(r.output.find(": the game quit; the rest of the script is skipped"), std::string::npos) << r.output;
  EXPECT_FALSE(r.dumps.contains("99_never.json"));
  EXPECT_TRUE(fs::exists(r.dir / "05_beach_overlay.png"));
  fs::remove_all(r.dir);
}

}  // namespace
}  // namespace ts::e2e
