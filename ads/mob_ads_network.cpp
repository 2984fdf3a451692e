#include "ads/mob_ads_network.h"

#include "common/single_instance.h"

namespace ts {

void MobAdsNetwork::awake() { claim_single_instance(instance, *this); }

void MobAdsNetwork::on_destroy() { release_single_instance(instance, *this); }

void MobAdsNetwork::InitializeAds() {
  if (initialized) return;
  ++initialize_calls;
}

void MobAdsNetwork::ShowInterstitial() { ++interstitial_calls; }

void MobAdsNetwork::RateUs() { ++rate_us_calls; }

bool MobAdsNetwork::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<MobAdsNetwork> ops[] = {
      {"InitializeAds", &MobAdsNetwork::InitializeAds},
      {"ShowInterstitial", &MobAdsNetwork::ShowInterstitial},
      {"RateUs", &MobAdsNetwork::RateUs},
  };
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

}  // namespace ts
