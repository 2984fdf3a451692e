// The ad manager's set-up, initialisation, banners, interstitial rotation and store link; the
// other formats are in mob_ads_formats.cpp.
#include "ads/mob_ads_network.h"

#include <algorithm>

#include "common/outbound_link.h"
#include "common/single_instance.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace ts {

namespace {
using eng::ads::AdError;
}  // namespace

// The slot is settled here because start() compares itself with it before doing any work; a copy
// that did not get the slot does nothing there.
void MobAdsNetwork::awake() { claim_single_instance(instance, *this); }

void MobAdsNetwork::on_destroy() { release_single_instance(instance, *this); }

bool MobAdsNetwork::online() const { return world().reachability().online(); }

void MobAdsNetwork::start() {
  if (instance.get() != this) return;  // a later copy, going with the end of the frame
  eng::Log& log = world().log();
  // The guard above leaves only the manager held in the slot, so the package name is reported once
  // per start and not again by copies. An empty name only logs an error: ads still initialise, and
  // RateUs() checks the name again.
  if (MobAdsNetwork* live = instance.get(); live && !live->initialized) {
    if (PackageName.empty()) {
      log.error(std::string(kBadPackageName));
    } else {
      log.info("Package Name IS :" + PackageName);
    }
  }
  interstitialCounter = 0;
  // The native panel stays hidden at start, before any ad has filled its parts. The reference may
  // be empty, in which case there is nothing to hide.
  if (eng::Object* panel = adNativePanel.get()) panel->set_active(false);
  InitializeAds();
}

eng::ads::AdRequest MobAdsNetwork::CreateAdRequest() const {
  // Child-directed, under-age, lowest rating, not personalised; no identifier of any kind.
  return eng::ads::AdRequest{};
}

// ---- initialisation -----------------------------------------------------------------------

void MobAdsNetwork::InitializeAds() {
  // Safe to call repeatedly: once initialisation has completed this does nothing and does not
  // count the call. Online it asks the network directly; offline it hands over to the delayed
  // retry, which calls back into this method.
  if (initialized) return;
  ++initialize_calls;
  if (online()) {
    // A second call while one is in flight is answered again; the handler runs its loads once.
    world().ads().initialize(handler(&MobAdsNetwork::HandleInitCompleteAction));
    world().ads().set_app_pause_on_background(true);
  } else {
    start_routine(InitializeWithTimeDelay());
  }
}

eng::Routine MobAdsNetwork::InitializeWithTimeDelay() {
  // initializedCalled means that one retry is already waiting. Further offline calls end here, so
  // repeated requests do not build up parallel timers.
  if (initializedCalled) {
    co_await eng::wait(0);
    co_return;
  }
  initializedCalled = true;
  co_await eng::wait_real(kInitRetrySeconds);
  // The flag must be cleared before the next attempt. If the device is still offline,
  // InitializeAds() starts this routine again, and with the flag still set that new routine would
  // take the early exit and the 5 s chain would stop.
  initializedCalled = false;
  InitializeAds();
}

void MobAdsNetwork::HandleInitCompleteAction() {
  if (initialized) return;
  // Set before the loads, because ShowBanner() and its siblings return early while it is false and
  // the loaded handlers go through them. It also makes a second completion harmless: without the
  // check above, every format would be requested twice.
  initialized = true;
  if (bannerUsed) RequestBanner();
  if (customBannerUsed) RequestCustomBanner();
  if (intersitialUsed) LoadInterstitial(0);
  if (rewardedAdUsed) CreateAndLoadRewardedAd();
  if (rewardedInterstitialUsed) CreateAndLoadRewardedInterstitialAd();
  if (appOpenAdUsed) LoadAppOpenAd();
  if (nativeAdUsed) RequestNativeAd();
}

// ---- banners ------------------------------------------------------------------------------

