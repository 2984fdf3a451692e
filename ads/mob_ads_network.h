// The ad manager: the one component that talks to the ad network, one per run. It initialises
// the network once online (retrying every 5 s of real time while offline) and then loads every
// format that is switched on: two banners, a rotating interstitial, a rewarded video, a
// rewarded interstitial, an app-open ad and a native ad whose parts fill a panel of the game's
// own UI. Every request is child-directed (CreateAdRequest); every full-screen ad goes through
// AdPolicy; only one banner is on screen at a time (the standard one wins).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_policy.h"
#include "platform/ads/ad_network.h"
#include "platform/render/ui.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace ts {

enum class BannerStatus { Show = 0, Hide = 1 };

class MobAdsNetwork : public eng::Behaviour {
  ENG_COMPONENT(MobAdsNetwork)
 public:
  static constexpr float kInitRetrySeconds = 5;  // real time
  static constexpr double kAppOpenHours = 4.0;

  BannerStatus statusOfBanner = BannerStatus::Show;
  BannerStatus statusOfCustomBanner = BannerStatus::Show;
  eng::Ref<eng::Canvas> nativeAdCanvas;
  std::string BannerID = "ca-app-pub-3940256099942544/6300978111";
  std::string CustomBannerID = "ca-app-pub-3940256099942544/6300978111";
  std::string RewardedVideoId = "ca-app-pub-3940256099942544/5224354917";
  std::string RewardedInterstitialId = "ca-app-pub-3940256099942544/5354046379";
  std::string AppOpenId = "ca-app-pub-3940256099942544/3419835294";
  std::string NativeId = "ca-app-pub-3940256099942544/2247696110";
  std::string PackageName;
  std::vector<std::string> InterstitialIds;
  int interstitialCounter = 0;
  std::shared_ptr<eng::ads::BannerView> bannerView;
  std::shared_ptr<eng::ads::BannerView> customBannerView;
  std::shared_ptr<eng::ads::InterstitialAd> interstitial;
  std::shared_ptr<eng::ads::RewardedAd> rewardedAd;
  std::shared_ptr<eng::ads::RewardedInterstitialAd> rewardedInterstitialAd;
  std::shared_ptr<eng::ads::AppOpenAd> appOpenAd;
  std::shared_ptr<eng::ads::NativeAd> nativeAd;
  bool nativeAdLoaded = false;
  std::optional<AdClock::time_point> loadTime;  // of the app-open ad
  bool isShowingAd = false;
  bool initialized = false;
  bool initializedCalled = false;
  bool bannerUsed = true;
  bool customBannerUsed = true;
  bool intersitialUsed = true;
  bool rewardedAdUsed = true;
  bool rewardedInterstitialUsed = true;
  bool appOpenAdUsed = true;
  bool nativeAdUsed = true;

  // The single live manager; empty before the scene made it, or once it is gone.
  static inline eng::Ref<MobAdsNetwork> instance;

  template <class V>
  static void visit_statics(V& v) {
    v.handle("MobAdsNetwork.instance", instance);
  }

  eng::Ref<eng::Object> adNativePanel;
  eng::Ref<eng::RawImage> adIcon;
  eng::Ref<eng::RawImage> adChoices;
  eng::Ref<eng::Text> adHeadline;
  eng::Ref<eng::Text> adCallToAction;
  eng::Ref<eng::Text> adAdvertiser;
  std::function<void()> successAction;
  std::function<void()> failAction;

  // Ad manager (banners, interstitials, store link).
  void InitializeAds();
  void ShowBanner();
  void HideBanner();
  void ShowCustomBanner();
  void HideCustomBanner();
  void ShowInterstitial();
  void LoadInterstitial(int id);
  void LoadInterstitial();
  // Opens the game's page in the store through the parental gate; an empty or malformed
  // package name opens nothing and logs the error.
  void RateUs();
  eng::ads::AdRequest CreateAdRequest() const;

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const eng::ads::AdError& e);
  void HandleOnAdOpened();
  void HandleOnAdClosed();
  void HandleOnCustomAdLoaded();
  void HandleOnCustomAdFailedToLoad(const eng::ads::AdError& e);
  void HandleOnCustomAdOpened();
  void HandleOnCustomAdClosed();
  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const eng::ads::AdError& e);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();

  // Rewarded, app-open and native formats.
  void CreateAndLoadRewardedAd();
  void ShowRewardedAd();
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  void ShowRewardedInterstitialAd();
  void LoadAppOpenAd();
  void ShowAppOpenAd();
  void ShowNativeAd();
  void HideNativeAd();

  void HandleRewardedAdLoaded();
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const eng::ads::AdError& e);
  void OnSuccess(const eng::ads::Reward& r);
  void HandleRewardedAdClosed();

  // How often each operation was asked for (read by tests and the scene dump).
  int initialize_calls = 0;
  int interstitial_calls = 0;
  int rate_us_calls = 0;
  // Whether a banner is on screen now (loaded, shown, not covered by the placement rule).
  bool banner_on_screen() const;
  bool custom_banner_on_screen() const;

  void awake() override;
  void start() override;
  void update() override;
  void on_destroy() override;
  bool receive(std::string_view op, std::optional<int> arg) override;

 private:
  void RequestBanner();
  void RequestCustomBanner();
  eng::Routine InitializeWithTimeDelay();
  void HandleInitCompleteAction();
  void apply_custom_banner();
  bool online() const;

  void CreateAndLoadRewardedInterstitialAd();
  void RequestNativeAd();
  void RemoveRewardedEvents();
  void RemoveRewardedInterstitialEvents();
  bool IsAppOpenAdAvailable() const;
  void on_rewarded_interstitial_loaded(std::shared_ptr<eng::ads::RewardedInterstitialAd> ad,
                                       std::optional<eng::ads::AdError> error);
  void on_app_open_loaded(std::shared_ptr<eng::ads::AppOpenAd> ad, std::optional<eng::ads::AdError> error);
  void HandleAdFailedToPresent(const eng::ads::AdError& e);
  void HandleAdDidPresent();
  void HandleAdDidDismiss();
  void HandlePaidEvent(const eng::ads::AdValue& v);
  void UserEarnedRewardCallback(const eng::ads::Reward& r);
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(const eng::ads::AdError& e);
  void HandleAdDidPresentFullScreenContent();
  void HandleAdDidRecordImpression();
  void HandleNativeAdLoaded(const std::shared_ptr<eng::ads::NativeAd>& ad);
  void HandleNativeAdFailedToLoad(const eng::ads::AdError& e);
  void apply_native_ad();
  // Wraps a handler so that it runs only while this manager exists.
  template <class... A>
  std::function<void(A...)> handler(void (MobAdsNetwork::*f)(A...));

  bool banner_loaded_ = false;
  bool custom_loaded_ = false;
  std::shared_ptr<eng::ads::NativeAdLoader> native_loader_;
  LoadRetry native_retry_;
};

// The store's address of the game's page, to which the package name is appended.
inline constexpr std::string_view kStorePageAddress = "market://details?id=";
inline constexpr std::string_view kBadPackageName = "Enter a valid package name in inspector view!";

// A store package name: two or more dot-separated parts, each a letter followed by letters,
// digits or underscores.
bool valid_package_name(std::string_view name);

template <class... A>
std::function<void(A...)> MobAdsNetwork::handler(void (MobAdsNetwork::*f)(A...)) {
  return [self = ref<MobAdsNetwork>(), f](A... a) {
    if (MobAdsNetwork* s = self.get()) (s->*f)(a...);
  };
}

}  // namespace ts
