// The beach's characters in the real game through the headless runner: every case of a
// character's release (beach_releases.txt) and a child's afternoon at the beach, from the drum
// kit to the rating prompt on the way back (beach_chars.txt).
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "tests/e2e/e2e.h"
#include "tests/scene/game_fixture.h"

namespace ts::e2e {
namespace {

using json = nlohmann::ordered_json;

const std::string kBeach = "BeachScene/BeachController/";
const std::string kRoster = "BeachScene/AreaCamera/ChrctrPopUp/";

bool heard(const Result& r, const std::string& dump, const std::string& event) {
  const json& s = r.dumps.at(dump)["sounds"];
  return std::find(s.begin(), s.end(), event) != s.end();
}

TEST(BeachE2e, EveryReleaseCaseInTheRealScene) {
  test::reset_statics();
  const Result r = run(read_script("beach_releases.txt"), "beach_releases");
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;

  struct Row {
    const char* dump;
    const char* who;
    std::string parent;  // its parent's path
    double x, y;         // local resting point
    double scale;
    const char* layer;  // of its head
  } rows[] = {
      {"drums.json", "Nora", kBeach + "DrumsObj", -75.09, -0.17, 0.8, "Default"},
      {"drums_taken.json", "Eli", "BeachScene/BeachController", -74.48, -2.46, 0.8, "DLayer"},
      {"ground.json", "Eli", "BeachScene/BeachController", -69.98, -2.46, 0.8, "DLayer"},
      {"zone_b.json", "Ruby", "BeachScene/BeachController", -65.4, -1.37, 0.8, "Default"},
      {"sub_open.json", "Max", "BeachScene/BeachController", -43.29, -4.24, 0.8, "DLayer"},
      {"boat.json", "Max", kBeach + "BoatWay/Boat/Boat_Child", 0, 0, 0.5, "DLayer"},
      {"zone_a.json", "Max", "BeachScene/BeachController", -35.5, -1.3, 0.8, "DLayer"},
      {"sub.json", "Max", kBeach + "Submarine/Submarine_Child", 0, 0, 0.5, "Default"},
      {"roster.json", "Max", kRoster + "PMax", 0, 0, 1, "UWchrctrPop"},
      {"zone_c.json", "Max", "BeachScene/BeachController", -25.07, 1.2, 0.45, "DLayer"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dump);
    const json* kid = r.object(row.dump, row.parent + "/" + row.who);
    ASSERT_TRUE(kid) << row.who << " is not under " << row.parent;
    EXPECT_NEAR((*kid)["local"][0].get<double>(), row.x, 0.01);
    EXPECT_NEAR((*kid)["local"][1].get<double>(), row.y, 1e-3);
    EXPECT_NEAR((*kid)["scale"][0].get<double>(), row.scale, 1e-3);
    const json* head = r.object(row.dump, row.parent + "/" + row.who + "/Parts/Head");
    ASSERT_TRUE(head);
    EXPECT_EQ((*head)["sortingLayer"], row.layer);
    // The swim ring shows only in the bay.
    const json* ring = r.object(row.dump, row.parent + "/" + row.who + "/SwimRing");
    ASSERT_TRUE(ring);
    EXPECT_EQ((*ring)["enabled"].get<bool>(), std::string(row.dump) == "sub_open.json");
  }
  // The drummer drums; a kit already taken sends the next one on and shuts the open roster.
  const json* nora = r.object("drums.json", kBeach + "DrumsObj/Nora");
  EXPECT_TRUE((*nora)["animator"]["params"]["DrumPos"].get<bool>());
  EXPECT_TRUE(heard(r, "drums.json", "play DrumSound"));
  EXPECT_FALSE(r.dumps.at("drums.json")["state"]["BeachSceneObj.Pop"].get<bool>());
  EXPECT_TRUE(r.dumps.at("drums_taken.json")["state"]["BeachSceneObj.Pop"].get<bool>());
  // Let go by the submarine with the roster open, Max swims beside the roster button, not
  // under it, and the roster stays open.
  EXPECT_FALSE(r.dumps.at("sub_open.json")["state"]["BeachSceneObj.Pop"].get<bool>());
}

TEST(BeachE2e, AnAfternoonAtTheBeachAndTheWayBack) {
  test::reset_statics();
  const Result r = run(read_script("beach_chars.txt"), "beach_chars");
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;

  EXPECT_TRUE(r.object("01_drums.json", kBeach + "DrumsObj/Nora"));
  // The machine's ice cream lands before it and is carried to Eli's mouth, eaten, and back.
  // Which of the machine's ice creams comes out is the draw of the game's random numbers; it
  // is the one lying where the machine's land, none of the stalls' ice creams lies there.
  std::string made;
  for (const auto& o : r.dumps.at("02_ice.json")["objects"])
    if (o["name"] == "Eat" && std::abs(o["local"][0].get<double>() + 68.78) < 1e-3) made = o.value("picture", "");
  const auto soft_serve = [&](const char* dump) -> const json* {
    for (const auto& o : r.dumps.at(dump)["objects"])
      if (o["name"] == "Eat" && !made.empty() && o.value("picture", "") == made) return &o;
    return nullptr;
  };
  const json* ice = soft_serve("02_ice.json");
  ASSERT_TRUE(ice) << "no ice cream from the machine";
  EXPECT_NEAR((*ice)["local"][0].get<double>(), -68.78, 1e-3);
  EXPECT_NEAR((*ice)["local"][1].get<double>(), -2.51, 1e-3);
  const json* eating = soft_serve("03_eating.json");
  ASSERT_TRUE(eating);
  EXPECT_TRUE(std::string((*eating)["path"]).ends_with("Eli/Hip/Spine/Chest/Neck/Head/FoodPlace/Eat"));
  EXPECT_TRUE(heard(r, "03_eating.json", "play EatingSound"));
  const json* back = soft_serve("04_eaten.json");
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["path"], kBeach + "Eat");
  EXPECT_NEAR((*back)["local"][0].get<double>(), -68.78, 1e-3);
  EXPECT_NEAR((*back)["scale"][0].get<double>(), 1, 1e-4);
  // The music system: on, then off.
  EXPECT_TRUE(heard(r, "05_music_on.json", "play MusicSound"));
  EXPECT_FALSE(heard(r, "05_music_on.json", "stop MusicSound"));
  EXPECT_TRUE(heard(r, "06_music_off.json", "stop MusicSound"));
  // Ruby sits in the boat, drawn inside its hull; Max stands on its deck.
  const json* ruby = r.object("07_boat.json", kBeach + "BoatWay/Boat/Boat_Child/Ruby/Parts/Head");
  ASSERT_TRUE(ruby);
  const json* hull = r.object("07_boat.json", kBeach + "BoatWay/Boat");
  EXPECT_EQ((*ruby)["sortingLayer"], (*hull)["sortingLayer"]);
  EXPECT_LT((*ruby)["sortingOrder"].get<int>(), (*hull)["sortingOrder"].get<int>());
  EXPECT_NEAR((*r.object("07_boat.json", kBeach + "Max"))["local"][1].get<double>(), -1.3, 1e-3);

  // The way back while online: the prompt over the entrance, the game frozen.
  for (const char* dump : {"08_prompt.json", "10_again.json"}) {
    SCOPED_TRACE(dump);
    EXPECT_TRUE(shown(r, dump, "RateUs"));
    EXPECT_TRUE(shown(r, dump, "EntranceScene"));
    EXPECT_FALSE(shown(r, dump, "BeachScene"));
    EXPECT_EQ(r.dumps.at(dump)["timeScale"], 0);
  }
  // "Later", and then the back key: the prompt goes, the game runs on, nothing is stored, so
  // it came back on the next walk.
  for (const char* dump : {"09_later.json", "11_back.json"}) {
    SCOPED_TRACE(dump);
    EXPECT_FALSE(shown(r, dump, "RateUs"));
    EXPECT_TRUE(shown(r, dump, "EntranceScene"));
    EXPECT_EQ(r.dumps.at(dump)["timeScale"], 1);
  }
}

}  // namespace
}  // namespace ts::e2e