void MobAdsNetwork::RequestBanner() {
  // A new request replaces the old view, which is destroyed explicitly before the pointer is
  // dropped.
  if (bannerView) {
    bannerView->destroy();
    bannerView.reset();
  }
  // The new view has no content yet. Left true from the previous view, this flag would make
  // banner_on_screen() report a banner and keep the custom one hidden for nothing.
  banner_loaded_ = false;
  bannerView = world().ads().create_banner(BannerID, eng::ads::AdSize::SmartBanner, eng::ads::AdPosition::Bottom);
  // The handlers are attached before load() so that no result can arrive without a listener.
  bannerView->loaded.subscribe(this, handler(&MobAdsNetwork::HandleOnAdLoaded));
  bannerView->failed_to_load.subscribe(this, handler(&MobAdsNetwork::HandleOnAdFailedToLoad));
  bannerView->opening.subscribe(this, handler(&MobAdsNetwork::HandleOnAdOpened));
  bannerView->closed.subscribe(this, handler(&MobAdsNetwork::HandleOnAdClosed));
  bannerView->load(CreateAdRequest());
}

void MobAdsNetwork::RequestCustomBanner() {
  if (customBannerView) {
    customBannerView->destroy();
    customBannerView.reset();
  }
  // Cleared for the same reason as in RequestBanner(): custom_banner_on_screen() must not count
  // content of the view just destroyed.
  custom_loaded_ = false;
  customBannerView =
      world().ads().create_banner(CustomBannerID, eng::ads::AdSize::MediumRectangle, eng::ads::AdPosition::BottomLeft);
  // Until the placement rule has had its say, the medium rectangle stays hidden.
  if (statusOfBanner == BannerStatus::Show && bannerUsed) customBannerView->hide();
  customBannerView->loaded.subscribe(this, handler(&MobAdsNetwork::HandleOnCustomAdLoaded));
  customBannerView->failed_to_load.subscribe(this, handler(&MobAdsNetwork::HandleOnCustomAdFailedToLoad));
  customBannerView->opening.subscribe(this, handler(&MobAdsNetwork::HandleOnCustomAdOpened));
  customBannerView->closed.subscribe(this, handler(&MobAdsNetwork::HandleOnCustomAdClosed));
  customBannerView->load(CreateAdRequest());
}

bool MobAdsNetwork::banner_on_screen() const {
  // Wanting the banner is not enough: while it is still loading or has failed, this is false and
  // the custom banner may use the place.
  return bannerView && banner_loaded_ && statusOfBanner == BannerStatus::Show;
}

bool MobAdsNetwork::custom_banner_on_screen() const {
  return customBannerView && custom_loaded_ && statusOfCustomBanner == BannerStatus::Show && !banner_on_screen();
}

// One placement on a screen: the custom banner shows only while the standard one does not.
void MobAdsNetwork::apply_custom_banner() {
  // A custom banner that is set to Hide is left alone; HideCustomBanner() has already hidden it,
  // and showing it here would override that choice.
  if (!customBannerView || statusOfCustomBanner != BannerStatus::Show) return;
  if (banner_on_screen()) {
    customBannerView->hide();
  } else {
    customBannerView->show();
  }
}

void MobAdsNetwork::ShowBanner() {
  // The wish is recorded even before initialisation. HandleOnAdLoaded() reads it once the banner
  // arrives, so an early call is delayed and not lost.
  statusOfBanner = BannerStatus::Show;
  if (!initialized) return;
  if (!bannerView) {
    RequestBanner();
  } else {
    bannerView->show();
  }
  // After a fresh request the banner is not loaded yet, so this still lets the custom one show.
  // HandleOnAdLoaded() comes through here again and then hides it.
  apply_custom_banner();
}

void MobAdsNetwork::HideBanner() {
  statusOfBanner = BannerStatus::Hide;
  if (!initialized || !bannerView) return;
  bannerView->hide();
  // With the status now Hide, banner_on_screen() is false, so a custom banner that was waiting
  // takes the place.
  apply_custom_banner();
}

void MobAdsNetwork::ShowCustomBanner() {
  statusOfCustomBanner = BannerStatus::Show;
  if (!initialized) return;
  if (!customBannerView) {
    RequestCustomBanner();
    // Placement is left to HandleOnCustomAdLoaded(), which calls this method again when the view
    // exists and has content.
    return;
  }
  if (banner_on_screen()) world().log().info("ads: the custom banner waits while the banner is shown");
  apply_custom_banner();
}

void MobAdsNetwork::HideCustomBanner() {
  statusOfCustomBanner = BannerStatus::Hide;
  if (!initialized || !customBannerView) return;
  customBannerView->hide();
}

