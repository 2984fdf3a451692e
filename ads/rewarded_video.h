// A stand-alone rewarded video: the first such component to start loads one video per run,
// a second later; a control shows it; the reward is only logged, per screen. A failed load is
// tried again after a growing pause.
#pragma once

#include <memory>
#include <string>

#include "ads/ad_policy.h"
#include "platform/ads/ad_network.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace ts {

class RewardedVideo : public eng::Behaviour {
  ENG_COMPONENT(RewardedVideo)
 public:
  enum class ActiveScene { MainMenu = 0, Selection = 1, Level = 2, Gameplay = 3 };
  static constexpr float kLoadDelay = 1.0f;  // game seconds after the first start

  static inline std::string AdmobRewardedVideoID = "ca-app-pub-3940256099942544/5224354917";
  static inline std::string AppleRewardedVideoID;  // the other mobile platform's; not read here
  static inline std::shared_ptr<eng::ads::RewardedAd> rewardedAd;
  static inline bool FirstTimeFlag = false;

  template <class V>
  static void visit_statics(V& v) {
    v.value("RewardedVideo.FirstTimeFlag", FirstTimeFlag, false);
    v.internal(rewardedAd, std::shared_ptr<eng::ads::RewardedAd>{});
    v.internal(RewardedInterstitialFinal, std::string{});
    v.internal(adUnitId, std::string{});
  }

  ActiveScene activeScene = ActiveScene::MainMenu;

  void CreateAndLoadRewardedAd();
  void ShowRewardedAd();
  eng::ads::AdRequest CreateAdRequest() const;

  void HandleRewardedAdLoaded();
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const eng::ads::AdError& e);
  void HandleRewardedAdClosed();
  void OnSuccess(const eng::ads::Reward& r);

  void start() override;
  bool receive(std::string_view op, std::optional<int> arg) override;

 private:
  void HandleRewardedAdFailedToLoad(const eng::ads::AdError& e);

  static inline std::string RewardedInterstitialFinal;
  static inline std::string adUnitId;
  LoadRetry retry_;
};

}  // namespace ts
