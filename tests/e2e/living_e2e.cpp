// The props that move by themselves, played in the real game through the headless runner: on
// the beach the submarine dives with a passenger while the jet ski rides over it, the boat
// rides away and back with a character on its deck, the shower runs, the spade digs the sand
// pile away, the lights swing and the drummer drums again after a trip underwater; underwater
// every fish darts off when tapped and the mermaids sing and fall silent; in the entrance the
// tank's fish darts and the hand bobs over the roster button. Each is checked from the dumps:
// it moved, and it came back to rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/e2e.h"
#include "tests/scene/game_fixture.h"

namespace ts::e2e {
namespace {

using json = nlohmann::ordered_json;

const std::string kCtn = "BeachScene/BeachController/";

// The one object of a dump at `path` (the first, when props share it), or a failure.
const json& at(const Result& r, const std::string& dump, const std::string& path) {
  static const json none = json::object();
  const json* o = r.object(dump, path);
  EXPECT_NE(o, nullptr) << path << " in " << dump;
  return o ? *o : none;
}

float num(const json& o, const char* key, int i) { return o.contains(key) ? o[key][i].get<float>() : NAN; }
bool collider_on(const json& o) { return o.contains("collider") && o["collider"]["enabled"].get<bool>(); }
bool playing(const json& o) { return o.value("playing", false); }
bool has(const json& o, const char* component) {
  if (!o.contains("components")) return false;
  const auto& c = o["components"];
  return std::find(c.begin(), c.end(), component) != c.end();
}
bool heard(const Result& r, const std::string& dump, const std::string& event) {
  const json& s = r.dumps.at(dump)["sounds"];
  return std::find(s.begin(), s.end(), event) != s.end();
}
// Objects of a dump under `prefix` whose name is `name`.
std::vector<const json*> named(const Result& r, const std::string& dump, const std::string& prefix,
                               const std::string& name) {
  std::vector<const json*> out;
  for (const auto& o : r.dumps.at(dump)["objects"])
    if (o["name"] == name && o["path"].get<std::string>().starts_with(prefix)) out.push_back(&o);
  return out;
}

TEST(LivingE2e, EveryBeachPropMovesAndComesBackToRest) {
  test::reset_statics();
  const Result r = run(read_script("living_beach.txt"), "living_beach");
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  const std::string sub = kCtn + "Submarine", seat = sub + "/Submarine_Child", ski = kCtn + "JetSki";
  const std::string boat = kCtn + "BoatWay/Boat";

  // The submarine's trip with Nora aboard, the jet ski riding over it.
  EXPECT_NE(r.object("01_seated.json", seat + "/Nora"), nullptr) << "Nora sits in the submarine";
  {
    SCOPED_TRACE("diving");
    EXPECT_TRUE(has(at(r, "02_diving.json", sub), "TapButton (disabled)")) << "no taps during the trip";
    EXPECT_FALSE(collider_on(at(r, "02_diving.json", seat + "/Nora"))) << "the passenger cannot be taken out";
    EXPECT_NEAR(num(at(r, "02_diving.json", sub + "/SubCap"), "rotation", 2), 0, 0.01f) << "the hatch is shut";
    EXPECT_LT(num(at(r, "03_down.json", sub), "local", 1), -5.0f) << "down under";
    const float x = num(at(r, "02_diving.json", ski), "local", 0);
    EXPECT_GT(x, -51.0f);
    EXPECT_LT(x, -37.2f);
    EXPECT_TRUE(playing(at(r, "02_diving.json", ski + "/JetSkiSpray")));
    EXPECT_TRUE(heard(r, "02_diving.json", "play ShipSound"));
    EXPECT_TRUE(heard(r, "02_diving.json", "play Ship3Sound"));
  }
  {
    SCOPED_TRACE("back at rest");
    const json& s = at(r, "04_rest.json", sub);
    EXPECT_NEAR(num(s, "local", 1), -2.0254f, 1e-3f);
    EXPECT_TRUE(has(s, "TapButton"));
    EXPECT_NEAR(num(at(r, "04_rest.json", sub + "/SubCap"), "rotation", 2), 88, 0.01f);
    EXPECT_NEAR(num(at(r, "04_rest.json", seat), "local", 1), 0.72f, 1e-3f);
    EXPECT_TRUE(collider_on(at(r, "04_rest.json", seat + "/Nora"))) << "Nora can be taken out again";
    EXPECT_NEAR(num(at(r, "04_rest.json", ski), "local", 0), -37.18f, 1e-3f);
    EXPECT_NEAR(num(at(r, "04_rest.json", ski), "rotation", 1), 0, 0.01f) << "facing right";
    EXPECT_FALSE(playing(at(r, "04_rest.json", ski + "/JetSkiSpray")));
  }
  {
    SCOPED_TRACE("the boat away and back, Eli let go on its deck while it is away");
    EXPECT_TRUE(playing(at(r, "05_boat.json", boat + "/BoatSpray")));
    EXPECT_NEAR(num(at(r, "06_boat_away.json", boat), "local", 0), -48.27f, 1e-3f);
    EXPECT_FALSE(playing(at(r, "06_boat_away.json", boat + "/BoatSpray")));
    EXPECT_NEAR(num(at(r, "06_boat_away.json", ski), "local", 0), -51.08f, 1e-3f) << "the jet ski back left";
    EXPECT_NEAR(num(at(r, "06_boat_away.json", ski), "rotation", 1), 150, 0.01f);
    // Let go over the boat where it is now, Eli stands on its deck there, not in the water.
    const json& eli = at(r, "07_deck.json", kCtn + "Eli");
    EXPECT_NEAR(num(eli, "local", 1), -1.3f, 1e-3f);
    EXPECT_NEAR(num(eli, "world", 0), -42.6f, 0.6f);
    EXPECT_NEAR(num(at(r, "08_home.json", boat), "local", 0), -38.67f, 1e-3f);
    // The tap that sent the boat home fell where the boat lay over the submarine.
    EXPECT_NEAR(num(at(r, "08_home.json", sub), "local", 1), -2.0254f, 1e-3f) << "only the boat in front answered";
    EXPECT_TRUE(has(at(r, "08_home.json", sub), "TapButton"));
  }
  {
    SCOPED_TRACE("shower");
    EXPECT_NEAR(num(at(r, "09_shower.json", kCtn + "Shower"), "scale", 1), 0.8f, 1e-3f);
    for (const char* w : {"/WaterLeft", "/WaterRight"}) {
      EXPECT_TRUE(playing(at(r, "09_shower.json", kCtn + "Shower" + w)));
      EXPECT_FALSE(playing(at(r, "10_shower_off.json", kCtn + "Shower" + w)));
    }
    EXPECT_TRUE(heard(r, "09_shower.json", "play ShowerSound"));
    EXPECT_NEAR(num(at(r, "10_shower_off.json", kCtn + "Shower"), "scale", 1), 1, 1e-3f);
    EXPECT_TRUE(heard(r, "10_shower_off.json", "stop ShowerSound"));
  }
  {
    SCOPED_TRACE("sand pile");
    auto spade_at_pile = [&](const std::string& dump) {
      for (const json* o : named(r, dump, kCtn, "Collecter"))
        if (std::fabs(num(*o, "world", 0) + 58.1f) < 0.05f) return o;
      return static_cast<const json*>(nullptr);
    };
    const json* spade = spade_at_pile("11_sand.json");
    ASSERT_NE(spade, nullptr) << "the pile took the spade";
    EXPECT_FALSE(spade->contains("collider")) << "no longer the child's to move";
    EXPECT_GT(at(r, "11_sand.json", kCtn + "SandPar").value("particles", 0), 0) << "sand flies";
    EXPECT_LT(num(at(r, "11_sand.json", kCtn + "SandPile"), "scale", 0), 1);
    EXPECT_FALSE(at(r, "12_dug.json", kCtn + "SandPile")["activeInHierarchy"].get<bool>()) << "dug away";
    EXPECT_EQ(spade_at_pile("12_dug.json"), nullptr) << "and the spade with it";
    EXPECT_TRUE(r.dumps.at("12_dug.json")["state"]["CamBeachMove.CamMove"].get<bool>());
  }
  {
    SCOPED_TRACE("lights, ball and glint");
    const std::string beam = "BeachScene/LivingScenery/DiscoLights/Beam1";
    EXPECT_NE(num(at(r, "13_lights.json", beam), "rotation", 2), num(at(r, "14_lights.json", beam), "rotation", 2));
    std::set<float> ball_y, glint;
    for (const auto& [name, d] : r.dumps) {
      if (const json* b = r.object(name, "BeachScene/LivingScenery/BouncyBall")) ball_y.insert(num(*b, "local", 1));
      if (const json* g = r.object(name, "BeachScene/LivingScenery/SunGlint")) glint.insert((*g)["alpha"].get<float>());
    }
    EXPECT_GT(ball_y.size(), 3u) << "the ball bounces";
    EXPECT_EQ(glint, (std::set<float>{0, 1})) << "the glint blinks";
  }
  {
    SCOPED_TRACE("poses");
    const json& ruby = at(r, "15_poses.json", kCtn + "DrumsObj/Ruby");
    EXPECT_TRUE(ruby.contains("animator") && ruby["animator"]["params"]["DrumPos"].get<bool>())
        << "Ruby drums again when the beach is shown again";
  }
  std::filesystem::remove_all(r.dir);
}

struct Spot {
  std::string name;
  float x, y;
};

std::vector<Spot> fish_in(const Result& r, const std::string& dump, const std::string& prefix) {
  std::vector<Spot> out;
  for (const auto& o : r.dumps.at(dump)["objects"]) {
    const std::string p = o["path"];
    if (!p.starts_with(prefix) || !o.contains("components")) continue;
    const auto& c = o["components"];
    if (std::find(c.begin(), c.end(), "FishMovement") == c.end()) continue;
    out.push_back({o["name"], num(o, "world", 0), num(o, "world", 1)});
  }
  return out;
}

float distance(const Spot& a, const Spot& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whether a spot lies on a mermaid's box (a mermaid draws in front of the fish behind her and
// takes the tap).
bool behind_mermaid(const Result& r, const std::string& dump, const Spot& f) {
  for (const json* m : named(r, dump, "UnderwaterScene/Scenery/", "Deco")) {
    if (!m->contains("collider")) continue;
    const json& c = (*m)["collider"];
    if (std::fabs(f.x - c["center"][0].get<float>()) < c["size"][0].get<float>() / 2 + 0.3f &&
        std::fabs(f.y - c["center"][1].get<float>()) < c["size"][1].get<float>() / 2 + 0.3f)
      return true;
  }
  return false;
}

TEST(LivingE2e, EveryFishDartsOffAndTheMermaidsSingAndStop) {
  test::reset_statics();
  const std::string base = read_script("living_underwater.txt");
  // Where the fish are now and at three later moments; each fish is tapped at the first moment
  // it is clear of the mermaids.
  constexpr int kMoments = 8;
  constexpr float kApart = 1.5f;
  std::ostringstream probe;
  probe << base;
  for (int k = 1; k < kMoments; ++k) probe << "wait " << kApart << "\ndump probe" << k << ".json\n";
  const Result first = run(probe.str(), "living_underwater_fish");
  ASSERT_EQ(first.exit_code, 0) << first.errors;
  const std::string shoal = "UnderwaterScene/Scenery/Shoal/";
  const std::vector<Spot> fish = fish_in(first, "01_underwater.json", shoal);
  ASSERT_GE(fish.size(), 4u) << "at least four fish";

  // The same play again (the run is seeded): each fish is where the first run saw it. A tap
  // takes two frames, which the next wait gives back.
  std::ostringstream s;
  s << base;
  std::set<std::string> tapped;
  std::vector<Spot> at_tap(fish.size());
  int taps = 0;
  for (int k = 0; k < kMoments; ++k) {
    const std::string dump = k == 0 ? "01_underwater.json" : "probe" + std::to_string(k) + ".json";
    if (k > 0) s << "wait " << kApart - static_cast<float>(taps) * 2 / 60.0f << "\n";
    taps = 0;
    const std::vector<Spot> now = fish_in(first, dump, shoal);
    for (std::size_t i = 0; i < now.size() && i < at_tap.size(); ++i) {
      // In view (the camera rests at x 0 and shows 4.8 each side), clear of the mermaids.
      if (tapped.count(now[i].name) || std::fabs(now[i].x) > 4.3f || behind_mermaid(first, dump, now[i])) continue;
      tapped.insert(now[i].name);
      at_tap[i] = now[i];
      s << "tap " << now[i].x << " " << now[i].y << "\n";
      ++taps;
    }
  }
  std::filesystem::remove_all(first.dir);
  ASSERT_EQ(tapped.size(), fish.size()) << "a fish stayed behind a mermaid the whole time";
  s << "wait 0.3\ndump 02_darting.json\n";
  // The two mermaids, below their sparkles, at the two ends of the pan (swipes of open water).
  const std::string to_left = "press -1.185 1.8\nmove 1.185 1.8 0.5\nwait 1\nrelease\n";
  const std::string to_right = "press 0.01 1.8\nmove -4.75 1.8 0.5\nwait 1\nrelease\n";
  const std::string back_left = "press -0.01 1.8\nmove 4.75 1.8 0.5\nwait 1\nrelease\n";
  s << to_left << "tap -6.3 -0.9\nwait 0.2\n" << to_right << "tap 5.6 0.2\nwait 1.5\nshot 03_song.png\ndump 03_song.json\n";
  s << "tap 5.6 0.2\nwait 0.2\n" << back_left << "tap -6.3 -0.9\nwait 0.5\ndump 04_silent.json\nwait 1.5\ndump 05_swimming.json\n";
  const Result r = run(s.str(), "living_underwater");
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  const std::vector<Spot> darting = fish_in(r, "02_darting.json", shoal);
  const std::vector<Spot> later = fish_in(r, "05_swimming.json", shoal);
  ASSERT_EQ(darting.size(), fish.size());
  for (std::size_t i = 0; i < fish.size(); ++i) {
    SCOPED_TRACE(fish[i].name);
    EXPECT_TRUE(heard(r, "02_darting.json", "oneshot " + fish[i].name + " blip")) << "the tap was taken";
    EXPECT_GT(distance(at_tap[i], darting[i]), 0.02f) << "it darts off";
    EXPECT_GT(distance(darting[i], later[i]), 0.02f) << "and swims on";
  }
  const std::string deco = "UnderwaterScene/Scenery/Deco/";
  for (const char* par : {"Mermaid_Par1", "Mermaid_Par2"}) {
    SCOPED_TRACE(par);
    const std::string notes = deco + par + (par[11] == '1' ? "/Mermaid1Notes" : "/Mermaid2Notes");
    EXPECT_TRUE(playing(at(r, "03_song.json", deco + par)));
    EXPECT_TRUE(playing(at(r, "03_song.json", notes))) << "the child effect too";
    EXPECT_GT(at(r, "03_song.json", notes).value("particles", 0), 0);
    EXPECT_FALSE(playing(at(r, "04_silent.json", deco + par)));
    EXPECT_FALSE(playing(at(r, "04_silent.json", notes)));
  }
  for (const char* snd : {"Mermaid1Sound", "Mermaid2Sound"}) {
    EXPECT_TRUE(heard(r, "03_song.json", std::string("play ") + snd));
    EXPECT_TRUE(heard(r, "04_silent.json", std::string("stop ") + snd));
  }
  std::filesystem::remove_all(r.dir);
}

TEST(LivingE2e, TheTankFishDartsAndTheHandBobsOverTheRosterButton) {
  test::reset_statics();
  const std::string base = read_script("living_entrance.txt");
  const Result first = run(base, "living_entrance_fish");
  ASSERT_EQ(first.exit_code, 0) << first.errors;
  const std::vector<Spot> fish = fish_in(first, "01_entrance.json", "EntranceScene/");
  ASSERT_EQ(fish.size(), 1u) << "one fish in the tank";
  std::filesystem::remove_all(first.dir);

  std::ostringstream s;
  s << base << "tap " << fish[0].x << " " << fish[0].y << "\nwait 0.2\nshot 02_dart.png\ndump 02_dart.json\n";
  const Result r = run(s.str(), "living_entrance");
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_TRUE(heard(r, "02_dart.json", "oneshot TankFish blip"));
  EXPECT_GT(distance(fish[0], fish_in(r, "02_dart.json", "EntranceScene/").at(0)), 0.005f);
  const std::string hand = "EntranceScene/AreaUI/HintHand/Hand";
  EXPECT_TRUE(shown(r, "02_dart.json", hand)) << "the roster has not been opened yet";
  EXPECT_NE(num(at(r, "01_entrance.json", hand), "local", 1), num(at(r, "02_dart.json", hand), "local", 1)) << "it bobs";
  std::filesystem::remove_all(r.dir);
}

}  // namespace
}  // namespace ts::e2e
