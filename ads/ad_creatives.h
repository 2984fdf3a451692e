// The game's own drawing of the ads that the drawn ad network delivers: the banner at the
// bottom centre, the medium rectangle at the bottom left, one full-screen panel for the
// interstitial, rewarded and app-open formats, and the click of a native ad's views. Every
// creative carries an "Ad" mark (scene content). A full-screen ad shows its close button within
// kCloseAfterSeconds of real time, closes on the back key (topmost panel first), and a rewarded
// one counts kRewardAfterSeconds before the reward is earned. A tap on any creative asks the
// parental gate before its address opens.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/drawn_network.h"
#include "platform/render/ui.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace ts {

class AdCreatives : public eng::Behaviour, public eng::ads::AdSurface {
  ENG_COMPONENT(AdCreatives)
 public:
  static constexpr float kCloseAfterSeconds = 3;   // real time, under the 5 s stores ask for
  static constexpr float kRewardAfterSeconds = 5;  // real time a rewarded ad is watched
  static constexpr std::size_t kMaxText = 90;      // characters of a creative's text shown

  // A place a creative is drawn into: its root (shown while the creative is), the picture,
  // a title, and the button a tap lands on.
  struct Slot {
    eng::Ref<eng::Object> root;
    eng::Ref<eng::RawImage> picture;
    eng::Ref<eng::Text> title;
    eng::Ref<eng::Button> tap;
  };
  Slot banner;     // standard banner, bottom centre
  Slot rectangle;  // medium rectangle, bottom left
  Slot full;       // the full-screen panel (its root lies on a backdrop over everything)
  eng::Ref<eng::Text> fullBody;
  eng::Ref<eng::Object> closeButton;
  eng::Ref<eng::Object> rewardGroup; // shown for rewarded formats only
  eng::Ref<eng::Image> rewardBar;    // fills while a rewarded ad is watched
  eng::Ref<eng::Text> rewardText;

  // The creative on screen in the full-screen panel, if any (tests, the scene dump).
  bool full_screen_shown() const { return full_key_ != nullptr; }
  bool close_shown() const;

  void CloseAd();  // the close button

  void awake() override;
  void update() override;
  void on_destroy() override;
  bool receive(std::string_view op, std::optional<int> arg) override;

  void show_banner(const void* key, eng::ads::AdSize size, eng::ads::AdPosition position,
                   const eng::ads::Creative& creative, std::function<void()> clicked) override;
  void hide_banner(const void* key) override;
  bool present(const void* key, eng::ads::Presentation presentation) override;
  void dismiss(const void* key) override;
  void register_native_view(const eng::ads::Creative& creative, eng::Object& view) override;

 private:
  struct Shown {
    const void* key = nullptr;
    std::string url;
    std::function<void()> clicked;
  };
  void fill(Slot& slot, const eng::ads::Creative& c);
  void tapped(const Shown& s);
  void take_down();

  Shown banner_shown_, rectangle_shown_;
  const void* full_key_ = nullptr;
  eng::ads::Presentation full_;
  std::string full_url_;
  double full_since_ = 0;
  bool watched_ = false;
};

}  // namespace ts
