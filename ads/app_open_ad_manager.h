// A stand-alone app-open ad keeper (one per run, made on first use) and the component that
// loads it when its scene starts and shows it when a control asks. The ad is good for less
// than 4 hours after it loaded; a failed load is tried again after a growing pause.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "ads/ad_policy.h"
#include "platform/ads/ad_network.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace ts {

class AppOpenAdManager {
 public:
  static constexpr std::string_view AD_UNIT_ID = "ca-app-pub-3940256099942544/3419835294";
  static constexpr double kUsableHours = 4.0;

  static inline std::unique_ptr<AppOpenAdManager> instance;
  static AppOpenAdManager& Instance() {
    if (!instance) instance = std::make_unique<AppOpenAdManager>();
    return *instance;
  }
  template <class V>
  static void visit_statics(V& v) {
    v.handle("AppOpenAdManager.instance", instance);
  }

  std::shared_ptr<eng::ads::AppOpenAd> ad;
  bool isShowingAd = false;
  std::optional<AdClock::time_point> loadTime;

  // The component whose world the keeper loads and shows in; without one it does nothing.
  void attach(eng::Component& host) { host_ = host.ref<eng::Component>(); }

  bool IsAdAvailable() const;
  void LoadAd();
  void ShowAdIfAvailable();

 private:
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(const eng::ads::AdError& e);
  void HandleAdDidPresentFullScreenContent();
  void HandleAdDidRecordImpression();
  void HandlePaidEvent(const eng::ads::AdValue& v);

  eng::Ref<eng::Component> host_;
  LoadRetry retry_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // callbacks test it before use
};

class OpenAppDemoScript : public eng::Behaviour {
  ENG_COMPONENT(OpenAppDemoScript)
 public:
  void ShowOpenAppAd();
  void start() override;
  bool receive(std::string_view op, std::optional<int> arg) override;
};

}  // namespace ts
