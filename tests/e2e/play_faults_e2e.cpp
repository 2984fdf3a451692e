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

float world_x(const Result& r, const std::string& dump, const std::string& path) {
  const json* o = r.object(dump, path);
  return o ? (*o)["world"][0].get<float>() : 1e9f;
}

TEST(PlayFaultsE2e, OneTapIsOneScreenAndAHiddenScreenForgetsItsPress) {
  test::reset_statics();
  const Result r = run(read_script("play_faults_taps.txt"), "play_faults_taps");
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  ASSERT_TRUE(shown(r, "00_entrance.json", "EntranceScene"));
  EXPECT_TRUE(shown(r, "01_beach.json", "BeachScene")) << "three quick taps went past the beach";
  EXPECT_FALSE(shown(r, "01_beach.json", "UnderwaterScene"));
  EXPECT_TRUE(shown(r, "02_entrance.json", "EntranceScene")) << "three quick taps went past the entrance";
  EXPECT_FALSE(shown(r, "02_entrance.json", "MainmenuScene"));
  ASSERT_TRUE(shown(r, "03_menu.json", "MainmenuScene"));
  ASSERT_TRUE(shown(r, "04_entrance.json", "EntranceScene"));
  EXPECT_FLOAT_EQ(world_x(r, "04_entrance.json", "EntranceScene/AreaCamera"), 0.0f)
      << "the camera moved with no finger down";
  fs::remove_all(r.dir);
}

TEST(PlayFaultsE2e, LeavingTheBeachFromItsStageBringsTheMusicBack) {
  test::reset_statics();
  bool music = false;
  app::RunOptions o;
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

}  // namespace
}  // namespace ts::e2e
