// The ad manager's rewarded video, rewarded interstitial, app-open ad and native-ad panel.
#include <string>

#include "ads/mob_ads_network.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace ts {

namespace {
using eng::ads::AdError;
using eng::ads::AdValue;
using eng::ads::Reward;
}  // namespace

// ---- rewarded video -----------------------------------------------------------------------

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  // The new ad replaces the held one. Its handlers go on before load, so that an answer given
  // during that call is heard.
  rewardedAd = world().ads().create_rewarded(RewardedVideoId);
  rewardedAd->loaded.subscribe(this, handler(&MobAdsNetwork::HandleRewardedAdLoaded));
  rewardedAd->opening.subscribe(this, handler(&MobAdsNetwork::HandleRewardedAdOpening));
  rewardedAd->failed_to_show.subscribe(this, handler(&MobAdsNetwork::HandleRewardedAdFailedToShow));
  rewardedAd->earned_reward.subscribe(this, handler(&MobAdsNetwork::OnSuccess));
  rewardedAd->closed.subscribe(this, handler(&MobAdsNetwork::HandleRewardedAdClosed));
  rewardedAd->load(CreateAdRequest());
}

// Mirrors the subscriptions in CreateAndLoadRewardedAd: an event added there must be removed here
// too. It acts on the held ad, so it has to run before that pointer is replaced.
void MobAdsNetwork::RemoveRewardedEvents() {
  if (!rewardedAd) return;
  rewardedAd->loaded.unsubscribe(this);
  rewardedAd->opening.unsubscribe(this);
  rewardedAd->failed_to_show.unsubscribe(this);
  rewardedAd->earned_reward.unsubscribe(this);
  rewardedAd->closed.unsubscribe(this);
}

void MobAdsNetwork::ShowRewardedAd() {
  // True also covers a loaded ad that the rules held back; it stays loaded for a later call, so no
  // new one is requested.
  if (AdPolicy::show_if_ready(world(), rewardedAd.get(), "rewarded video")) return;
  world().log().info("Rewarded ad is not ready yet");
  CreateAndLoadRewardedAd();
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  // Stored on the manager because the result can come later through events: OnSuccess runs one,
  // HandleRewardedAdFailedToShow the other.
  successAction = std::move(Success);
  failAction = std::move(Fail);
  bool shown = false;
  // There are three outcomes: the ad is shown and its events report the result; a loaded ad is
  // held back, which leaves shown false and calls Fail at once; or none is loaded, which gives
  // false and goes on below.
  if (AdPolicy::show_if_ready(world(), rewardedAd.get(), "rewarded video", &shown)) {
    if (!shown && failAction) failAction();  // no ad can be shown now
    return;
  }
  // Read before the load below, which sets rewardedAd; the log line is for an ad that existed but
  // was not loaded yet.
  const bool existed = rewardedAd != nullptr;
  if (online() && initialized && rewardedAdUsed) CreateAndLoadRewardedAd();
  // An ad requested above can only serve a later call, so this one reports failure now.
  if (failAction) failAction();
  if (existed) world().log().info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::HandleRewardedAdLoaded() { world().log().info("RewardedAdLoaded event received"); }

void MobAdsNetwork::HandleRewardedAdOpening() { world().log().info("RewardedAdOpening event received"); }

void MobAdsNetwork::HandleRewardedAdFailedToShow(const AdError& e) {
  // The freeze is lifted first, so failAction runs with the ad's pause reason already gone.
  AdPolicy::ended(world());
  if (failAction) failAction();
  world().log().info("RewardedAdFailedToShow event received with message: " + e.message);
}

void MobAdsNetwork::OnSuccess(const Reward& /*r*/) {
  // Runs when the reward is earned, which need not be the end of the ad; the freeze lasts until
  // the closed or failed handler.
  if (successAction) successAction();
}

void MobAdsNetwork::HandleRewardedAdClosed() {
  AdPolicy::ended(world());
  RemoveRewardedEvents();
  CreateAndLoadRewardedAd();
  world().log().info("RewardedAdClosed event received");
}

// ---- rewarded interstitial ----------------------------------------------------------------

void MobAdsNetwork::CreateAndLoadRewardedInterstitialAd() {
  // The old ad is given up before the request, so until the answer arrives the pointer is empty
  // and ShowRewardedInterstitialAd asks for a load instead of showing.
  if (rewardedInterstitialAd) {
    rewardedInterstitialAd->destroy();
    rewardedInterstitialAd.reset();
  }
  // The callback holds a ref and not this, because the answer can come after the component is
  // destroyed; get() then gives null and the result is dropped.
  auto self = ref<MobAdsNetwork>();
  world().ads().load_rewarded_interstitial(
      RewardedInterstitialId, CreateAdRequest(),
      [self](std::shared_ptr<eng::ads::RewardedInterstitialAd> ad, std::optional<AdError> error) {
        if (MobAdsNetwork* s = self.get()) s->on_rewarded_interstitial_loaded(std::move(ad), std::move(error));
      });
}

void MobAdsNetwork::on_rewarded_interstitial_loaded(std::shared_ptr<eng::ads::RewardedInterstitialAd> ad,
                                                    std::optional<AdError> error) {
  if (error || !ad) {
    world().log().info("Rewarded Interstitial Ad Not Loaded");
    return;
  }
  rewardedInterstitialAd = std::move(ad);
  // Runs after the assignment because it acts on the held ad, and keeps it at one handler per
  // event.
  RemoveRewardedInterstitialEvents();
  rewardedInterstitialAd->failed_to_present.subscribe(this, handler(&MobAdsNetwork::HandleAdFailedToPresent));
  rewardedInterstitialAd->presented.subscribe(this, handler(&MobAdsNetwork::HandleAdDidPresent));
  rewardedInterstitialAd->dismissed.subscribe(this, handler(&MobAdsNetwork::HandleAdDidDismiss));
  rewardedInterstitialAd->paid.subscribe(this, handler(&MobAdsNetwork::HandlePaidEvent));
}

void MobAdsNetwork::RemoveRewardedInterstitialEvents() {
  if (!rewardedInterstitialAd) return;
  rewardedInterstitialAd->failed_to_present.unsubscribe(this);
  rewardedInterstitialAd->presented.unsubscribe(this);
  rewardedInterstitialAd->dismissed.unsubscribe(this);
  rewardedInterstitialAd->paid.unsubscribe(this);
}

void MobAdsNetwork::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd) {
    world().log().info("Rewarded Interstitial ad is not ready yet");
    CreateAndLoadRewardedInterstitialAd();
    return;
  }
  // A refusal leaves the ad held, so a later press can still show it.
  if (!AdPolicy::may_show(world(), "rewarded interstitial")) return;
  // A held ad whose presentation failed lost its handlers; it gets them back, so that the
  // end of this showing is heard (and the freeze lifted).
  RemoveRewardedInterstitialEvents();
  rewardedInterstitialAd->failed_to_present.subscribe(this, handler(&MobAdsNetwork::HandleAdFailedToPresent));
  rewardedInterstitialAd->presented.subscribe(this, handler(&MobAdsNetwork::HandleAdDidPresent));
  rewardedInterstitialAd->dismissed.subscribe(this, handler(&MobAdsNetwork::HandleAdDidDismiss));
  rewardedInterstitialAd->paid.subscribe(this, handler(&MobAdsNetwork::HandlePaidEvent));
  // Goes before show, so that an end reported during that call finds on_screen set and ended can
  // lift the freeze.
  AdPolicy::opening(world());
  rewardedInterstitialAd->show(handler(&MobAdsNetwork::UserEarnedRewardCallback));
}

