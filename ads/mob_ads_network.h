// The ad manager: the one component that talks to the ad network, one per run. Its operations
// count how often they are asked for; no ad network is attached to them.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ts {

class MobAdsNetwork : public eng::Behaviour {
  ENG_COMPONENT(MobAdsNetwork)
 public:
  bool initialized = false;  // the SDK has finished initialising

  // The single live manager; empty before the scene made it, or once it is gone.
  static inline eng::Ref<MobAdsNetwork> instance;

  template <class V>
  static void visit_statics(V& v) {
    v.handle("MobAdsNetwork.instance", instance);
  }

  void InitializeAds();
  void ShowInterstitial();
  void RateUs();

  // How often each operation was asked for (read by tests and the scene dump).
  int initialize_calls = 0;
  int interstitial_calls = 0;
  int rate_us_calls = 0;

  void awake() override;
  void on_destroy() override;
  bool receive(std::string_view op, std::optional<int> arg) override;
};

}  // namespace ts
