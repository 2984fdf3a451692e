/*
 * Passes UI operations to the ad manager that is live at the moment of the press; the component
 * keeps no ad state of its own. Controls send an operation name to receive or receive_text, the
 * table turns it into a method, and the method looks up the manager. Without a manager an ad
 * operation ends in a log line, while ChangeScene does not need one.
 */
#include "ads/ads_calling_script.h"

#include "ads/mob_ads_network.h"
#include "platform/log/log.h"
#include "platform/scene/screens.h"
#include "platform/scene/world.h"

namespace ts {

namespace {
// The live manager, or null with one log line: a facade button never crashes the game.
MobAdsNetwork* manager(eng::World& w) {
  // Looked up on each call and not stored, so a manager that has since been replaced is not used.
  MobAdsNetwork* m = MobAdsNetwork::instance.get();
  if (!m) w.log().warn("ads: no ad manager");
  return m;
}
}  // namespace

void AdsCallingScript::ChangeScene(std::string_view sceneName) { world().screens().show(sceneName); }

void AdsCallingScript::ShowBanner() {
  if (MobAdsNetwork* m = manager(world())) m->ShowBanner();
}
void AdsCallingScript::HideBanner() {
  if (MobAdsNetwork* m = manager(world())) m->HideBanner();
}
void AdsCallingScript::ShowCustomBanner() {
  if (MobAdsNetwork* m = manager(world())) m->ShowCustomBanner();
}
void AdsCallingScript::HideCustomBanner() {
  if (MobAdsNetwork* m = manager(world())) m->HideCustomBanner();
}
void AdsCallingScript::ShowInterstitialAd() {
  if (MobAdsNetwork* m = manager(world())) m->ShowInterstitial();
}
void AdsCallingScript::ShowRewardedAd() {
  // This overload takes no callbacks; when no loaded ad is held it creates one and starts its
  // load, for a later press to show.
  if (MobAdsNetwork* m = manager(world())) m->ShowRewardedAd();
}
void AdsCallingScript::ShowRewawrdedInterstitialAd() {
  if (MobAdsNetwork* m = manager(world())) m->ShowRewardedInterstitialAd();
}
void AdsCallingScript::ShowAppOpenAd() {
  if (MobAdsNetwork* m = manager(world())) m->ShowAppOpenAd();
}
void AdsCallingScript::ShowNativeAd() {
  if (MobAdsNetwork* m = manager(world())) m->ShowNativeAd();
}
void AdsCallingScript::HideNativeAd() {
  if (MobAdsNetwork* m = manager(world())) m->HideNativeAd();
}

namespace {
// The strings must match the names that controls send, so a renamed method has to keep its string.
// receive and receive_text share the table, since ChangeScene takes a text and the rest take
// nothing.
constexpr eng::Op<AdsCallingScript> kOps[] = {
    {"ChangeScene", &AdsCallingScript::ChangeScene},
    {"ShowBanner", &AdsCallingScript::ShowBanner},
    {"HideBanner", &AdsCallingScript::HideBanner},
    {"ShowCustomBanner", &AdsCallingScript::ShowCustomBanner},
    {"HideCustomBanner", &AdsCallingScript::HideCustomBanner},
    {"ShowInterstitialAd", &AdsCallingScript::ShowInterstitialAd},
    {"ShowRewardedAd", &AdsCallingScript::ShowRewardedAd},
    {"ShowRewawrdedInterstitialAd", &AdsCallingScript::ShowRewawrdedInterstitialAd},
    {"ShowAppOpenAd", &AdsCallingScript::ShowAppOpenAd},
    {"ShowNativeAd", &AdsCallingScript::ShowNativeAd},
    {"HideNativeAd", &AdsCallingScript::HideNativeAd},
};
}  // namespace

bool AdsCallingScript::receive(std::string_view op, std::optional<int> arg) {
  return eng::dispatch_op(*this, kOps, op, arg) || Behaviour::receive(op, arg);
}

bool AdsCallingScript::receive_text(std::string_view op, std::string_view text) {
  return eng::dispatch_text_op(*this, kOps, op, text) || Behaviour::receive_text(op, text);
}

}  // namespace ts
