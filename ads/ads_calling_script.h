// The ad facade: operations for UI buttons, each forwarded to the live ad manager, and a
// screen change by name.
#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace ts {

class AdsCallingScript : public eng::Behaviour {
  ENG_COMPONENT(AdsCallingScript)
 public:
  // Shows the screen of that name (see eng::Screens); an unknown name is logged.
  void ChangeScene(std::string_view sceneName);
  void ShowBanner();
  void HideBanner();
  void ShowCustomBanner();
  void HideCustomBanner();
  void ShowInterstitialAd();
  void ShowRewardedAd();
  void ShowRewawrdedInterstitialAd();
  void ShowAppOpenAd();
  void ShowNativeAd();
  void HideNativeAd();

  bool receive(std::string_view op, std::optional<int> arg) override;
  bool receive_text(std::string_view op, std::string_view text) override;
};

}  // namespace ts