void MobAdsNetwork::UserEarnedRewardCallback(const Reward& /*r*/) { world().log().info("Reward Interstitial"); }

void MobAdsNetwork::HandleAdFailedToPresent(const AdError& /*e*/) {
  AdPolicy::ended(world());
  RemoveRewardedInterstitialEvents();
  world().log().info("Rewarded interstitial ad has failed to present.");
}

void MobAdsNetwork::HandleAdDidPresent() { world().log().info("Rewarded interstitial ad has presented."); }

void MobAdsNetwork::HandleAdDidDismiss() {
  AdPolicy::ended(world());
  // The handlers come off first, since CreateAndLoadRewardedInterstitialAd destroys this ad.
  RemoveRewardedInterstitialEvents();
  CreateAndLoadRewardedInterstitialAd();
  world().log().info("Rewarded interstitial ad has dismissed presentation.");
}

void MobAdsNetwork::HandlePaidEvent(const AdValue& /*v*/) {
  world().log().info("Rewarded interstitial ad has received a paid event.");
}

// ---- app-open ad --------------------------------------------------------------------------

void MobAdsNetwork::LoadAppOpenAd() {
  // An ad already held is destroyed and its pointer emptied, which makes IsAppOpenAdAvailable
  // false until a new one arrives, whatever loadTime still says.
  if (appOpenAd) {
    appOpenAd->destroy();
    appOpenAd.reset();
  }
  auto self = ref<MobAdsNetwork>();
  world().ads().load_app_open(AppOpenId, eng::ads::ScreenOrientation::Portrait, CreateAdRequest(),
                              [self](std::shared_ptr<eng::ads::AppOpenAd> ad, std::optional<AdError> error) {
                                if (MobAdsNetwork* s = self.get()) s->on_app_open_loaded(std::move(ad), std::move(error));
                              });
}

void MobAdsNetwork::on_app_open_loaded(std::shared_ptr<eng::ads::AppOpenAd> ad, std::optional<AdError> error) {
  if (!ad || error) {
    world().log().info("Failed to load the ad. (reason: " + (error ? error->message : std::string()) + ")");
    return;
  }
  appOpenAd = std::move(ad);
  appOpenAd->dismissed.subscribe(this, handler(&MobAdsNetwork::HandleAdDidDismissFullScreenContent));
  appOpenAd->failed_to_present.subscribe(this, handler(&MobAdsNetwork::HandleAdFailedToPresentFullScreenContent));
  appOpenAd->presented.subscribe(this, handler(&MobAdsNetwork::HandleAdDidPresentFullScreenContent));
  appOpenAd->impression.subscribe(this, handler(&MobAdsNetwork::HandleAdDidRecordImpression));
  // The age counts from the arrival of the ad, not from the request.
  loadTime = AdClock::now();
}

