// The touch script (touch.txt) played by the headless runner on the real game: every tap in
// every area is answered, as the dump's sounds show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/e2e.h"
#include "tests/scene/game_fixture.h"

namespace ts::e2e {
namespace {

using json = nlohmann::ordered_json;

// The sounds played between two dumps, in order.
std::vector<std::string> between(const Result& r, const std::string& from, const std::string& to) {
  const json& a = r.dumps.at(from)["sounds"];
  const json& b = r.dumps.at(to)["sounds"];
  std::vector<std::string> out;
  for (std::size_t i = a.size(); i < b.size(); ++i) out.push_back(b[i].get<std::string>());
  return out;
}

// The answers among them: the touch sounds without their take number, the scenery's as they are.
std::vector<std::string> answers(const std::vector<std::string>& sounds) {
  std::vector<std::string> out;
  for (const std::string& s : sounds) {
    if (s.rfind("oneshot SceneryTaps ", 0) == 0) out.push_back(s.substr(20));
    if (s.rfind("oneshot TouchSounds ", 0) == 0) out.push_back(s.substr(20, s.size() - 21));
  }
  return out;
}

TEST(TouchE2e, EveryTapInEveryAreaIsAnswered) {
  test::reset_statics();
  const Result r = run(read_script("touch.txt"), "touch");
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  struct Area {
    const char *from, *to;
    std::vector<std::string> expected;
  };
  for (const Area& a : {Area{"00_start.json", "01_entrance.json", {"knock", "chime", "knock", "rustle", "happy", "land"}},
                        {"02_beach_start.json", "02_beach.json", {"knock", "boing"}},
                        {"03_wardrobe_start.json", "03_wardrobe.json", {"knock", "chime"}},
                        {"04_underwater_start.json", "04_underwater.json", {"clack", "bubbles", "boing"}}}) {
    ASSERT_TRUE(r.dumps.count(a.from) && r.dumps.count(a.to)) << a.to;
    EXPECT_EQ(answers(between(r, a.from, a.to)), a.expected) << a.to;
  }
}

}  // namespace
}  // namespace ts::e2e
