// The consent and privacy panels' buttons: the grown-up's answers are stored ("ConsentSet",
// "PrivacyPolicyShownOnce"), the icon ads are hidden while the privacy text is shown, and the
// ad manager is initialised once an answer is given. Neither panel is ever covered by an ad.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace ts {

class ConcentAndPolicy : public eng::Behaviour {
  ENG_COMPONENT(ConcentAndPolicy)
 public:
  eng::Ref<eng::Object> consentPanel;
  eng::Ref<eng::Object> privacyPanel;
  // The icon-ad canvas's object (the icon-ad manager's), looked up at start as the main menu
  // does; the main menu itself sits in a layer above this one.
  eng::Ref<eng::Object> IconCanvas;

  void Accept();
  void Decline();
  void ShowPrivacy();
  void PrivacyOkay();

  void awake() override;
  void start() override;
  bool receive(std::string_view op, std::optional<int> arg) override;

 private:
  void answer(int consent);
  void set_icons(bool shown);
};

}  // namespace ts
