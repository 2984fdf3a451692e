/*
 * Loads a rewarded video shortly after the first component starts, shows it on request and logs
 * what happens to it. The ad and the first-start flag are static, so components share one video,
 * and one that did not load it can still show it. The ad's events come back to the component that
 * created it, which reports the end of a showing to AdPolicy and schedules another load after a
 * failure.
 */
#include "ads/rewarded_video.h"

#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace ts {

namespace {
using eng::ads::AdError;

// Holds a reference in place of a bare pointer, because the shared ad can outlive the component;
// an event arriving after that is dropped.
template <class... A>
std::function<void(A...)> bound(RewardedVideo& self, void (RewardedVideo::*f)(A...)) {
  return [r = self.ref<RewardedVideo>(), f](A... a) {
    if (RewardedVideo* s = r.get()) (s->*f)(a...);
  };
}
}  // namespace

void RewardedVideo::start() {
  if (FirstTimeFlag) return;
  // Set before the delayed load runs, so another component starting within that second does not
  // schedule a second one.
  FirstTimeFlag = true;
  RewardedInterstitialFinal = AdmobRewardedVideoID;
  invoke("CreateAndLoadRewardedAd", kLoadDelay);
}

eng::ads::AdRequest RewardedVideo::CreateAdRequest() const {
  eng::ads::AdRequest r;  // child-directed, under-age, lowest rating, no identifier
  r.keywords = {"game"};
  return r;
}

void RewardedVideo::CreateAndLoadRewardedAd() {
  adUnitId = RewardedInterstitialFinal;
  rewardedAd = world().ads().create_rewarded(adUnitId);
  eng::ads::RewardedAd& ad = *rewardedAd;
  // All handlers are attached before load(), so no result is missed.
  ad.loaded.subscribe(this, bound(*this, &RewardedVideo::HandleRewardedAdLoaded));
  ad.opening.subscribe(this, bound(*this, &RewardedVideo::HandleRewardedAdOpening));
  ad.failed_to_show.subscribe(this, bound(*this, &RewardedVideo::HandleRewardedAdFailedToShow));
  ad.earned_reward.subscribe(this, bound(*this, &RewardedVideo::OnSuccess));
  ad.closed.subscribe(this, bound(*this, &RewardedVideo::HandleRewardedAdClosed));
  ad.failed_to_load.subscribe(this, bound(*this, &RewardedVideo::HandleRewardedAdFailedToLoad));
  ad.load(CreateAdRequest());
}

void RewardedVideo::ShowRewardedAd() {
  if (AdPolicy::show_if_ready(world(), rewardedAd.get(), "rewarded video")) return;
  world().log().info("Rewarded ad is not ready yet");
}

void RewardedVideo::HandleRewardedAdLoaded() {
  retry_.reset();
  world().log().info("RewardedAdLoaded event received");
}

void RewardedVideo::HandleRewardedAdOpening() { world().log().info("RewardedAdOpening event received"); }

void RewardedVideo::HandleRewardedAdFailedToShow(const AdError& e) {
  // A showing that fails must end like a closed one, since closing is not the only way out.
  AdPolicy::ended(world());
  world().log().info("RewardedAdFailedToShow event received with message: " + e.message);
}

void RewardedVideo::HandleRewardedAdClosed() {
  AdPolicy::ended(world());
  world().log().info("RewardedAdClosed event received");
}

void RewardedVideo::OnSuccess(const eng::ads::Reward& /*r*/) {
  static constexpr const char* kTexts[] = {"onSuccess: MM", "onSuccess: SS", "onSuccess: LS", "onSuccess: GP"};
  const int i = static_cast<int>(activeScene);
  // The range check covers a scene value outside the enum, which logs the plain text; Level, being
  // 2, logs "onSuccess: LS".
  world().log().info(i >= 0 && i < 4 ? kTexts[i] : "onSuccess");
}

// Not subscribed in the original flow: a failed load is tried again, 1 s later, then 2 s,
// doubling up to a minute, instead of leaving the run without a video.
void RewardedVideo::HandleRewardedAdFailedToLoad(const AdError& e) {
  world().log().info("ads: rewarded video failed to load: " + e.message);
  retry_.later(*this, [this] { CreateAndLoadRewardedAd(); });
}

bool RewardedVideo::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<RewardedVideo> ops[] = {
      {"CreateAndLoadRewardedAd", &RewardedVideo::CreateAndLoadRewardedAd},
      {"ShowRewardedAd", &RewardedVideo::ShowRewardedAd},
  };
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

}  // namespace ts
