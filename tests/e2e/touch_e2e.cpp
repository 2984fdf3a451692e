// The touch script (touch.txt) played by the headless runner on the real game: every tap in
// every area is answered, as the dump's sounds show (small props taken just off their pictures
// and the turtle's lap among them), and the faces blink, smile while carried and beam when fed.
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

// The answers among them: the touch sounds without their take number, the scenery's as they are,
// and a prop's pick-up, eating and put-down sounds by their sources' names.
std::vector<std::string> answers(const std::vector<std::string>& sounds) {
  std::vector<std::string> out;
  for (const std::string& s : sounds) {
    if (s.rfind("oneshot SceneryTaps ", 0) == 0) out.push_back(s.substr(20));
    if (s.rfind("oneshot TouchSounds ", 0) == 0) out.push_back(s.substr(20, s.size() - 21));
    for (const char* prop : {"play DownSound", "play UpSound", "play EatingSound"})
      if (s == prop) out.push_back(s.substr(5));
  }
  return out;
}

// Whether the face overlay of the entrance's character shows in that dump, in the room or the roster.
bool face(const Result& r, const std::string& dump, const std::string& who, const std::string& overlay) {
  const std::string tail = "/" + who + "/Parts/Head/" + overlay;
  for (const json& o : r.dumps.at(dump)["objects"]) {
    const std::string path = o["path"].get<std::string>();
    if (path.rfind("EntranceScene/", 0) == 0 && path.ends_with(tail)) return o["alpha"].get<double>() > 0.5;
  }
  ADD_FAILURE() << "no " << who << " in " << dump;
  return false;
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
  for (const Area& a :
       {Area{"00_start.json",
             "01_entrance.json",
             {"knock", "chime", "knock", "rustle", "happy", "land", "knock", "chime", "DownSound", "UpSound"}},
        {"01_entrance.json", "01_happy.json", {"creak", "happy", "land", "DownSound", "EatingSound", "UpSound"}},
        {"02_beach_start.json", "02_beach.json", {"knock", "boing"}},
        {"03_wardrobe_start.json", "03_wardrobe.json", {"knock", "chime"}},
        {"04_underwater_start.json",
         "04_underwater.json",
         {"clack", "bubbles", "boing", "swish", "DownSound", "UpSound"}}}) {
    ASSERT_TRUE(r.dumps.count(a.from) && r.dumps.count(a.to)) << a.to;
    EXPECT_EQ(answers(between(r, a.from, a.to)), a.expected) << a.to;
  }
  // The faces the shots show: every face blinking at the cue, Leo smiling while carried, Mia
  // beaming as she eats.
  EXPECT_FALSE(face(r, "01_entrance.json", "Mia", "FaceBlink"));
  for (const char* who : {"Mia", "Leo", "Zoe", "Omar"}) EXPECT_TRUE(face(r, "01_blink.json", who, "FaceBlink")) << who;
  EXPECT_TRUE(face(r, "01_smile.json", "Leo", "FaceSmile"));
  EXPECT_FALSE(face(r, "01_smile.json", "Mia", "FaceSmile"));
  EXPECT_TRUE(face(r, "01_happy.json", "Mia", "FaceJoy"));
  EXPECT_FALSE(face(r, "01_happy.json", "Leo", "FaceJoy"));
}

}  // namespace
}  // namespace ts::e2e
