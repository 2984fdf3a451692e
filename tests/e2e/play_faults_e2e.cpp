// The real game played the way a small child plays it: quick repeated taps, a screen hidden
// under a press, the beach left from its music stage, things let go at and past the edges.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/audio/audio.h"
#include "platform/scene/world.h"
#include "tests/e2e/e2e.h"
#include "tests/scene/game_fixture.h"

namespace ts::e2e {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// World x of an object in a dump, or 1e9 when the dump does not hold it. The large value makes an
// absent object fail the checks made with it here: 1e9 is neither near 0 or -3.88 nor below -56.
float world_x(const Result& r, const std::string& dump, const std::string& path) {
  const json* o = r.object(dump, path);
  return o ? (*o)["world"][0].get<float>() : 1e9f;
}

TEST(PlayFaultsE2e, OneTapIsOneScreenAndAHiddenScreenForgetsItsPress) {
  test::reset_statics();
  const Result r = run(read_script("play_faults_taps.txt"), "play_faults_taps");
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  // An ASSERT ends the test here, since the later screens mean nothing if the run did not start at
  // the entrance.
  ASSERT_TRUE(shown(r, "00_entrance.json", "EntranceScene"));
  EXPECT_TRUE(shown(r, "01_beach.json", "BeachScene")) << "three quick taps went past the beach";
  EXPECT_FALSE(shown(r, "01_beach.json", "UnderwaterScene"));
  EXPECT_TRUE(shown(r, "02_entrance.json", "EntranceScene")) << "three quick taps went past the entrance";
  EXPECT_FALSE(shown(r, "02_entrance.json", "MainmenuScene"));
  ASSERT_TRUE(shown(r, "03_menu.json", "MainmenuScene"));
  ASSERT_TRUE(shown(r, "04_entrance.json", "EntranceScene"));
  EXPECT_FLOAT_EQ(world_x(r, "04_entrance.json", "EntranceScene/AreaCamera"), 0.0f)
      << "the camera moved with no finger down";
  // Reached only when no ASSERT has returned early, so a run stopped by one keeps its output
  // folder. A failed EXPECT still gets here.
  fs::remove_all(r.dir);
}

TEST(PlayFaultsE2e, LeavingTheBeachFromItsStageBringsTheMusicBack) {
  test::reset_statics();
  bool music = false;
  app::RunOptions o;
  // The hook reads the sound from the live world. The flag starts false and is written only when
  // both the object and its audio source are found, so if neither call nor world ever provides
  // them, the music check below fails.
  o.inspect = [&](eng::World& w) {
    if (eng::Object* bg = w.find("BGSound"))
      if (auto* s = bg->get<eng::AudioSource>()) music = s->is_playing();
  };
  const Result r = run(read_script("play_faults_stage.txt"), "play_faults_stage", o);
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  ASSERT_LT(world_x(r, "01_stage.json", "BeachScene/AreaCamera"), -56.0f) << "the swipes did not reach the stage";
  ASSERT_TRUE(shown(r, "02_entrance.json", "EntranceScene"));
  EXPECT_TRUE(music) << "the game is silent";
  fs::remove_all(r.dir);
}

// Left edge of what a pan of the entrance shows: its left bound less half the view.
constexpr float kEntranceLeftEdge = -3.88f - 4.8f;

// Left side of a collider: its centre less half its width, so centre -8 and width 1 give -8.5. An
// absent object or collider gives -1e9, low enough to fail the "not past the edge" check, where
// the 1e9 of world_x would pass it.
float collider_left(const Result& r, const std::string& dump, const std::string& path) {
  const json* o = r.object(dump, path);
  if (!o || !o->contains("collider")) return -1e9f;
  const json& c = (*o)["collider"];
  return c["center"][0].get<float>() - c["size"][0].get<float>() / 2;
}

TEST(PlayFaultsE2e, ThingsLetGoPastTheEdgeStayWhereAPanShowsThem) {
  test::reset_statics();
  const Result r = run(read_script("play_faults_edge.txt"), "play_faults_edge");
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  ASSERT_NEAR(world_x(r, "01_left_end.json", "EntranceScene/AreaCamera"), -3.88f, 1e-3f);
  const std::string mia = "EntranceScene/EntranceController/Mia";
  ASSERT_TRUE(r.object("02_edge.json", mia)) << "Mia was not put into the room";
  EXPECT_GE(collider_left(r, "02_edge.json", mia), kEntranceLeftEdge - 1e-3f);
  // Found by name, scene and place, as the name alone is not taken to be enough. The pointer
  // refers into the dumps held by r, so r must outlive it; with several matches the last one wins.
  const json* teddy = nullptr;
  for (const auto& o : r.dumps.at("02_edge.json")["objects"])
    if (o["name"] == "Collecter" && o["path"].get<std::string>().starts_with("EntranceScene/") &&
        o["world"][0].get<float>() < -7)
      teddy = &o;
  ASSERT_TRUE(teddy) << "the teddy was not let go at the edge";
  EXPECT_NEAR((*teddy)["local"][1].get<float>(), -2.7f, 1e-4f) << "on the floor";
  const json& box = (*teddy)["collider"];
  const float left = box["center"][0].get<float>() - box["size"][0].get<float>() / 2;
  // The edge is -3.88 - 4.8 = -8.68. The roster button check that follows is tighter, at -7.592: a
  // left side at -8 passes here and fails there.
  EXPECT_GE(left, kEntranceLeftEdge - 1e-3f);
  // Clear of the roster button, which sits 4.16 left of the camera at the floor's height.
  EXPECT_GE(left, -3.88f - 4.16f + 0.448f - 1e-3f) << "under the roster button";
  fs::remove_all(r.dir);
}

}  // namespace
}  // namespace ts::e2e
