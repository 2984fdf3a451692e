// The entrance props script (props.txt) played by the headless runner on the real game: a hat
// worn and knocked off by a second hat, an apple eaten, glasses hopped onto the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

constexpr const char* kMia = "EntranceScene/EntranceController/Mia";
const std::string kHead = std::string(kMia) + "/Hip/Spine/Chest/Neck/Head";
const std::string kWornHat = kHead + "/HatPlace/Hat";
const std::string kEating = kHead + "/FoodPlace/Food";
constexpr const char* kLooseHat = "EntranceScene/EntranceController/Hat";
constexpr const char* kGlass = "EntranceScene/EntranceController/Glass";

double local(const json& o, int axis) { return o["local"][static_cast<std::size_t>(axis)].get<double>(); }

bool played(const json& dump, const std::string& event) {
  const auto& s = dump["sounds"];
  return std::find(s.begin(), s.end(), event) != s.end();
}

TEST(PropsE2e, AHatIsWornKnockedOffFoodIsEatenAndGlassesHopOntoTheTable) {
  test::reset_statics();
  const Result r = run(read_script("props.txt"), "props");
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;

  // The hat sits on her hat place, drawn 4 above her head, and is listed as picked.
  const json* head = r.object("02_hat.json", std::string(kMia) + "/Parts/Head");
  const json* hat = r.object("02_hat.json", kWornHat);
  ASSERT_TRUE(head && hat) << "the hat is not on Mia's head";
  EXPECT_NEAR(local(*hat, 0), 0.0, 1e-4);
  EXPECT_NEAR(local(*hat, 1), -0.08, 1e-4);
  EXPECT_EQ((*hat)["sortingOrder"].get<int>(), (*head)["sortingOrder"].get<int>() + 4);
  const json& worn = r.dumps.at("02_hat.json");
  EXPECT_EQ(worn["state"]["EntranceObj.Picked_Items"], json::array({"Hat"}));
  EXPECT_EQ(worn["state"]["CamEntranceMove.CamMove"], true);
  EXPECT_TRUE(played(worn, "play DownSound"));
  EXPECT_EQ(worn["sounds"].back(), "play UpSound");

  // The swipe panned the camera to the left end.
  const json* cam = r.object("03_panned.json", "EntranceScene/AreaCamera");
  ASSERT_TRUE(cam);
  EXPECT_LT((*cam)["world"][0].get<double>(), -3.0);

  // The second hat takes the place; the first one jumps down to the floor line under it.
  ASSERT_TRUE(r.object("04_knock.json", kWornHat));
  const json* falling = r.object("04_knock.json", kLooseHat);
  ASSERT_TRUE(falling) << "the knocked-off hat is not loose in the room";
  EXPECT_GT(local(*falling, 1), -2.7) << "still on its way down";
  const json* landed = r.object("05_knocked.json", kLooseHat);
  ASSERT_TRUE(landed);
  EXPECT_NEAR(local(*landed, 1), -2.7, 1e-4);
  const json* mia_now = r.object("05_knocked.json", kMia);
  ASSERT_TRUE(mia_now);
  EXPECT_GT(std::fabs((*landed)["world"][0].get<double>() - (*mia_now)["world"][0].get<double>()), 0.6)
      << "it lands beside Mia, clear of her feet";
  EXPECT_EQ((*landed)["sortingOrder"], 1) << "its resting order is back";
  EXPECT_EQ(r.dumps.at("05_knocked.json")["state"]["EntranceObj.Picked_Items"], json::array({"Hat"}));

  // The apple shrinks at her mouth with the eating sound, then is gone.
  const json* apple = r.object("06_eating.json", kEating);
  ASSERT_TRUE(apple) << "the apple is not at Mia's mouth";
  EXPECT_LT((*apple)["scale"][0].get<double>(), 1.0);
  EXPECT_TRUE(played(r.dumps.at("06_eating.json"), "play EatingSound"));
  EXPECT_EQ(r.object("07_eaten.json", kEating), nullptr);

  // The glasses, let go on the table away from their own spot, hop onto the table top (-0.62)
  // and get their resting order back when they land.
  const json* hopping = r.object("08_hopping.json", kGlass);
  ASSERT_TRUE(hopping);
  EXPECT_EQ((*hopping)["sortingOrder"], 758);
  const json* glass = r.object("09_glass.json", kGlass);
  ASSERT_TRUE(glass);
  EXPECT_NEAR(local(*glass, 1), -0.62, 1e-4);
  EXPECT_NEAR(local(*glass, 0), -3.6, 1e-3);
  EXPECT_EQ((*glass)["sortingOrder"], 1);

  for (const char* shot : {"02_hat.png", "05_knocked.png", "09_glass.png"}) EXPECT_TRUE(fs::exists(r.dir / shot)) << shot;
  fs::remove_all(r.dir);
}

}  // namespace
}  // namespace ts::e2e