bool MobAdsNetwork::IsAppOpenAdAvailable() const {
  if (!appOpenAd || !loadTime) return false;
  // Hours as a fraction, so 90 minutes give 1.5; an age of exactly kAppOpenHours is already too
  // old.
  const std::chrono::duration<double, std::ratio<3600>> age = AdClock::now() - *loadTime;
  return age.count() < kAppOpenHours;
}

void MobAdsNetwork::ShowAppOpenAd() {
  // isShowingAd follows the presented event; before that, on_screen makes may_show refuse a second
  // call.
  if (!IsAppOpenAdAvailable() || isShowingAd) return;
  if (!AdPolicy::may_show(world(), "app-open ad", /*app_open=*/true)) return;
  AdPolicy::opening(world());
  appOpenAd->show();
}

void MobAdsNetwork::HandleAdDidPresentFullScreenContent() {
  world().log().info("Displayed app open ad");
  isShowingAd = true;
}

void MobAdsNetwork::HandleAdDidDismissFullScreenContent() {
  world().log().info("Closed app open ad");
  isShowingAd = false;
  AdPolicy::ended(world());
  // The shown ad is spent: this destroys it and requests another.
  LoadAppOpenAd();
}

void MobAdsNetwork::HandleAdFailedToPresentFullScreenContent(const AdError& e) {
  AdPolicy::ended(world());
  world().log().info("Failed to present the ad (reason: " + e.message + ")");
}

void MobAdsNetwork::HandleAdDidRecordImpression() { world().log().info("Recorded ad impression"); }

// ---- native ad ----------------------------------------------------------------------------

void MobAdsNetwork::RequestNativeAd() {
  native_loader_ = world().ads().create_native_loader(NativeId);
  native_loader_->native_loaded.subscribe(this, handler(&MobAdsNetwork::HandleNativeAdLoaded));
  native_loader_->failed_to_load.subscribe(this, handler(&MobAdsNetwork::HandleNativeAdFailedToLoad));
  native_loader_->load(CreateAdRequest());
}

void MobAdsNetwork::HandleNativeAdLoaded(const std::shared_ptr<eng::ads::NativeAd>& ad) {
  world().log().info("Native ad loaded.");
  nativeAd = ad;
  // Only flagged here; update puts the ad into the panel on its next run. If two ads arrive before
  // that, the later one is applied.
  nativeAdLoaded = true;
  native_retry_.reset();
}

void MobAdsNetwork::HandleNativeAdFailedToLoad(const AdError& e) {
  world().log().info("Native ad failed to load: " + e.message);
  // A growing pause between attempts, so that a failing network is not asked in a hot loop.
  if (online() && initialized)
    native_retry_.later(*this, [this] {
      // The connection can drop during the pause, so both conditions are tested again; if either
      // fails, this chain of attempts ends.
      if (online() && initialized) RequestNativeAd();
    });
}

void MobAdsNetwork::update() {
  // Only the live instance draws the ad; in another copy of the component the flag stays set and
  // the panel is left alone.
  if (nativeAdLoaded && instance.get() == this) apply_native_ad();
}

void MobAdsNetwork::apply_native_ad() {
  // Cleared first, so that a loaded ad is applied once and not on each update.
  nativeAdLoaded = false;
  if (!nativeAd) return;
  eng::ads::NativeAd& ad = *nativeAd;
  if (eng::RawImage* icon = adIcon.get()) icon->texture = ad.icon();
  if (eng::RawImage* choices = adChoices.get()) choices->texture = ad.ad_choices_logo();
  if (eng::Text* t = adHeadline.get()) t->text = ad.headline();
  if (eng::Text* t = adAdvertiser.get()) t->text = ad.advertiser();
  if (eng::Text* t = adCallToAction.get()) t->text = ad.call_to_action();
  // Registration follows the filling and passes on the objects of the same widgets; a widget that
  // is not set is skipped in both passes.
  if (eng::RawImage* icon = adIcon.get()) ad.register_icon(icon->object());
  if (eng::RawImage* choices = adChoices.get()) ad.register_ad_choices(choices->object());
  if (eng::Text* t = adHeadline.get()) ad.register_headline(t->object());
  if (eng::Text* t = adCallToAction.get()) ad.register_call_to_action(t->object());
  if (eng::Text* t = adAdvertiser.get()) ad.register_advertiser(t->object());
  // The panel opens last, with its contents in place. ShowNativeAd and HideNativeAd switch only
  // nativeAdCanvas, so an ad can be filled in while that canvas is off.
  if (eng::Object* panel = adNativePanel.get()) panel->set_active(true);
}

void MobAdsNetwork::ShowNativeAd() {
  if (eng::Canvas* c = nativeAdCanvas.get()) c->set_enabled(true);
}

void MobAdsNetwork::HideNativeAd() {
  if (eng::Canvas* c = nativeAdCanvas.get()) c->set_enabled(false);
}

}  // namespace ts
