/*
 * Holds an address back behind a three-digit puzzle. ask() refuses or accepts a request; once
 * accepted, the address and callback are stored, deal() sets the puzzle, and KeyClick moves
 * entered_ along asked_ until the last digit matches. Success, a wrong tap, the close button, the
 * back key and disabling all end in close(), which takes back the pause and the back handler that
 * ask() added. The asking_ flag keeps that pairing one to one.
 */
#include "shell/parental_gate.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "common/back_key.h"
#include "common/scene_util.h"
#include "platform/log/log.h"
#include "platform/open/opener.h"
#include "platform/scene/world.h"
#include "platform/time/pause.h"
#include "platform/tween/tween.h"

namespace ts {

namespace {
constexpr float kPopSeconds = 0.25f;  // real time: the gate shows while the game is frozen
constexpr float kPopFrom = 0.8f;      // the card's scale as it starts to pop in
constexpr std::string_view kWords[] = {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
}  // namespace

// A digit outside 0 to 9 gives an empty view instead of reading past the table.
std::string_view digit_word(int digit) { return digit >= 0 && digit <= 9 ? kWords[digit] : std::string_view{}; }

std::shared_ptr<eng::Opener> ParentalGate::install_opener(std::shared_ptr<eng::Opener> opener) {
  return std::exchange(opener_, std::move(opener));
}

eng::Opener& ParentalGate::opener() {
  // The phone's store scheme is accepted here, since this opener stands in for one.
  if (!opener_) opener_ = std::make_shared<eng::RecordingOpener>(std::vector<std::string>{"market"});
  return *opener_;
}

bool ParentalGate::ask(std::string url, std::function<void()> on_opened) {
  eng::World& w = world();
  if (asking_) {
    w.log().warn("gate: already asking, nothing more opened");
    return false;
  }
  // The refusals come before any state changes, so a false return leaves the gate closed and the
  // callback uncalled.
  if (!opener().check(url, w.log())) return false;
  const int keys = static_cast<int>(std::count_if(Keys.begin(), Keys.end(), [](const auto& k) { return bool(k); }));
  // Empty slots in Keys do not count: the puzzle needs three different digits that can really be
  // tapped.
  if (!Panel || keys < kDigitsAsked) {
    w.log().warn("gate: no keypad to ask with, nothing opened");
    return false;
  }
  asking_ = true;
  url_ = std::move(url);
  on_opened_ = std::move(on_opened);
  deal();
  set_active(Panel, true);
  if (eng::Object* card = Card.get()) {
    // A pop from an earlier asking may still be running and would fight the new one over the
    // scale.
    w.tweens().kill(*card);
    card->set_local_scale({kPopFrom, kPopFrom, 1});
    w.tweens().scale(*card, {1, 1, 1}, kPopSeconds).ease(eng::Ease::OutBack).real_time();
  }
  w.pause().add(kPauseReason);
  push_back_handler(w, static_cast<const eng::Component*>(this), [this] {
    world().log().info("gate: closed by the back key, nothing opened");
    close();
  });
  return true;
}

void ParentalGate::deal() {
  std::vector<int> digits(10);
  std::iota(digits.begin(), digits.end(), 0);
  std::shuffle(digits.begin(), digits.end(), world().rng());
  // Slots without a button keep -1, which matches no digit asked for.
  key_digits_.assign(Keys.size(), -1);
  std::vector<int> shown;
  for (std::size_t i = 0; i < Keys.size() && i < digits.size(); ++i) {
    eng::Button* key = Keys[i].get();
    if (!key) continue;
    key_digits_[i] = digits[i];
    shown.push_back(digits[i]);
    if (auto* label = key->object().get_in_children_first<eng::Text>(true)) label->text = std::to_string(digits[i]);
    const int index = static_cast<int>(i);
    // Assigning replaces the handler of the previous deal, so one tap is not counted twice. The
    // reference is looked up at the tap, so a click after the gate is gone does nothing.
    key->on_click_code = {[self = ref<ParentalGate>(), index] {
      if (ParentalGate* g = self.get()) g->KeyClick(index);
    }};
  }
  // Draws the question from digits that are on the keypad. Without this second shuffle the answer
  // would be the first three keys in their order.
  std::shuffle(shown.begin(), shown.end(), world().rng());
  std::copy_n(shown.begin(), kDigitsAsked, asked_.begin());
  entered_ = 0;
  if (eng::Text* prompt = Prompt.get()) {
    std::string text = "Tap the numbers in order: ";
    for (int i = 0; i < kDigitsAsked; ++i)
      text += std::string(i ? ", " : "") + std::string(digit_word(asked_[static_cast<std::size_t>(i)]));
    prompt->text = text;
  }
  show_progress();
}

void ParentalGate::show_progress() {
  eng::Text* p = Progress.get();
  if (!p) return;
  std::string marks;
  // With one digit entered this gives "● ○ ○".
  for (int i = 0; i < kDigitsAsked; ++i) marks += std::string(i ? " " : "") + (i < entered_ ? "●" : "○");
  p->text = marks;
}

void ParentalGate::KeyClick(int key) {
  if (!asking_ || key < 0 || key >= static_cast<int>(key_digits_.size())) return;
  eng::World& w = world();
  // While asking, entered_ stays below kDigitsAsked, so the index is in range. If 7, 2, 5 are
  // asked and 7 is done, entered_ is 1 and the key showing 2 is the one that passes.
  if (key_digits_[static_cast<std::size_t>(key)] != asked_[static_cast<std::size_t>(entered_)]) {
    w.log().info("gate: wrong answer, nothing opened");
    close();
    return;
  }
  ++entered_;
  show_progress();
  if (entered_ < kDigitsAsked) return;
  // Both are moved out first because close() clears them. Closing before opening also means the
  // callback finds the game unfrozen by this gate and may ask again.
  const std::string url = std::move(url_);
  std::function<void()> opened = std::move(on_opened_);
  close();
  if (opener().open(url, w.log()) && opened) opened();
}

void ParentalGate::CloseClick() {
  if (!asking_) return;
  world().log().info("gate: closed, nothing opened");
  close();
}

void ParentalGate::close() {
  // Makes a repeated close harmless, such as on_disable running after the gate has already closed.
  if (!asking_) return;
  asking_ = false;
  url_.clear();
  on_opened_ = nullptr;
  entered_ = 0;
  eng::World& w = world();
  remove_back_handler(w, this);
  w.pause().remove(kPauseReason);
  set_active(Panel, false);
}

void ParentalGate::on_disable() { close(); }

bool ParentalGate::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<ParentalGate> ops[] = {
      {"KeyClick", &ParentalGate::KeyClick},
      {"CloseClick", &ParentalGate::CloseClick},
  };
  return eng::dispatch_op(*this, ops, op, arg) || OutboundGate::receive(op, arg);
}

}  // namespace ts
