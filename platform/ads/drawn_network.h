// An ad network whose ads the game draws itself: loads are answered by an AdSource (the house-ad
// server, or a script in tests) and the creatives are shown by an AdSurface that the game puts
// up (banners at their anchors, full-screen formats with a close button). Without a surface the
// network still runs every format; a test then closes or finishes the showing ad by hand.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"

namespace eng {
class World;
}

namespace eng::ads {

// One creative as a source delivers it. Every field is untrusted: the surface caps and checks
// what it shows, and the click address goes through the game's parental gate.
struct Creative {
  Format format = Format::Banner;
  std::string unit_id;
  std::shared_ptr<Texture> picture;  // the creative itself (banner, full-screen); may be null
  std::shared_ptr<Texture> icon;     // native
  std::string headline, body, call_to_action, advertiser;
  std::string click_url;             // where a tap would go
};

// The answer to one load: a creative, or the reason there is none.
struct Fill {
  std::optional<Creative> creative;
  std::string error;        // set when there is no creative
  bool show_fails = false;  // the creative cannot be shown (tests)
};

class AdSource {
 public:
  virtual ~AdSource() = default;
  // Gets the source ready; `done` runs on the frame thread, later, once.
  virtual void start(std::function<void()> done) = 0;
  // One load; `done` runs on the frame thread, later, exactly once (an abandoned load answers
  // with an error, so no ad waits forever).
  virtual void fetch(Format format, const std::string& unit_id, const AdRequest& request,
                     std::function<void(Fill)> done) = 0;
};

// A full-screen creative on screen. The surface calls the hooks; each may run at most once and
// the network ignores them after the ad is gone.
struct Presentation {
  const Creative* creative = nullptr;  // valid until `closed` or dismiss()
  bool rewarded = false;               // ends with `watched` when seen to the end
  std::function<void()> clicked;       // the child tapped the creative
  std::function<void()> watched;       // rewarded formats: seen to the end
  std::function<void()> closed;        // the close button or the back key
};

// Drawn by the game (ads/). `key` identifies the ad across calls.
class AdSurface {
 public:
  virtual ~AdSurface() = default;
  virtual void show_banner(const void* key, AdSize size, AdPosition position, const Creative& creative,
                           std::function<void()> clicked) = 0;
  virtual void hide_banner(const void* key) = 0;
  // False when it cannot present now; the ad then reports a failure to show.
  virtual bool present(const void* key, Presentation presentation) = 0;
  // Takes a presented ad off the screen without its hooks (the ad was destroyed).
  virtual void dismiss(const void* key) = 0;
  // A view the game registered with a native ad: a tap on it is the ad's click.
  virtual void register_native_view(const Creative& creative, Object& view) = 0;
};

class DrawnAdNetwork : public AdNetwork {
 public:
  DrawnAdNetwork(World& world, std::unique_ptr<AdSource> source);
  ~DrawnAdNetwork() override;

  // The surface that draws the creatives; none: nothing is drawn (tests). Held weakly, so a
  // surface that goes away simply stops drawing.
  void set_surface(std::weak_ptr<AdSurface> surface);
  std::shared_ptr<AdSurface> surface() const;
  AdSource& source();

  void initialize(std::function<void()> done) override;
  void set_app_pause_on_background(bool /*on*/) override {}
  std::shared_ptr<BannerView> create_banner(std::string unit_id, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> create_interstitial(std::string unit_id) override;
  std::shared_ptr<RewardedAd> create_rewarded(std::string unit_id) override;
  void load_rewarded_interstitial(std::string unit_id, const AdRequest& request,
                                  LoadDone<RewardedInterstitialAd> done) override;
  void load_app_open(std::string unit_id, ScreenOrientation orientation, const AdRequest& request,
                     LoadDone<AppOpenAd> done) override;
  std::shared_ptr<NativeAdLoader> create_native_loader(std::string unit_id) override;

  // What was asked for, oldest first (tests read the tags of every request).
  struct Sent {
    Format format;
    std::string unit_id;
    AdRequest request;
  };
  const std::vector<Sent>& requests() const;
  int initialize_calls() const;

  // The full-screen ad on screen, if any, and the hooks a surface would call (tests without
  // a surface, and the runner's scripts).
  std::optional<Format> showing() const;
  bool close_showing();
  bool finish_showing();  // a rewarded ad seen to the end
  // Banners on screen, by format of their size.
  int banners_shown() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace eng::ads
