// The ad manager: the one component that talks to the ad network, one per run. Its operations
// count how often they are asked for; no ad network is attached to them.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ts {

class MobAdsNetwork : public eng::Behaviour {
  ENG_COMPONENT(MobAdsNetwork)
 public:
  bool initialized = false;  // the SDK has finished initialising
  std::string PackageName;   // the game's package name in the store, for RateUs

  // The single live manager; empty before the scene made it, or once it is gone.
  static inline eng::Ref<MobAdsNetwork> instance;

  template <class V>
  static void visit_statics(V& v) {
    v.handle("MobAdsNetwork.instance", instance);
  }

  void InitializeAds();
  void ShowInterstitial();
  // Opens the game's page in the store through the parental gate; an empty or malformed
  // package name opens nothing and logs the error.
  void RateUs();

  // How often each operation was asked for (read by tests and the scene dump).
  int initialize_calls = 0;
  int interstitial_calls = 0;
  int rate_us_calls = 0;

  void awake() override;
  void on_destroy() override;
  bool receive(std::string_view op, std::optional<int> arg) override;
};

// The store's address of the game's page, to which the package name is appended.
inline constexpr std::string_view kStorePageAddress = "market://details?id=";
inline constexpr std::string_view kBadPackageName = "Enter a valid package name in inspector view!";

// A store package name: two or more dot-separated parts, each a letter followed by letters,
// digits or underscores.
bool valid_package_name(std::string_view name);

}  // namespace ts
