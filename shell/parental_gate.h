// The parental gate: nothing leaves the game (a store page, an ad's or an icon's address)
// before a grown-up has done something a pre-reader cannot. The gate's panel asks, in words,
// for three numbers in order ("Tap the numbers in order: seven, two, five") over a keypad
// whose digits are shuffled each time. The right three taps hand the address to the opener;
// a wrong tap, the close button or the back key close the panel and open nothing.
//
// While the panel shows, the game is frozen through the pause arbiter under the gate's own
// reason, and the panel animates on real time. The gate owns the one opener the game has.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/outbound_link.h"
#include "platform/render/ui.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace eng {
class Opener;
}

namespace ts {

class ParentalGate : public OutboundGate {
  ENG_COMPONENT(ParentalGate)
 public:
  static constexpr std::string_view kPauseReason = "ParentalGate";
  static constexpr int kDigitsAsked = 3;

  eng::Ref<eng::Object> Panel;              // shown while the gate asks; a full-screen backdrop
  eng::Ref<eng::Object> Card;               // the part of the panel that pops in (optional)
  eng::Ref<eng::Text> Prompt;               // the question, in words
  eng::Ref<eng::Text> Progress;             // one mark per number tapped so far (optional)
  std::vector<eng::Ref<eng::Button>> Keys;  // the keypad; each shows its digit in its first Text
  eng::Ref<eng::Button> CloseBtn;           // wordless close

  // The opener every gate uses from now on. Until one is installed (tests, the headless
  // runner) gates record what they would open and log it, as a phone with its store would.
  // Returns the opener installed before (null for that recording one).
  static std::shared_ptr<eng::Opener> install_opener(std::shared_ptr<eng::Opener> opener);
  static eng::Opener& opener();

  template <class V>
  static void visit_statics(V& v) {
    v.internal(opener_, std::shared_ptr<eng::Opener>{});
  }

  bool ask(std::string url, std::function<void()> on_opened) override;
  bool asking() const { return asking_; }
  // The digits asked for, in order, and the digit on each key (tests, the dump).
  const std::array<int, kDigitsAsked>& asked() const { return asked_; }
  const std::vector<int>& key_digits() const { return key_digits_; }

  void KeyClick(int key);  // a tap on key number `key` of Keys
  void CloseClick();

  void on_disable() override;
  bool receive(std::string_view op, std::optional<int> arg) override;

 private:
  void deal();  // new numbers, a new keypad
  void show_progress();
  void close();

  static inline std::shared_ptr<eng::Opener> opener_;

  bool asking_ = false;
  std::string url_;
  std::function<void()> on_opened_;
  std::array<int, kDigitsAsked> asked_{};
  std::vector<int> key_digits_;
  int entered_ = 0;
};

// "seven" for 7; digits only.
std::string_view digit_word(int digit);

}  // namespace ts
