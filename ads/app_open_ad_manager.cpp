/*
 * Keeps one app-open ad loaded and shows it on request, within the rules of AdPolicy.
 * OpenAppDemoScript attaches itself as the host, whose world supplies the network and the log, and
 * then starts the first load. A load ends in a stored ad with its time of arrival or in a delayed
 * retry; a showing ends in the dismissed or failed handler, which lifts the freeze, drops the ad
 * and loads the next. The load callback can outlive the keeper, so it tests alive_ before touching
 * it.
 */
#include "ads/app_open_ad_manager.h"

#include <string>

#include "ads/mob_ads_network.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace ts {

namespace {
using eng::ads::AdError;
}

bool AppOpenAdManager::IsAdAvailable() const {
  if (!ad || !loadTime) return false;
  const std::chrono::duration<double, std::ratio<3600>> age = AdClock::now() - *loadTime;
  // The fraction is kept: 3 h 45 min gives 3.75 and passes, while exactly 4 h gives 4.0 and fails.
  return age.count() < kUsableHours;
}

void AppOpenAdManager::LoadAd() {
  eng::Component* host = host_.get();
  if (!host) return;
  eng::World& world = host->world();
  std::weak_ptr<int> alive = alive_;
  world.ads().load_app_open(
      std::string(AD_UNIT_ID), eng::ads::ScreenOrientation::Portrait, eng::ads::AdRequest{},
      [this, alive](std::shared_ptr<eng::ads::AppOpenAd> loaded, std::optional<AdError> error) {
        if (alive.expired()) return;
        eng::Component* h = host_.get();
        if (!h) return;
        if (error || !loaded) {
          h->world().log().info("Failed to load the ad. (reason: " + (error ? error->message : std::string()) + ")");
          // The host runs the pause; the manager may have gone when it ends.
          retry_.later(*h, [alive] {
            if (!alive.expired() && instance) instance->LoadAd();
          });
          return;
        }
        retry_.reset();
        ad = std::move(loaded);
        loadTime = AdClock::now();
      });
}

void AppOpenAdManager::ShowAdIfAvailable() {
  eng::Component* host = host_.get();
  // Between show and the presented event isShowingAd is still false; in that time
  // AdPolicy::on_screen, set by opening, holds back a second call.
  if (!host || !IsAdAvailable() || isShowingAd) return;
  eng::World& world = host->world();
  if (!AdPolicy::may_show(world, "app-open ad", /*app_open=*/true)) return;
  eng::ads::AppOpenAd& a = *ad;
  // Removing first keeps it at one handler per event if the same ad comes through here again.
  a.dismissed.unsubscribe(this);
  a.failed_to_present.unsubscribe(this);
  a.presented.unsubscribe(this);
  a.impression.unsubscribe(this);
  a.paid.unsubscribe(this);
  a.dismissed.subscribe(this, [this] { HandleAdDidDismissFullScreenContent(); });
  a.failed_to_present.subscribe(this, [this](const AdError& e) { HandleAdFailedToPresentFullScreenContent(e); });
  a.presented.subscribe(this, [this] { HandleAdDidPresentFullScreenContent(); });
  a.impression.subscribe(this, [this] { HandleAdDidRecordImpression(); });
  a.paid.subscribe(this, [this](const eng::ads::AdValue& v) { HandlePaidEvent(v); });
  // Has to come before show: ended does nothing while on_screen is false, so an end reported from
  // inside show would otherwise be lost and the game would stay frozen.
  AdPolicy::opening(world);
  a.show();
}

void AppOpenAdManager::HandleAdDidDismissFullScreenContent() {
  eng::Component* host = host_.get();
  if (!host) return;
  host->world().log().info("Closed app open ad");
  isShowingAd = false;
  AdPolicy::ended(host->world());
  ad.reset();
  LoadAd();
}

void AppOpenAdManager::HandleAdFailedToPresentFullScreenContent(const AdError& e) {
  eng::Component* host = host_.get();
  if (!host) return;
  host->world().log().info("Failed to present the ad (reason: " + e.message + ")");
  AdPolicy::ended(host->world());
  ad.reset();
  LoadAd();
}

void AppOpenAdManager::HandleAdDidPresentFullScreenContent() {
  if (eng::Component* host = host_.get()) host->world().log().info("Displayed app open ad");
  isShowingAd = true;
}

void AppOpenAdManager::HandleAdDidRecordImpression() {
  if (eng::Component* host = host_.get()) host->world().log().info("Recorded ad impression");
}

void AppOpenAdManager::HandlePaidEvent(const eng::ads::AdValue& v) {
  if (eng::Component* host = host_.get())
    host->world().log().info("Received paid event. (currency: " + v.currency_code + ", value: " + std::to_string(v.value));
}

void OpenAppDemoScript::start() {
  AppOpenAdManager& keeper = AppOpenAdManager::Instance();
  // LoadAd returns at once without a host, so attach comes first.
  keeper.attach(*this);
  keeper.LoadAd();
}

void OpenAppDemoScript::ShowOpenAppAd() {
  AppOpenAdManager::Instance().ShowAdIfAvailable();
}

bool OpenAppDemoScript::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<OpenAppDemoScript> ops[] = {{"ShowOpenAppAd", &OpenAppDemoScript::ShowOpenAppAd}};
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

}  // namespace ts
