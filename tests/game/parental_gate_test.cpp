// The parental gate: only the right three taps open the address; every other way out opens
// nothing and gives the game its time back. The back key goes to the topmost panel first, and
// the rate button asks the gate for the game's store page.
#include "shell/parental_gate.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

#include "ads/mob_ads_network.h"
#include "common/back_key.h"
#include "common/outbound_link.h"
#include "platform/log/log.h"
#include "platform/open/opener.h"
#include "platform/render/ui.h"
#include "platform/time/clock.h"
#include "platform/time/pause.h"
#include "spine_fixture.h"

namespace ts::test {
namespace {

// Drives the gate in a small scene built by hand, stepping the world one frame at a time and
// reading the results back from a recording opener, a callback counter, the pause state and the
// log. The opener is installed on the class and not on one gate, so the scene clears the statics
// first and takes its opener back when it ends. An ask deals the digits, so a test must ask before
// it looks up a key to tap. The back-key test needs no gate and works on the handler list
// directly.
constexpr float kFrame = 1.0f / 60;

// A gate with its panel, ten keys and a close button, and a recording opener for the phone.
struct GateScene {
  eng::World w;
  ParentalGate* gate = nullptr;
  eng::Object* panel = nullptr;
  eng::Text* prompt = nullptr;
  std::shared_ptr<eng::RecordingOpener> opener =
      std::make_shared<eng::RecordingOpener>(std::vector<std::string>{"market"});
  int opened_calls = 0;

  GateScene() {
    reset_statics();
    ParentalGate::install_opener(opener);
    eng::Object& canvas = w.create("Gate");
    canvas.add<eng::Canvas>();
    gate = &canvas.add<ParentalGate>();
    panel = &w.create("GatePanel", &canvas);
    gate->Panel = panel->ref();
    prompt = &w.create("Prompt", panel).add<eng::Text>();
    gate->Prompt = prompt->ref<eng::Text>();
    // A key's place in Keys is also its place in key_digits(), which key_for relies on. The Digit
    // texts start empty because the gate writes the dealt digits into them.
    for (int i = 0; i < 10; ++i) {
      eng::Object& key = w.create("Key" + std::to_string(i), panel);
      gate->Keys.push_back(key.add<eng::Button>().ref<eng::Button>());
      w.create("Digit", &key).add<eng::Text>();
    }
    eng::Object& close = w.create("CloseBtn", panel);
    auto& b = close.add<eng::Button>();
    b.on_click.push_back({canvas.ref(), "ParentalGate", "CloseClick"});
    gate->CloseBtn = b.ref<eng::Button>();
    // Hidden only once everything is wired, then stepped, so each test starts from a closed gate.
    panel->set_active(false);
    w.step(kFrame);
  }
  ~GateScene() { ParentalGate::install_opener(nullptr); }

