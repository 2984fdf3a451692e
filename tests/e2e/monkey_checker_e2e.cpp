// The toddler monkey's checker on a real submarine trip: a passenger seated in the submarine
// rides under the water with it and comes back, and all the while it counts as found; a
// character that really goes missing is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "tests/e2e/e2e.h"
#include "tests/scene/game_fixture.h"
#include "tools/monkey/checker.h"

namespace ts::e2e {
namespace {

const std::string kSeat = "BeachScene/BeachController/Submarine/Submarine_Child/Max";

// To the bay (the camera at x -40), Max out of the open roster into the water, onto the boat,
// its deck and the submarine's seat; then a tap on the hull and dumps through the trip (12 s).
std::string trip_script() {
  std::string s = "click PlayBtn\nwait 3\nclick BeachBtn\nwait 4\n";
  for (int from = -4; from >= -36; from -= 8)
    s += "press " + std::to_string(from) + " 1.5\nmove " + std::to_string(from + 8) + " 1.5 0.3\nwait 0.3\nrelease\n";
  s += "wait 0.5\nclick RosterBtn\nwait 0.6\ndrag -36.6 -1.76 -44.1 -0.3 0.4\nwait 0.3\nclick RosterBtn\nwait 0.6\n"
       "drag -43.3 -2.7 -36.5 -0.51 0.4\nwait 0.3\ndrag -36.3 -1.6 -35.5 0.45 0.4\nwait 0.3\n"
       "drag -35.5 -0.6 -44 -0.6 0.4\nwait 0.3\ndump seated.json\ntap -43 -2.5\n";
  for (int i = 1; i <= 6; ++i) s += "wait 2\ndump trip_" + std::to_string(i) + ".json\n";
  return s + "wait 3\ndump after.json\n";
}

struct Checked {
  Result result;
  std::vector<std::string> failures;
};

Checked run_checked(const std::function<void(eng::World&, const std::string&)>& after_check = {}) {
  test::reset_statics();
  monkey::Checker checker;
  app::RunOptions o;
  o.on_dump = [&](eng::World& w, const std::filesystem::path& file) {
    checker.check(w, file);
    if (after_check) after_check(w, file.filename().string());
  };
  Checked c{run(trip_script(), "monkey_checker", o), {}};
  test::reset_statics();
  c.failures = checker.failures();
  return c;
}

TEST(MonkeyChecker, APassengerOnASubmarineTripIsFoundAndALostCharacterIsTold) {
  const Checked ok = run_checked();
  ASSERT_EQ(ok.result.exit_code, 0) << ok.result.errors;
  EXPECT_TRUE(ok.failures.empty()) << ok.failures.front();
  // The trip happened: Max sat in the hull under the water, and was on the seat after it.
  bool dived = false;
  for (int i = 1; i <= 6; ++i) {
    const auto* max = ok.result.object("trip_" + std::to_string(i) + ".json", kSeat);
    ASSERT_TRUE(max) << "trip_" << i;
    dived = dived || (*max)["world"][1].get<double>() < -3;
  }
  EXPECT_TRUE(dived);
  EXPECT_TRUE(ok.result.object("after.json", kSeat));

  const Checked lost = run_checked([](eng::World& w, const std::string& file) {
    if (file != "trip_2.json") return;
    if (eng::Object* max = w.find_any("Max")) w.destroy(*max);
  });
  ASSERT_EQ(lost.result.exit_code, 0) << lost.result.errors;
  ASSERT_FALSE(lost.failures.empty());
  EXPECT_NE(lost.failures.front().find("trip_3.json: BeachScene: a character is lost"), std::string::npos)
      << lost.failures.front();
}

}  // namespace
}  // namespace ts::e2e
