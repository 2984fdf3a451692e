// The spine script (spine.txt) played by the headless runner on the real game: the dumps it
// writes at its marks show the screens, the carried character and the game's flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/e2e.h"
#include "tests/scene/game_fixture.h"

namespace ts::e2e {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

TEST(SpineE2e, PlaysFromTheMenuThroughEveryAreaAndBack) {
  test::reset_statics();
  const Result r = run(read_script("spine.txt"), "spine");
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;

  EXPECT_TRUE(shown(r, "01_menu.json", "MainmenuScene"));
  for (const char* root : {"LoadingScene", "EntranceScene", "ClothScene", "BeachScene", "UnderwaterScene"})
    EXPECT_FALSE(shown(r, "01_menu.json", root)) << root;

  // The ball flew into the bucket: the entrance is shown, the loading screen hidden.
  EXPECT_TRUE(shown(r, "03_entrance.json", "EntranceScene"));
  EXPECT_FALSE(shown(r, "03_entrance.json", "LoadingScene"));
  EXPECT_EQ(r.dumps.at("03_entrance.json")["state"]["MobAdsNetwork.interstitial_calls"], 1);

  // Mia stands on the floor line, drawn on "Default", listed on the ground; the roster shut.
  const json* mia = r.object("05_placed.json", "EntranceScene/EntranceController/Mia");
  ASSERT_TRUE(mia) << "Mia is not in the room";
  EXPECT_NEAR((*mia)["local"][1].get<double>(), -2.72, 1e-4);
  EXPECT_EQ((*r.object("05_placed.json", "EntranceScene/EntranceController/Mia/Parts/Head"))["sortingLayer"], "Default");
  const json& placed = r.dumps.at("05_placed.json")["state"];
  EXPECT_EQ(placed["EntranceObj.Chracters_on_ground"], json::array({"Mia"}));
  EXPECT_EQ(placed["EntranceObj.Pop"], true);
  EXPECT_EQ(placed["CamEntranceMove.CamMove"], true);

  // Back in her slot, in the roster's layer, off the ground list.
  const json* home = r.object("06_back.json", "EntranceScene/AreaCamera/ChrctrPopUp/PMia/Mia");
  ASSERT_TRUE(home) << "Mia is not back in her slot";
  EXPECT_EQ((*home)["local"], json::array({0.0, 0.0, 0.0}));
  EXPECT_EQ((*r.object("06_back.json", "EntranceScene/AreaCamera/ChrctrPopUp/PMia/Mia/Parts/Head"))["sortingLayer"],
            "UWchrctrPop");
  EXPECT_EQ(r.dumps.at("06_back.json")["state"]["EntranceObj.Chracters_on_ground"], json::array());

  EXPECT_TRUE(shown(r, "07_beach.json", "BeachScene"));
  EXPECT_TRUE(shown(r, "08_wardrobe.json", "ClothScene"));
  EXPECT_TRUE(shown(r, "09_underwater.json", "UnderwaterScene"));
  EXPECT_TRUE(shown(r, "10_entrance.json", "EntranceScene"));
  EXPECT_TRUE(shown(r, "11_menu.json", "MainmenuScene"));
  EXPECT_FALSE(shown(r, "11_menu.json", "EntranceScene"));
  for (const char* shot : {"01_menu.png", "02_throw.png", "04_roster.png", "05_placed.png", "07_beach.png",
                           "08_wardrobe.png", "09_underwater.png", "11_menu.png"})
    EXPECT_TRUE(fs::exists(r.dir / shot)) << shot;
  fs::remove_all(r.dir);
}

}  // namespace
}  // namespace ts::e2e
