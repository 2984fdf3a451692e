// The ad network as the game's ad code sees it: initialisation, banner views, interstitials,
// rewarded videos, rewarded interstitials, app-open ads and native-ad loaders, each with its
// events. The game never reaches an ad network any other way.
//
// Threading: every event and every load callback is queued and delivered on the frame thread,
// in the world's completions phase (World::post_completion), never from inside the call that
// caused it. A handler may therefore call back into the network freely.
//
// Requests: every load takes an AdRequest. The struct has no field for an identifier of the
// device or the child, so none can be sent; its tags default to child-directed, under-age and
// the lowest content rating, and a backend sends them with every load.
//
// Lifetime: ad objects are shared; dropping the last handle of an ad drops its pending events.
// destroy() ends an ad at once (a shown banner disappears, its events stop).
//
// How a mobile ad SDK maps onto this interface (the Android build puts one behind it):
//   AdNetwork::initialize           the SDK's initialise call with its completion listener;
//                                   before it, the SDK-wide request configuration is set from
//                                   AdRequest's tags (child-directed treatment, under-age
//                                   treatment, maximum ad content rating "G")
//   set_app_pause_on_background     the SDK's iOS-only option; a no-op elsewhere
//   create_banner + BannerView      an ad view for the unit id, size (adaptive/smart banner or
//                                   300x250) and anchored position; load/show/hide/destroy map
//                                   one to one; the view's listener gives loaded, failed,
//                                   opened and closed
//   create_interstitial             an interstitial for the unit id: load(request) is the
//                                   SDK's static load, show() presents the loaded ad; the
//                                   full-screen callback gives opening and closed
//   create_rewarded + RewardedAd    the same for a rewarded ad; earned_reward is the SDK's
//                                   user-earned-reward callback
//   load_rewarded_interstitial      the SDK's static load with a load callback (ad or error)
//   load_app_open                   the SDK's app-open load (unit id, orientation, request)
//   create_native_loader            an ad loader that accepts native ads; the NativeAd gives
//                                   the assets and register_* hands the views to the SDK
//   AdRequest tags                  request configuration: tagForChildDirectedTreatment,
//                                   tagForUnderAgeOfConsent, maxAdContentRating; non-personalised
//                                   ads ("npa") as a network extra; keywords as keywords
// Every SDK callback is hopped onto the game thread with World::post_completion.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
struct Texture;
class Object;
}  // namespace eng

namespace eng::ads {

// The content rating ceiling of a request, lowest first.
enum class MaxRating { G, PG, T, MA };

// What every load sends. There is deliberately no identifier field of any kind.
struct AdRequest {
  bool child_directed = true;    // child-directed treatment
  bool under_age = true;         // under-age-of-consent treatment
  bool non_personalized = true;  // no personalised ads, no targeting
  MaxRating max_rating = MaxRating::G;
  std::vector<std::string> keywords;  // plain contextual words ("game")
};

// Whether a request is one a children's game may send.
inline bool child_safe(const AdRequest& r) {
  return r.child_directed && r.under_age && r.non_personalized && r.max_rating == MaxRating::G;
}

// MediumRectangle is the banner view of that size (it asks for a creative of its own shape).
enum class Format { Banner, MediumRectangle, Interstitial, Rewarded, RewardedInterstitial, AppOpen, Native };
std::string_view format_name(Format f);

enum class AdSize { SmartBanner, MediumRectangle };  // full width x network height; 300 x 250
enum class AdPosition { Bottom, BottomLeft };
enum class ScreenOrientation { Portrait, Landscape };

struct AdError {
  std::string message;
};
struct Reward {
  std::string type;
  double amount = 0;
};
struct AdValue {
  std::string currency_code;
  std::int64_t value = 0;  // in micros of the currency, as networks report it
};

// An event with subscribers. Subscribers are keyed by an owner, so that one owner can
// unsubscribe all it added (the game's "-=" of its handlers). Emitting copies the list first:
// a handler may subscribe or unsubscribe.
template <class... A>
class Signal {
 public:
  using Fn = std::function<void(A...)>;
  void subscribe(const void* owner, Fn fn) { subs_.push_back({owner, std::move(fn)}); }
  void unsubscribe(const void* owner) { std::erase_if(subs_, [owner](const Sub& s) { return s.owner == owner; }); }
  void clear() { subs_.clear(); }
  std::size_t size() const { return subs_.size(); }
  void emit(A... a) const {
    const std::vector<Sub> copy = subs_;
    for (const Sub& s : copy)
      if (s.fn) s.fn(a...);
  }

