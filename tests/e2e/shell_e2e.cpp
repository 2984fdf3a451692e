// The shell script (shell.txt) on the real game: the exit dialog on every screen, the
// entrance-to-beach progress bar with its interstitial, and yes ending the run.
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "tests/e2e/e2e.h"
#include "tests/scene/game_fixture.h"

namespace ts::e2e {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

constexpr const char* kDialog = "ExitDialogCanvas/ExitDialog";

// Local x of the exit dialog: 0 when it is up, 1250 when it is put away. An absent dialog gives
// -1, which matches neither.
float dialog_x(const Result& r, const std::string& dump) {
  const json* o = r.object(dump, kDialog);
  return o ? (*o)["local"][0].get<float>() : -1;
}
// Returns a reference into r, so r must outlive it. A dump that was not written makes at() throw
// instead of giving an empty state.
const json& state(const Result& r, const std::string& dump) { return r.dumps.at(dump)["state"]; }

TEST(ShellE2e, TheDialogOnEveryScreenTheBeachBarAndYesEndingTheRun) {
  test::reset_statics();
  bool quit = false, said = false;
  app::RunOptions o;
  o.script_name = "shell.txt";
  // Both values come from the live world, which the result does not carry. A later call overwrites
  // an earlier one, so the last call decides.
  o.inspect = [&](eng::World& w) {
    quit = w.app().quit_requested;
    said = w.log().contains("shell: leaving the game from the exit dialog");
  };
  const Result r = run(read_script("shell.txt"), "shell", o);
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;

  EXPECT_TRUE(shown(r, "03a_loading_dialog.json", "LoadingScene"));
  for (const char* d : {"01_menu_dialog.json", "03a_loading_dialog.json", "04_entrance_dialog.json",
                        "08_beach_dialog.json", "09_underwater_dialog.json", "10_wardrobe_dialog.json"}) {
    // Place and flag are checked together, so a dialog that is drawn but not registered as open,
    // or the reverse, fails.
    EXPECT_FLOAT_EQ(dialog_x(r, d), 0) << d;
    EXPECT_EQ(state(r, d)["GameManager.b_ExitDialogEnable"], true) << d;
  }
  // The menu's buttons are hidden while the dialog is up, and the answer no must bring them back.
  EXPECT_FALSE(shown(r, "01_menu_dialog.json", "MainmenuScene/Canvas_Btn"));
  EXPECT_FLOAT_EQ(dialog_x(r, "02_menu_no.json"), 1250);
  EXPECT_EQ(state(r, "02_menu_no.json")["GameManager.b_ExitDialogEnable"], false);
  EXPECT_TRUE(shown(r, "02_menu_no.json", "MainmenuScene/Canvas_Btn"));
  EXPECT_TRUE(shown(r, "09_underwater_dialog.json", "UnderwaterScene"));
  EXPECT_TRUE(shown(r, "10_wardrobe_dialog.json", "ClothScene"));

  // Entrance to beach: the bar at 0.3 after 1 s, the one interstitial after 0.4, then gone.
  const int before = state(r, "03_entrance.json")["MobAdsNetwork.interstitial_calls"];
  // The beach is already shown while the bar is still over it, so both are expected in the same
  // dump.
  EXPECT_TRUE(shown(r, "05_beach_overlay.json", "canvas3/loadingScene"));
  EXPECT_TRUE(shown(r, "05_beach_overlay.json", "BeachScene"));
  EXPECT_EQ(state(r, "05_beach_overlay.json")["MobAdsNetwork.interstitial_calls"], before);
  // Counted from the value at the entrance, as earlier steps may have made calls. With 2 before,
  // the three dumps must read 2, 3 and 3: none too early, one in all.
  EXPECT_EQ(state(r, "06_beach_ad.json")["MobAdsNetwork.interstitial_calls"], before + 1);
  EXPECT_FALSE(shown(r, "07_beach.json", "canvas3/loadingScene"));
  EXPECT_EQ(state(r, "07_beach.json")["MobAdsNetwork.interstitial_calls"], before + 1);
  EXPECT_EQ(state(r, "07_beach.json")["ExitBox3.ok"], false);

  // Yes: the run stopped at that line, with a line in its output; nothing after it ran.
  EXPECT_TRUE(quit);
  EXPECT_TRUE(said);
  // The search starts at the colon, so what the line has in front of it is left open.
  EXPECT_NE(r.output.find(": the game quit; the rest of the script is skipped"), std::string::npos) << r.output;
  EXPECT_FALSE(r.dumps.contains("99_never.json"));
  EXPECT_TRUE(fs::exists(r.dir / "05_beach_overlay.png"));
  fs::remove_all(r.dir);
}

// What the gate dealt, read from a dump: the digits asked for in order, and which key shows
// each digit.
struct Deal {
  std::vector<int> asked;
  // From the digit shown to the name of its key, since a key's name need not match its digit: if
  // Key4 shows 7, the entry is 7 to "Key4".
  std::map<int, std::string> key;
};

// Reads the prompt's number words and the face of each key. A prompt ending in ": four, one, nine"
// gives 4, 1, 9. Without a prompt the deal comes back empty, and the callers' check for three
// digits stops the test.
Deal read_deal(const Result& r, const std::string& dump) {
  constexpr const char* kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
  Deal d;
  const json* prompt = r.object(dump, "ParentalGate/GatePanel/Card/Prompt");
  if (!prompt) return d;
  std::string text = (*prompt)["text"];
  // Without a colon, find gives npos, and npos + 1 wraps to 0, so the whole text is kept.
  text = text.substr(text.find(':') + 1);
  std::stringstream words(text);
  for (std::string w; words >> w;) {
    // The comma has to go first, or "four," would match no word in the table. Words not in the
    // table are passed over.
    if (w.back() == ',') w.pop_back();
    for (int i = 0; i < 10; ++i)
      if (w == kWords[i]) d.asked.push_back(i);
  }
  for (int i = 0; i < 10; ++i) {
    const std::string name = "Key" + std::to_string(i);
    // A key without a digit in the dump gets no entry, and a later key.at() for that digit throws.
    if (const json* digit = r.object(dump, "ParentalGate/GatePanel/Card/" + name + "/Digit"))
      d.key[std::stoi((*digit)["text"].get<std::string>())] = name;
  }
  return d;
}

// The script up to the mark `#@name` (the mark's line left out), or whole without it.
std::string up_to(const std::string& script, const std::string& mark) {
  const std::size_t at = script.find("#@" + mark);
  return at == std::string::npos ? script : script.substr(0, at);
}
// Puts one click line for each key in place of the mark's line. The mark must be in the script: if
// it is absent, replace() throws. The script is taken by value, so the caller's text keeps its
// marks for the next run.
std::string with_taps(std::string script, const std::string& mark, const std::vector<std::string>& keys) {
  std::string taps;
  for (const std::string& k : keys) taps += "click " + k + "\n";
  const std::size_t at = script.find("#@" + mark);
  // The count takes in the line break: a mark at 10 with its line ending at 17 removes 17 - 10 + 1
  // = 8 characters.
  return script.replace(at, script.find('\n', at) - at + 1, taps);
}

// The digits are known only from a dump, so the script is played three times from the start, each
// time one answer further. This needs the same deals to come up in each run for the same taps;
// otherwise keys learned in one run would be wrong in the next.
TEST(ShellE2e, TheRateButtonOpensTheStorePageOnlyAfterTheRightNumbers) {
  const std::string script = read_script("shell_gate.txt");
  auto play = [&](const std::string& text) {
    test::reset_statics();
    Result r = run(text, "shell_gate");
    test::reset_statics();
    return r;
  };
  // Learn the first deal, tap a key that is wrong for it, learn the second deal.
  const Result first = play(up_to(script, "wrong"));
  ASSERT_EQ(first.exit_code, 0) << first.errors;
  const Deal d1 = read_deal(first, "01_gate.json");
  ASSERT_EQ(d1.asked.size(), 3u);
  // The digit after the first one asked for, with 9 going round to 0, so it is sure to differ from
  // it.
  const std::string wrong = d1.key.at((d1.asked[0] + 1) % 10);
  // Cut at "right" first, then filled at "wrong". This works because the wrong mark comes earlier
  // in the script; otherwise the cut would remove it.
  const std::string until_right = with_taps(up_to(script, "right"), "wrong", {wrong});
  const Result second = play(until_right);
  ASSERT_EQ(second.exit_code, 0) << second.errors;
  const Deal d2 = read_deal(second, "03_gate_again.json");
  ASSERT_EQ(d2.asked.size(), 3u);

  // The second deal differs from the first in use: its three keys must be tapped in the order
  // asked, and they go in after the same wrong tap that led to it.
  const Result r = play(with_taps(with_taps(script, "wrong", {wrong}), "right",
                                  {d2.key.at(d2.asked[0]), d2.key.at(d2.asked[1]), d2.key.at(d2.asked[2])}));
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_TRUE(shown(r, "01_gate.json", "ParentalGate/GatePanel"));
  EXPECT_EQ(r.dumps.at("01_gate.json")["timeScale"], 0);
  EXPECT_FALSE(shown(r, "02_closed.json", "ParentalGate/GatePanel"));
  EXPECT_EQ(r.dumps.at("02_closed.json")["timeScale"], 1);
  EXPECT_TRUE(log_has(r, "02_closed.json", "gate: wrong answer, nothing opened"));
  // The log must also lack any opening, so a gate that reports a wrong answer and opens the page
  // anyway fails.
  EXPECT_FALSE(log_has(r, "02_closed.json", "open: "));
  EXPECT_TRUE(shown(r, "03_gate_again.json", "ParentalGate/GatePanel"));
  EXPECT_FALSE(shown(r, "04_opened.json", "ParentalGate/GatePanel"));
  EXPECT_EQ(r.dumps.at("04_opened.json")["timeScale"], 1);
  EXPECT_TRUE(log_has(r, "04_opened.json", "open: market://details?id=com.tinyshores.game (recorded)"));
  // Goes over pointers so that the results, with all their dumps, are not copied.
  for (const Result* x : {&first, &second, &r}) fs::remove_all(x->dir);
}

TEST(ShellE2e, TheRatingPromptTakesTheBackKeyAsLaterAndRatesOnlyThroughTheGate) {
  const std::string script = read_script("shell_rate.txt");
  auto play = [&](const std::string& text) {
    test::reset_statics();
    Result r = run(text, "shell_rate");
    test::reset_statics();
    return r;
  };
  // One shortened run serves twice: its dumps are checked for the prompt and the back key, and its
  // last one gives the deal that both answers below are built from.
  const Result first = play(up_to(script, "answer"));
  ASSERT_EQ(first.exit_code, 0) << first.errors;
  EXPECT_TRUE(shown(first, "01_prompt.json", "RateUs"));
  EXPECT_EQ(first.dumps.at("01_prompt.json")["timeScale"], 0);
  // The back key answered the prompt as later: home to the entrance, the dialog still out.
  EXPECT_FALSE(shown(first, "02_later.json", "RateUs"));
  EXPECT_TRUE(shown(first, "02_later.json", "EntranceScene"));
  EXPECT_FALSE(shown(first, "02_later.json", "BeachScene"));
  EXPECT_FLOAT_EQ(dialog_x(first, "02_later.json"), 1250);
  EXPECT_EQ(state(first, "02_later.json")["GameManager.b_ExitDialogEnable"], false);
  EXPECT_EQ(first.dumps.at("02_later.json")["timeScale"], 1);
  // Rate: the prompt is gone and the gate asks over the entrance, the game still frozen.
  EXPECT_FALSE(shown(first, "03_gate.json", "RateUs"));
  EXPECT_TRUE(shown(first, "03_gate.json", "ParentalGate/GatePanel"));
  EXPECT_TRUE(shown(first, "03_gate.json", "EntranceScene"));
  EXPECT_EQ(first.dumps.at("03_gate.json")["timeScale"], 0);
  const Deal d = read_deal(first, "03_gate.json");
  ASSERT_EQ(d.asked.size(), 3u);

  // The first digit is right and the second is one too high, so the gate has to refuse after a
  // good start. No third tap is given, as the gate is expected to close on the second.
  const Result wrong = play(with_taps(script, "answer", {d.key.at(d.asked[0]), d.key.at((d.asked[1] + 1) % 10)}));
  ASSERT_EQ(wrong.exit_code, 0) << wrong.errors;
  EXPECT_FALSE(shown(wrong, "04_answered.json", "ParentalGate/GatePanel"));
  EXPECT_TRUE(log_has(wrong, "04_answered.json", "gate: wrong answer, nothing opened"));
  EXPECT_FALSE(log_has(wrong, "04_answered.json", "open: "));
  EXPECT_EQ(wrong.dumps.at("04_answered.json")["timeScale"], 1);

  // Built from the untouched script and the first run's deal, so it does not depend on the wrong
  // run.
  const Result right =
      play(with_taps(script, "answer", {d.key.at(d.asked[0]), d.key.at(d.asked[1]), d.key.at(d.asked[2])}));
  ASSERT_EQ(right.exit_code, 0) << right.errors;
  EXPECT_FALSE(shown(right, "04_answered.json", "ParentalGate/GatePanel"));
  EXPECT_TRUE(log_has(right, "04_answered.json", "open: market://details?id=com.tinyshores.game (recorded)"));
  // Time runs again after a right answer as it does after a wrong one; a gate that left it at 0
  // would leave the game frozen.
  EXPECT_EQ(right.dumps.at("04_answered.json")["timeScale"], 1);
  EXPECT_TRUE(shown(right, "04_answered.json", "EntranceScene"));
  fs::remove_all(right.dir);
}

}  // namespace
}  // namespace ts::e2e
