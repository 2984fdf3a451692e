/*
 * Draws banners and one full-screen ad for the drawn ad network, and reports taps, rewards and
 * closes through the callbacks it is handed. awake registers this component as the network's
 * surface and wires the buttons once; the show methods then only swap what is remembered, and the
 * buttons read that when tapped. A null full_key_ means the full-screen panel is free. present
 * starts the timing, update reveals the close button and counts the reward, and CloseAd or dismiss
 * ends the showing through take_down.
 */
#include "ads/ad_creatives.h"

#include <algorithm>
#include <cmath>

#include "common/back_key.h"
#include "common/outbound_link.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace ts {

namespace {
std::string capped(const std::string& s, std::size_t n) {
  if (s.size() <= n) return s;
  // The limit counts bytes, and the ellipsis comes on top of it. With n = 90 and a two-byte
  // character at bytes 89 and 90, s[90] is a continuation byte, so cut steps back to 89 and the
  // whole character is dropped.
  std::size_t cut = n;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
  return s.substr(0, cut) + "…";
}
}  // namespace

void AdCreatives::awake() {
  for (Slot* s : {&banner, &rectangle, &full})
    if (eng::Object* r = s->root.get()) r->set_active(false);
  // The surface is held weakly through this component's own life.
  if (auto* drawn = dynamic_cast<eng::ads::DrawnAdNetwork*>(&world().ads())) {
    // The aliasing constructor shares this component's ownership but points at its AdSurface base,
    // so no second owner count is made.
    std::shared_ptr<eng::ads::AdSurface> self(shared_from_this(), static_cast<eng::ads::AdSurface*>(this));
    drawn->set_surface(self);
  }
  auto hook = [this](Slot& slot, Shown& shown) {
    if (eng::Button* b = slot.tap.get()) {
      b->on_click_code.clear();
      // Holds a reference to the member, so this one handler serves whichever ad the slot has when
      // it is tapped.
      b->on_click_code.push_back([this, &shown] { tapped(shown); });
    }
  };
  hook(banner, banner_shown_);
  hook(rectangle, rectangle_shown_);
  if (eng::Button* b = full.tap.get()) {
    b->on_click_code.clear();
    b->on_click_code.push_back([this] {
      if (!full_key_) return;
      if (full_.clicked) full_.clicked();
      if (!full_url_.empty()) ask_to_open(world(), full_url_);
    });
  }
}

void AdCreatives::on_destroy() {
  remove_back_handler(world(), this);
  if (full_key_) world().log().warn("ads: the ad panel went away while an ad was shown");
}

void AdCreatives::fill(Slot& slot, const eng::ads::Creative& c) {
  if (eng::RawImage* p = slot.picture.get()) {
    p->texture = c.picture;
    p->color = c.picture ? eng::Color{1, 1, 1, 1} : eng::Color::rgb(120, 200, 255);
  }
  // A picture stands alone here, and the headline is used only without one. present sets the title
  // again afterwards, so the full-screen panel has both.
  if (eng::Text* t = slot.title.get()) t->text = c.picture ? std::string() : capped(c.headline, kMaxText);
}

void AdCreatives::tapped(const Shown& s) {
  if (!s.key) return;
  if (s.clicked) s.clicked();
  if (!s.url.empty()) ask_to_open(world(), s.url);
}

void AdCreatives::show_banner(const void* key, eng::ads::AdSize size, eng::ads::AdPosition /*position*/,
                              const eng::ads::Creative& creative, std::function<void()> clicked) {
  const bool rect = size == eng::ads::AdSize::MediumRectangle;
  Slot& slot = rect ? rectangle : banner;
  Shown& shown = rect ? rectangle_shown_ : banner_shown_;
  fill(slot, creative);
  shown = {key, creative.click_url, std::move(clicked)};
  if (eng::Object* r = slot.root.get()) r->set_active(true);
}

void AdCreatives::hide_banner(const void* key) {
  for (auto [slot, shown] : {std::pair{&banner, &banner_shown_}, std::pair{&rectangle, &rectangle_shown_}}) {
    if (shown->key != key) continue;
    *shown = {};
    if (eng::Object* r = slot->root.get()) r->set_active(false);
  }
}

bool AdCreatives::present(const void* key, eng::ads::Presentation p) {
  eng::Object* root = full.root.get();
  // Refuses without changing anything when there is no panel, an ad is already up or no creative
  // came.
  if (!root || full_key_ || !p.creative) return false;
  const eng::ads::Creative& c = *p.creative;
  fill(full, c);
  if (eng::Text* t = full.title.get()) t->text = capped(c.headline, kMaxText);
  if (eng::Text* t = fullBody.get()) t->text = capped(c.body, kMaxText * 2);
  full_key_ = key;
  // c refers into p, so the address is copied before p is moved away.
  full_url_ = c.click_url;
  full_ = std::move(p);
  full_since_ = world().clock().real_time();
  watched_ = false;
  if (eng::Object* b = closeButton.get()) b->set_active(false);
  if (eng::Object* g = rewardGroup.get()) g->set_active(full_.rewarded);
  if (eng::Image* bar = rewardBar.get()) bar->fill_amount = 0;
  root->set_active(true);
  push_back_handler(world(), this, [this] { CloseAd(); });
  return true;
}

void AdCreatives::take_down() {
  full_key_ = nullptr;
  full_ = {};
  full_url_.clear();
  remove_back_handler(world(), this);
  if (eng::Object* r = full.root.get()) r->set_active(false);
}

void AdCreatives::dismiss(const void* key) {
  if (key == full_key_) take_down();
}

void AdCreatives::CloseAd() {
  if (!full_key_) return;
  // take_down empties full_, so the callback is moved out first. It runs last, when the panel is
  // free again and could take another ad.
  std::function<void()> closed = std::move(full_.closed);
  take_down();
  if (closed) closed();
}

bool AdCreatives::close_shown() const {
  const eng::Object* b = closeButton.get();
  return b && b->active_in_hierarchy();
}

void AdCreatives::update() {
  if (!full_key_) return;
  // Real time: the game stands still under the ad.
  const double t = world().clock().real_time() - full_since_;
  if (t >= kCloseAfterSeconds - 1e-6)
    if (eng::Object* b = closeButton.get(); b && !b->active_self()) b->set_active(true);
  if (!full_.rewarded) return;
  const float share = std::clamp(static_cast<float>(t / kRewardAfterSeconds), 0.0f, 1.0f);
  if (eng::Image* bar = rewardBar.get()) bar->fill_amount = share;
  if (eng::Text* text = rewardText.get()) {
    // Rounded up: at t = 0.2 the text says 5, at t = 4 it says 1, and from t = 5 it says Done!,
    // when share has reached 1 too.
    const int left = static_cast<int>(std::ceil(kRewardAfterSeconds - t));
    text->text = left > 0 ? "Reward in " + std::to_string(left) : "Done!";
  }
  if (!watched_ && share >= 1) {
    // Set before the call, so that the reward is reported once per showing.
    watched_ = true;
    if (full_.watched) full_.watched();
  }
}

void AdCreatives::register_native_view(const eng::ads::Creative& creative, eng::Object& view) {
  auto& b = view.get_or_add<eng::Button>();
  b.on_click_code.clear();
  const std::string url = creative.click_url;
  b.on_click_code.push_back([this, url] {
    if (!url.empty()) ask_to_open(world(), url);
  });
}

bool AdCreatives::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<AdCreatives> ops[] = {{"CloseAd", &AdCreatives::CloseAd}};
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

}  // namespace ts
