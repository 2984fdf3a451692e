// The spine script (spine.txt) played by the headless runner on the real game: the dumps it
// writes at its marks show the screens, the carried character and the game's flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/runner.h"
#include "tests/scene/game_fixture.h"

namespace ts::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

class SpineE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_statics();
    dir_ = fs::temp_directory_path() / "ts_e2e_spine";
    fs::remove_all(dir_);
  }
  void TearDown() override {
    reset_statics();
    fs::remove_all(dir_);
  }

  json dump(const std::string& name) {
    std::ifstream f(dir_ / name);
    EXPECT_TRUE(f) << name;
    return json::parse(f, nullptr, false);
  }
  static const json* object(const json& d, const std::string& path) {
    for (const json& o : d["objects"])
      if (o["path"] == path) return &o;
    return nullptr;
  }
  static bool shown(const json& d, const std::string& root) {
    const json* o = object(d, root);
    return o && (*o)["activeInHierarchy"].get<bool>();
  }

  fs::path dir_;
};

TEST_F(SpineE2e, PlaysFromTheMenuThroughEveryAreaAndBack) {
  app::RunOptions o;
  o.out_dir = dir_;
  std::ostringstream out, err;
  o.out = &out;
  o.err = &err;
  ASSERT_EQ(app::run_script_file(fs::path(TS_SOURCE_DIR) / "tests/e2e/spine.txt", o), app::kExitOk) << err.str();

  const json menu = dump("01_menu.json");
  EXPECT_TRUE(shown(menu, "MainmenuScene"));
  for (const char* r : {"LoadingScene", "EntranceScene", "ClothScene", "BeachScene", "UnderwaterScene"})
    EXPECT_FALSE(shown(menu, r)) << r;

  // The ball flew into the bucket: the entrance is shown, the loading screen hidden.
  const json entrance = dump("03_entrance.json");
  EXPECT_TRUE(shown(entrance, "EntranceScene"));
  EXPECT_FALSE(shown(entrance, "LoadingScene"));
  EXPECT_EQ(entrance["state"]["MobAdsNetwork.interstitial_calls"], 1);

  // Mia stands on the floor line, drawn on "Default", listed on the ground; the roster shut.
  const json placed = dump("05_placed.json");
  const json* mia = object(placed, "EntranceScene/EntranceController/Mia");
  ASSERT_TRUE(mia) << "Mia is not in the room";
  EXPECT_NEAR((*mia)["local"][1].get<double>(), -2.72, 1e-4);
  EXPECT_EQ((*object(placed, "EntranceScene/EntranceController/Mia/Parts/Head"))["sortingLayer"], "Default");
  EXPECT_EQ(placed["state"]["EntranceObj.Chracters_on_ground"], json::array({"Mia"}));
  EXPECT_EQ(placed["state"]["EntranceObj.Pop"], true);
  EXPECT_EQ(placed["state"]["CamEntranceMove.CamMove"], true);

  // Back in her slot, in the roster's layer, off the ground list.
  const json back = dump("06_back.json");
  const json* home = object(back, "EntranceScene/AreaCamera/ChrctrPopUp/PMia/Mia");
  ASSERT_TRUE(home) << "Mia is not back in her slot";
  EXPECT_EQ((*home)["local"], json::array({0.0, 0.0, 0.0}));
  EXPECT_EQ((*object(back, "EntranceScene/AreaCamera/ChrctrPopUp/PMia/Mia/Parts/Head"))["sortingLayer"], "UWchrctrPop");
  EXPECT_EQ(back["state"]["EntranceObj.Chracters_on_ground"], json::array());

  EXPECT_TRUE(shown(dump("07_beach.json"), "BeachScene"));
  EXPECT_TRUE(shown(dump("08_wardrobe.json"), "ClothScene"));
  EXPECT_TRUE(shown(dump("09_underwater.json"), "UnderwaterScene"));
  EXPECT_TRUE(shown(dump("10_entrance.json"), "EntranceScene"));
  const json last = dump("11_menu.json");
  EXPECT_TRUE(shown(last, "MainmenuScene"));
  EXPECT_FALSE(shown(last, "EntranceScene"));
  for (const char* shot : {"01_menu.png", "02_throw.png", "04_roster.png", "05_placed.png", "07_beach.png",
                           "08_wardrobe.png", "09_underwater.png", "11_menu.png"})
    EXPECT_TRUE(fs::exists(dir_ / shot)) << shot;
}

}  // namespace
}  // namespace ts::test
