#include "ads/mob_ads_network.h"

#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace ts {

void MobAdsNetwork::awake() {
  // One manager for the whole run: a later copy removes itself.
  if (instance && instance.get() != this) {
    world().destroy(object());
    return;
  }
  instance = ref<MobAdsNetwork>();
  if (!object().parent()) object().dont_destroy_on_load();
}

void MobAdsNetwork::on_destroy() {
  if (instance.get() == this) instance.reset();
}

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
