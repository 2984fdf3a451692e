// The wardrobe in the real game through the headless runner: every drop row (wardrobe_drops.txt)
// and a child dressing a character (wardrobe.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/e2e/e2e.h"
#include "tests/scene/game_fixture.h"

namespace ts::e2e {
namespace {

using json = nlohmann::ordered_json;

constexpr const char* kRoom = "ClothScene/ClothCSceneController/";
const std::string kAva = std::string(kRoom) + "Ava/Parts/";

// The object of the dump at `path` showing `picture` (several props share a name).
const json* showing(const Result& r, const std::string& dump, const std::string& path, const std::string& picture) {
  for (const auto& o : r.dumps.at(dump)["objects"])
    if (o["path"] == path && o.value("picture", "") == picture) return &o;
  return nullptr;
}
double y_of(const json& o) { return o["local"][1].get<double>(); }

TEST(WardrobeE2e, EveryDropRowInTheRealScene) {
  test::reset_statics();
  const Result r = run(read_script("wardrobe_drops.txt"), "wardrobe_drops");
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;

  struct Row {
    const char* dump;
    const char* name;
    const char* picture;
    double x, y;  // local resting point
    int order;
  } rows[] = {
      {"shelf1.json", "Hat", "SunHat", -4.3, -1.11, 1},
      {"shelf2.json", "Collecter", "Umbrella", -4.3, -0.2, 1},
      {"shelf3.json", "Collecter", "Umbrella", -4.0, 0.77, 1},
      {"shelf4.json", "Shoe", "Boot", -4.0, 1.659, 1},
      {"side.json", "Collecter", "Ribbon", -1.5, -0.75, 1},
      {"towel_shelf.json", "Towel", "TowelFolded", -3.3, 0.77, 1},
      {"towel_home.json", "Towel", "TowelFolded", -0.9, -1.45, 1},
      {"floor.json", "Glass", "Sunglasses", 1.0, -2.7, 1},
      {"shirt_floor.json", "SunnyDotTee", "SunnyDotTee", -2.0, -2.98, 758},
      {"quiet.json", "OrangeShorts", "OrangeShorts", 2.39, -2.98, 50},
      {"pants_floor.json", "DenimJeans", "DenimJeans", 4.0, -2.98, 758},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dump);
    const json* o = showing(r, row.dump, std::string(kRoom) + row.name, row.picture);
    ASSERT_TRUE(o) << row.name << " is not loose in the room";
    EXPECT_NEAR((*o)["local"][0].get<double>(), row.x, 1e-3);
    EXPECT_NEAR(y_of(*o), row.y, 1e-3);
    EXPECT_EQ((*o)["sortingOrder"].get<int>(), row.order);
  }
  // A shoe on a shelf hides the other shoe of its pair.
  EXPECT_FALSE(shown(r, "shelf4.json", std::string(kRoom) + "Shoe/OtherShoe"));
  // Filed garments are hidden in their collection and the next one shows.
  const std::string shirts = std::string(kRoom) + "ShirtsCollections/";
  const std::string pants = std::string(kRoom) + "PantsCollections/";
  EXPECT_FALSE(shown(r, "shirt_filed.json", shirts + "PinkHeartTee"));
  EXPECT_TRUE(r.object("shirt_filed.json", shirts + "PinkHeartTee"));
  EXPECT_TRUE(shown(r, "shirt_filed.json", shirts + "GreenStripeTee"));
  EXPECT_TRUE(r.object("pants_filed.json", pants + "DenimJeans"));
  EXPECT_FALSE(shown(r, "pants_filed.json", pants + "DenimJeans"));
  // The quiet garment plays nothing.
  EXPECT_EQ(r.dumps.at("quiet.json")["sounds"].size(), r.dumps.at("shirt_floor.json")["sounds"].size());
}

TEST(WardrobeE2e, AChildDressesAva) {
  test::reset_statics();
  const Result r = run(read_script("wardrobe.txt"), "wardrobe");
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  auto part = [&](const char* dump, const char* p) -> const json& { return *r.object(dump, kAva + p); };
  ASSERT_TRUE(r.object("01_placed.json", kAva + "ShirtBody"));
  EXPECT_EQ(part("01_placed.json", "ShirtBody")["picture"], "LilacTee");

  // The back arrow wrapped round to the last shirt on display, a short-sleeved vest.
  EXPECT_TRUE(shown(r, "02_browsed.json", std::string(kRoom) + "ShirtsCollections/AquaStripeVest"));
  EXPECT_FALSE(shown(r, "02_browsed.json", std::string(kRoom) + "ShirtsCollections/PinkHeartTee"));

  // Wearing the vest: bare arms; the tee falls folded beside her and lands at -2.98, order 5.
  EXPECT_EQ(part("03_dressing.json", "ShirtBody")["picture"], "AquaStripeVest");
  for (const char* sleeve : {"LeftSleeve", "RightSleeve"}) EXPECT_EQ(part("03_dressing.json", sleeve)["alpha"], 0.0);
  const json* tee = r.object("04_vest.json", std::string(kRoom) + "LilacTee");
  ASSERT_TRUE(tee);
  EXPECT_NEAR(y_of(*tee), -2.98, 1e-4);
  EXPECT_EQ((*tee)["sortingOrder"], 5);
  const double ava_x = (*r.object("04_vest.json", std::string(kRoom) + "Ava"))["world"][0].get<double>();
  EXPECT_GT(std::abs((*tee)["world"][0].get<double>() - ava_x), 0.6);
  const json& heard = r.dumps.at("03_dressing.json")["sounds"];
  EXPECT_NE(std::find(heard.begin(), heard.end(), "play DressSound"), heard.end());

  // The tee carried back onto the display is filed there.
  EXPECT_TRUE(r.object("05_filed.json", std::string(kRoom) + "ShirtsCollections/LilacTee"));

  // Jeans on: legs covered, the skirt thrown off; the vest stays.
  EXPECT_EQ(part("06_jeans.json", "PantUpper")["picture"], "DenimJeans");
  for (const char* leg : {"LeftLeg", "RightLeg"}) EXPECT_EQ(part("06_jeans.json", leg)["alpha"], 1.0);
  EXPECT_EQ(part("06_jeans.json", "ShirtBody")["picture"], "AquaStripeVest");
  const json* skirt = r.object("06_jeans.json", std::string(kRoom) + "TealSkirt");
  ASSERT_TRUE(skirt);
  EXPECT_EQ((*skirt)["picture"], "TealSkirt");
  EXPECT_NEAR(y_of(*skirt), -2.98, 1e-4);
}

}  // namespace
}  // namespace ts::e2e