 private:
  struct Sub {
    const void* owner;
    Fn fn;
  };
  std::vector<Sub> subs_;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
  Signal<> loaded;
  Signal<const AdError&> failed_to_load;
  Signal<> opening;  // the child tapped it and something opens
  Signal<> closed;   // back from what the tap opened
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual bool is_loaded() const = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;
  Signal<> loaded;
  Signal<const AdError&> failed_to_load;
  Signal<> opening;
  Signal<> closed;
  Signal<const AdError&> failed_to_show;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual bool is_loaded() const = 0;
  virtual void show() = 0;
  Signal<> loaded;
  Signal<const AdError&> failed_to_load;
  Signal<> opening;
  Signal<const AdError&> failed_to_show;
  Signal<const Reward&> earned_reward;
  Signal<> closed;
};

class RewardedInterstitialAd {
 public:
  virtual ~RewardedInterstitialAd() = default;
  // `on_reward` runs when the child has watched it to the end.
  virtual void show(std::function<void(const Reward&)> on_reward) = 0;
  virtual void destroy() = 0;
  Signal<const AdError&> failed_to_present;
  Signal<> presented;
  Signal<> dismissed;
  Signal<const AdValue&> paid;
};

class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  virtual void show() = 0;
  virtual void destroy() = 0;
  Signal<> dismissed;
  Signal<const AdError&> failed_to_present;
  Signal<> presented;
  Signal<> impression;
  Signal<const AdValue&> paid;
};

class NativeAd {
 public:
  virtual ~NativeAd() = default;
  virtual std::shared_ptr<Texture> icon() const = 0;
  virtual std::shared_ptr<Texture> ad_choices_logo() const = 0;
  virtual std::string headline() const = 0;
  virtual std::string call_to_action() const = 0;
  virtual std::string advertiser() const = 0;
  // The views that show the assets; a tap on any of them is the ad's click.
  virtual void register_icon(Object& view) = 0;
  virtual void register_ad_choices(Object& view) = 0;
  virtual void register_headline(Object& view) = 0;
  virtual void register_call_to_action(Object& view) = 0;
  virtual void register_advertiser(Object& view) = 0;
};

class NativeAdLoader {
 public:
  virtual ~NativeAdLoader() = default;
  virtual void load(const AdRequest& request) = 0;
  Signal<const std::shared_ptr<NativeAd>&> native_loaded;
  Signal<const AdError&> failed_to_load;
};

template <class Ad>
using LoadDone = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // `done` runs once the network is ready; a second call while the first is in flight is
  // answered once more when the first completes.
  virtual void initialize(std::function<void()> done) = 0;
  virtual void set_app_pause_on_background(bool on) = 0;

  virtual std::shared_ptr<BannerView> create_banner(std::string unit_id, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> create_interstitial(std::string unit_id) = 0;
  virtual std::shared_ptr<RewardedAd> create_rewarded(std::string unit_id) = 0;
  virtual void load_rewarded_interstitial(std::string unit_id, const AdRequest& request,
                                          LoadDone<RewardedInterstitialAd> done) = 0;
  virtual void load_app_open(std::string unit_id, ScreenOrientation orientation, const AdRequest& request,
                             LoadDone<AppOpenAd> done) = 0;
  virtual std::shared_ptr<NativeAdLoader> create_native_loader(std::string unit_id) = 0;
};

}  // namespace eng::ads