  bool ask(const std::string& url) {
    // The callback holds a pointer to this scene, so the scene must stay where it is while an ask
    // is pending.
    return ask_to_open(w, url, [this] { ++opened_calls; });
  }
  // The key that shows `digit`.
  eng::Button& key_for(int digit) {
    for (std::size_t i = 0; i < gate->key_digits().size(); ++i)
      if (gate->key_digits()[i] == digit) return *gate->Keys[i].get();
    // Records the failure without stopping the test, then hands back the first key because a
    // reference has to point at something.
    ADD_FAILURE() << "no key shows " << digit;
    return *gate->Keys[0].get();
  }
  // The next digit up, wrapping round so that it stays on the keypad: 4 gives 5 and 9 gives 0. It
  // can never equal the digit passed in.
  eng::Button& wrong_key(int digit) { return key_for((digit + 1) % 10); }
  void tap(eng::Button& b) {
    b.click();
    w.step(kFrame);
  }
  float time_scale() { return w.clock().time_scale(); }
};

TEST(ParentalGate, TheRightNumbersInOrderOpenTheAddressOnceAndUnfreeze) {
  GateScene s;
  ASSERT_TRUE(s.ask("https://example.com/page"));
  s.w.step(kFrame);
  EXPECT_TRUE(s.panel->active_self());
  EXPECT_TRUE(s.w.pause().holds(ParentalGate::kPauseReason));
  // Game time stands still from here, yet the taps below must still be answered by stepping the
  // world.
  EXPECT_EQ(s.time_scale(), 0);
  const auto asked = s.gate->asked();
  EXPECT_EQ(s.prompt->text, "Tap the numbers in order: " + std::string(digit_word(asked[0])) + ", " +
                                std::string(digit_word(asked[1])) + ", " + std::string(digit_word(asked[2])));
  // Each key shows the digit the gate dealt it, and the ten keys show ten different digits.
  std::vector<int> seen;
  for (std::size_t i = 0; i < s.gate->Keys.size(); ++i) {
    EXPECT_EQ(s.gate->Keys[i]->object().get_in_children_first<eng::Text>()->text,
              std::to_string(s.gate->key_digits()[i]));
    seen.push_back(s.gate->key_digits()[i]);
  }
  // std::unique drops only neighbouring repeats, so the digits are sorted first. It returns the
  // end exactly when no digit occurs twice.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end());

  s.tap(s.key_for(asked[0]));
  s.tap(s.key_for(asked[1]));
  // Two right taps must neither open anything nor close the panel; only the third settles it.
  EXPECT_TRUE(s.opener->opened().empty());
  EXPECT_TRUE(s.panel->active_self());
  s.tap(s.key_for(asked[2]));
  EXPECT_EQ(s.opener->opened(), std::vector<std::string>{"https://example.com/page"});
  EXPECT_EQ(s.opened_calls, 1);
  EXPECT_FALSE(s.panel->active_self());
  EXPECT_FALSE(s.gate->asking());
  EXPECT_EQ(s.time_scale(), 1);
  EXPECT_EQ(back_handler_count(s.w), 0);
}

TEST(ParentalGate, EveryOtherWayOutOpensNothingAndGivesTheTimeBack) {
  enum class Way { WrongFirst, WrongThird, CloseButton, BackKey, PanelGone };
  for (Way way : {Way::WrongFirst, Way::WrongThird, Way::CloseButton, Way::BackKey, Way::PanelGone}) {
    GateScene s;
    ASSERT_TRUE(s.ask("https://example.com/"));
    s.w.step(kFrame);
    const auto asked = s.gate->asked();
    switch (way) {
      case Way::WrongFirst:
        s.tap(s.wrong_key(asked[0]));
        break;
      case Way::WrongThird:
        s.tap(s.key_for(asked[0]));
        s.tap(s.key_for(asked[1]));
        s.tap(s.key_for(asked[1]));  // asked digits are all different: this one is wrong now
        break;
      case Way::CloseButton:
        s.tap(*s.gate->CloseBtn.get());
        break;
      case Way::BackKey:
        EXPECT_TRUE(answer_back_key(s.w));
        break;
      case Way::PanelGone:
        // This turns off the gate's own object, the panel's parent. The active_self check below
        // therefore passes only if the panel itself was switched off too, not merely hidden along
        // with its parent.
        s.gate->object().set_active(false);
        break;
    }
    s.w.step(kFrame);
    SCOPED_TRACE(static_cast<int>(way));
    EXPECT_TRUE(s.opener->opened().empty());
    EXPECT_EQ(s.opened_calls, 0);
    EXPECT_FALSE(s.panel->active_self());
    EXPECT_EQ(s.time_scale(), 1);
    EXPECT_FALSE(s.w.pause().frozen());
    EXPECT_EQ(back_handler_count(s.w), 0);
    EXPECT_FALSE(answer_back_key(s.w));  // nothing left to answer the key
  }
}

TEST(ParentalGate, EachAskDealsNewNumbersAndAFreshKeypad) {
  GateScene s;
  std::set<std::vector<int>> deals;
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(s.ask("https://example.com/"));
    std::vector<int> deal(s.gate->asked().begin(), s.gate->asked().end());
    // One deal is the asked digits followed by the ten key digits. The set keeps equal deals once,
    // so four entries mean that no two asks gave the same combination.
    deal.insert(deal.end(), s.gate->key_digits().begin(), s.gate->key_digits().end());
    deals.insert(deal);
    // Closed before the next round because a gate that is still asking refuses a second ask.
    s.gate->CloseClick();
  }
  EXPECT_EQ(deals.size(), 4u);
}

TEST(ParentalGate, RefusedAddressesNoGateAndASecondAskOpenNothing) {
  GateScene s;
  for (const char* bad :
       {"", "file:///etc/passwd", "javascript:alert(1)", "intent://x#Intent;end", "https://a b/", "https://x/\n"}) {
    EXPECT_FALSE(s.ask(bad)) << bad;
    EXPECT_FALSE(s.panel->active_self());
    EXPECT_FALSE(s.w.pause().frozen());
  }
  // One refusal is logged for each of the six addresses above.
  EXPECT_EQ(s.w.log().count("open: refused"), 6u);

  ASSERT_TRUE(s.ask("https://example.com/first"));
  EXPECT_FALSE(s.ask("https://example.com/second"));
  EXPECT_TRUE(s.w.log().contains("gate: already asking"));

  // The first ask is still pending here. Turning the gate off must drop it without opening its
  // address, which the empty opener at the end confirms.
  s.gate->object().set_active(false);
  EXPECT_FALSE(s.ask("https://example.com/"));
  EXPECT_TRUE(s.w.log().contains("link: no parental gate to ask, nothing opened"));
  EXPECT_TRUE(s.opener->opened().empty());
}

TEST(BackKey, TheLatestPanelAnswersFirstAndAGoneOwnerIsSkipped) {
  reset_statics();
  eng::World w;
  std::string answered;
  // Only the addresses of these two serve as owners; their equal values play no part.
  const int below = 0, above = 0;
  push_back_handler(w, &below, [&] { answered += "below "; });
  eng::Object& ad = w.create("Ad");
  auto& comp = ad.add<eng::Canvas>();
  push_back_handler(w, static_cast<const eng::Component*>(&comp), [&] { answered += "ad "; });
  push_back_handler(w, &above, [&] { answered += "above "; });
  push_back_handler(w, &below, [&] { answered += "below-again "; });  // pushed again: on top now
  // Pushing an owner again moves its entry instead of adding one: below, ad, above becomes ad,
  // above, below, still three.
  EXPECT_EQ(back_handler_count(w), 3);

  EXPECT_TRUE(answer_back_key(w));
  w.destroy(ad);
  w.step(kFrame);
  // The first answer used up the top entry, so this one reaches "above" although the owner of
  // "below" is still alive.
  EXPECT_TRUE(answer_back_key(w));
  remove_back_handler(w, &above);
  EXPECT_FALSE(answer_back_key(w));
  EXPECT_EQ(answered, "below-again above ");
}

TEST(RateUs, TheStorePageGoesThroughTheGateAndABadPackageNameOpensNothing) {
  GateScene s;
  auto& ads = s.w.create("Ads").add<MobAdsNetwork>();
  ads.PackageName = "com.tinyshores.game";
  ads.RateUs();
  ASSERT_TRUE(s.gate->asking());
  const auto asked = s.gate->asked();
  // The digits stay on the same keys during one ask, so each can be looked up just before its tap.
  for (int d : asked) s.tap(s.key_for(d));
  EXPECT_EQ(s.opener->opened(), std::vector<std::string>{"market://details?id=com.tinyshores.game"});

  // Each name breaks a rule: at least two parts joined by dots, no empty part, no leading digit,
  // and no spaces, semicolons or line breaks.
  for (const char* bad :
       {"", "com", "com..game", "1com.game", "com.game ", "com.game;x", "com.game\n", ".com.game", "com.game."}) {
    // Cleared each round so that the count of one belongs to this name alone.
    s.w.log().clear();
    ads.PackageName = bad;
    ads.RateUs();
    EXPECT_FALSE(s.gate->asking()) << bad;
    EXPECT_EQ(s.w.log().count("Enter a valid package name in inspector view!"), 1u) << bad;
  }
  // Still just the address opened by the good name before the loop.
  EXPECT_EQ(s.opener->opened().size(), 1u);
}

}  // namespace
}  // namespace ts::test