void MobAdsNetwork::HandleOnAdLoaded() {
  world().log().info("HandleAdLoaded event received");
  // Must precede the calls below: they end in apply_custom_banner(), which reads this flag to
  // decide who gets the place.
  banner_loaded_ = true;
  // The status may have changed while the ad was loading, so the latest wish is applied now.
  // ShowBanner() finds the view present and does not request another.
  if (statusOfBanner == BannerStatus::Hide) {
    HideBanner();
  } else {
    ShowBanner();
  }
}

void MobAdsNetwork::HandleOnAdFailedToLoad(const AdError& e) {
  world().log().info("HandleFailedToReceiveAd event received with message: " + e.message);
}

void MobAdsNetwork::HandleOnAdOpened() { world().log().info("HandleAdOpened event received"); }

void MobAdsNetwork::HandleOnAdClosed() { world().log().info("HandleAdClosed event received"); }

void MobAdsNetwork::HandleOnCustomAdLoaded() {
  world().log().info("HandleAdLoaded event received");
  custom_loaded_ = true;
  if (statusOfCustomBanner == BannerStatus::Hide) {
    HideCustomBanner();
  } else {
    ShowCustomBanner();
  }
}

void MobAdsNetwork::HandleOnCustomAdFailedToLoad(const AdError& e) {
  world().log().info("HandleFailedToReceiveAd event received with message: " + e.message);
}

void MobAdsNetwork::HandleOnCustomAdOpened() { world().log().info("HandleAdOpened event received"); }

void MobAdsNetwork::HandleOnCustomAdClosed() { world().log().info("HandleAdClosed event received"); }

// ---- interstitials ------------------------------------------------------------------------

void MobAdsNetwork::LoadInterstitial(int id) {
  const int count = static_cast<int>(InterstitialIds.size());
  if (count == 0) {
    world().log().warn("ads: no interstitial ids, no interstitial is loaded");
    return;
  }
  // A bad index is refused before the current interstitial is touched, so a wrong call does not
  // cost an ad that is already loaded.
  if (id < 0 || id >= count) {
    world().log().warn("ads: interstitial index " + std::to_string(id) + " is not one of the " +
                       std::to_string(count) + " ids");
    return;
  }
  if (interstitial) {
    interstitial->destroy();
    interstitial.reset();
  }
  interstitial = world().ads().create_interstitial(InterstitialIds[static_cast<std::size_t>(id)]);
  interstitial->loaded.subscribe(this, handler(&MobAdsNetwork::HandleInterstitialLoaded));
  interstitial->failed_to_load.subscribe(this, handler(&MobAdsNetwork::HandleInterstitialFailedToLoad));
  interstitial->opening.subscribe(this, handler(&MobAdsNetwork::HandleInterstitialOpened));
  interstitial->closed.subscribe(this, handler(&MobAdsNetwork::HandleInterstitialClosed));
  // Not one of the rotation's handlers: a showing that fails still has to lift the freeze.
  interstitial->failed_to_show.subscribe(this, [self = ref<MobAdsNetwork>()](const AdError& e) {
    if (MobAdsNetwork* s = self.get()) {
      s->world().log().info("ads: interstitial failed to show: " + e.message);
      AdPolicy::ended(s->world());
    }
  });
  interstitial->load(CreateAdRequest());
}

void MobAdsNetwork::LoadInterstitial() {
  // The counter can point past a short list: with two ids, a value of 2 goes back to 0. With no
  // ids the call falls through to index 0, where the other overload logs a warning and stops.
  if (interstitialCounter >= 0 && interstitialCounter < static_cast<int>(InterstitialIds.size())) {
    LoadInterstitial(interstitialCounter);
  } else {
    interstitialCounter = 0;
    LoadInterstitial(0);
  }
}

