#include "ads/mob_ads_network.h"

#include <algorithm>

#include "common/outbound_link.h"
#include "common/single_instance.h"
#include "platform/log/log.h"

namespace ts {

void MobAdsNetwork::awake() { claim_single_instance(instance, *this); }

void MobAdsNetwork::on_destroy() { release_single_instance(instance, *this); }

void MobAdsNetwork::InitializeAds() {
  if (initialized) return;
  ++initialize_calls;
}

void MobAdsNetwork::ShowInterstitial() { ++interstitial_calls; }

void MobAdsNetwork::RateUs() {
  ++rate_us_calls;
  if (!valid_package_name(PackageName)) {
    world().log().error(kBadPackageName);
    return;
  }
  ask_to_open(world(), std::string(kStorePageAddress) + PackageName);
}

bool valid_package_name(std::string_view name) {
  constexpr std::size_t kMaxLength = 150;
  if (name.empty() || name.size() > kMaxLength) return false;
  int parts = 0;
  std::size_t begin = 0;
  while (begin <= name.size()) {
    const std::size_t end = std::min(name.find('.', begin), name.size());
    const std::string_view part = name.substr(begin, end - begin);
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (part.empty() || !letter(part.front())) return false;
    for (char c : part)
      if (!letter(c) && !digit(c) && c != '_') return false;
    ++parts;
    begin = end + 1;
  }
  return parts >= 2;
}

bool MobAdsNetwork::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<MobAdsNetwork> ops[] = {
      {"InitializeAds", &MobAdsNetwork::InitializeAds},
      {"ShowInterstitial", &MobAdsNetwork::ShowInterstitial},
      {"RateUs", &MobAdsNetwork::RateUs},
  };
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

}  // namespace ts
