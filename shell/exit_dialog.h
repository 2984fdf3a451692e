// The exit dialog: the back key (Escape on the desktop) slides in a dialog that asks whether
// to leave the game; yes ends the game, no slides it out again.
//
// Every frame: when the back key goes down, the topmost open panel (the parental gate, a
// full-screen ad, the rating prompt) is asked first and, if one takes it, the key does nothing
// more until it is released. Otherwise, while the key is held and neither the privacy page
// nor the gate is up, the dialog slides in (each frame restarting the one slide towards the
// same spot), hides the button canvas and says so in GameManager.b_ExitDialogEnable. The
// dialog slides on real time, so it works while the game is frozen. Its buttons take taps only
// once it has arrived in the middle.
#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace ts {

class ExitDialog : public eng::Behaviour {
  ENG_COMPONENT(ExitDialog)
 public:
  // Local positions of the dialog under its canvas, in the canvas's reference pixels: in the
  // middle of the screen, and ten world units (the screens' camera shows 6.4 units in 800
  // pixels) off to the right.
  static constexpr eng::Vec3 kIn{0, 0, 0};
  static constexpr eng::Vec3 kOut{1250, 0, 0};
  static constexpr float kSlideSeconds = 0.3f;

  eng::Ref<eng::Object> Btn_Canvas;     // the button canvas hidden while the dialog is in
  eng::Ref<eng::Object> PrivacyCanvas;  // the privacy page: the back key is ignored while it shows

  void BtnYes();  // saves the settings and ends the game
  void BtnNo();   // slides the dialog out and shows the button canvas again

  void update() override;
  bool receive(std::string_view op, std::optional<int> arg) override;

 private:
  void answer_key();
  void slide_to(eng::Vec3 to);

  bool key_taken_ = false;   // a panel took this press of the back key
  std::uint64_t slide_ = 0;  // the running slide's tween
};

}  // namespace ts