void MobAdsNetwork::ShowInterstitial() {
  ++interstitial_calls;
  if (AdPolicy::show_if_ready(world(), interstitial.get(), "interstitial")) return;
  // This only prepares an ad for a later call; nothing is shown when it finishes loading. After a
  // failure it is also the step that tries the next id, since the failure handler does not reload.
  if (online() && initialized) LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialLoaded() {
  world().log().info("HandleInterstitialLoaded event received");
  // A fallback id has served its purpose once it loads, so the next load starts from the first id
  // again. If index 0 fails, the counter becomes 1; index 1 then loads, the counter returns to 0,
  // and closing that ad loads index 0.
  if (interstitialCounter == 1 || interstitialCounter == 2) interstitialCounter = 0;
}

void MobAdsNetwork::HandleInterstitialFailedToLoad(const AdError& e) {
  world().log().info("HandleInterstitialFailedToLoad event received with message: " + e.message);
  // Only the four rotation handlers are detached; the one for failed_to_show stays.
  if (interstitial) {
    interstitial->loaded.unsubscribe(this);
    interstitial->failed_to_load.unsubscribe(this);
    interstitial->opening.unsubscribe(this);
    interstitial->closed.unsubscribe(this);
  }
  // Steps 0 to 1, 1 to 2, and 2 or any other value back to 0.
  interstitialCounter = interstitialCounter == 0 ? 1 : interstitialCounter == 1 ? 2 : 0;
}

void MobAdsNetwork::HandleInterstitialOpened() { world().log().info("HandleInterstitialOpened event received"); }

void MobAdsNetwork::HandleInterstitialClosed() {
  world().log().info("HandleInterstitialClosed event received");
  // The showing is reported as ended before the next ad is prepared, so the game does not wait on
  // a load.
  AdPolicy::ended(world());
  if (interstitial) {
    interstitial->loaded.unsubscribe(this);
    interstitial->failed_to_load.unsubscribe(this);
    interstitial->opening.unsubscribe(this);
    interstitial->closed.unsubscribe(this);
  }
  LoadInterstitial();
}

// ---- store link ---------------------------------------------------------------------------

void MobAdsNetwork::RateUs() {
  ++rate_us_calls;
  if (!valid_package_name(PackageName)) {
    world().log().error(kBadPackageName);
    return;
  }
  // The store page leaves the game: only through the parental gate.
  ask_to_open(world(), std::string(kStorePageAddress) + PackageName);
}

bool valid_package_name(std::string_view name) {
  constexpr std::size_t kMaxLength = 150;
  if (name.empty() || name.size() > kMaxLength) return false;
  int parts = 0;
  std::size_t begin = 0;
  // The comparison includes the end so that a trailing dot is caught: for "a.b." the last pass
  // starts at 4, finds an empty part and refuses. For "a.b" the parts start at 0 and 2, then begin
  // becomes 4, past the size of 3, and the loop ends with two parts.
  while (begin <= name.size()) {
    const std::size_t end = std::min(name.find('.', begin), name.size());
    const std::string_view part = name.substr(begin, end - begin);
    // Plain ASCII ranges do not depend on the locale and refuse bytes of other alphabets. They
    // also keep characters such as '&' or '?' out of the address that RateUs() builds.
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (part.empty() || !letter(part.front())) return false;
    for (char c : part)
      if (!letter(c) && !digit(c) && c != '_') return false;
    ++parts;
    begin = end + 1;
  }
  // A single word such as "game" passes the checks above but counts one part, so it is refused.
  return parts >= 2;
}

// ---- operations by name -------------------------------------------------------------------

bool MobAdsNetwork::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<MobAdsNetwork> ops[] = {
      {"InitializeAds", &MobAdsNetwork::InitializeAds},
      {"ShowBanner", &MobAdsNetwork::ShowBanner},
      {"HideBanner", &MobAdsNetwork::HideBanner},
      {"ShowCustomBanner", &MobAdsNetwork::ShowCustomBanner},
      {"HideCustomBanner", &MobAdsNetwork::HideCustomBanner},
      {"ShowInterstitial", &MobAdsNetwork::ShowInterstitial},
      {"RateUs", &MobAdsNetwork::RateUs},
      {"CreateAndLoadRewardedAd", &MobAdsNetwork::CreateAndLoadRewardedAd},
      {"ShowRewardedInterstitialAd", &MobAdsNetwork::ShowRewardedInterstitialAd},
      {"LoadAppOpenAd", &MobAdsNetwork::LoadAppOpenAd},
      {"ShowAppOpenAd", &MobAdsNetwork::ShowAppOpenAd},
      {"ShowNativeAd", &MobAdsNetwork::ShowNativeAd},
      {"HideNativeAd", &MobAdsNetwork::HideNativeAd},
  };
  // The two overloaded operations: with an index or without, with callbacks or without.
  if (op == "LoadInterstitial") {
    if (arg) {
      LoadInterstitial(*arg);
    } else {
      LoadInterstitial();
    }
    return true;
  }
  if (op == "ShowRewardedAd") {
    ShowRewardedAd();
    return true;
  }
  // The base class is asked only when the table has not handled the name.
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

}  // namespace ts
