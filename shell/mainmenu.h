// The main menu: start-up (icon-ad canvas, consent key, orientation, idle animations, privacy
// notice, ad initialisation) and its four buttons.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace ts {

class Mainmenu : public eng::Behaviour {
  ENG_COMPONENT(Mainmenu)
 public:
  eng::Ref<eng::Object> Cloud;
  eng::Ref<eng::Object> PlayBtn;
  eng::Ref<eng::Object> Logo;
  eng::Ref<eng::Object> MainmenuScene;
  eng::Ref<eng::Object> LoadingScene;
  eng::Ref<eng::Object> Canvas_Privacy;
  eng::Ref<eng::Object> Canvas_Btn;
  eng::Ref<eng::Object> privacyPolicyPanel;
  eng::Ref<eng::Object> IconCanvas;  // filled in at start: the icon-ad manager's object

  void Play();
  void RateUs();
  void PrivacyBtnClick();
  void OKBtnClick();

  void start() override;
  bool receive(std::string_view op, std::optional<int> arg) override;
};

// Shows or hides the icon-ad canvas by its canvas component's enabled flag; its object stays
// active so that the icon-ad logic keeps running.
void set_icon_canvas(const eng::Ref<eng::Object>& icon_canvas, bool shown);

}  // namespace ts
