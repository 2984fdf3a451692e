#include "shell/exit_dialog.h"

#include <cmath>

#include "common/back_key.h"
#include "common/scene_util.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/time/pause.h"
#include "platform/tween/tween.h"
#include "shell/game_manager.h"
#include "shell/parental_gate.h"

namespace ts {

void ExitDialog::update() {
  answer_key();
  // Yes and No take taps only while the dialog stands in the middle: sliding in or out (after a
  // No) it carries Yes across the screen under a toddler's fast taps.
  const bool arrived = GameManager::Instance().b_ExitDialogEnable &&
                       std::fabs(object().local_position().x - kIn.x) < 0.5f &&
                       std::fabs(object().local_position().y - kIn.y) < 0.5f;
  for (eng::Button* b : object().get_all_in_children<eng::Button>(true)) b->interactable = arrived;
}

void ExitDialog::answer_key() {
  eng::World& w = world();
  const eng::Input& in = w.input();
  if (in.key_down(eng::Key::Back)) key_taken_ = answer_back_key(w);
  if (!in.key(eng::Key::Back)) {
    key_taken_ = false;
    return;
  }
  if (key_taken_) return;
  const eng::Object* privacy = PrivacyCanvas.get();
  if (privacy && privacy->active_in_hierarchy()) return;
  if (w.pause().holds(ParentalGate::kPauseReason)) return;
  slide_to(kIn);
  GameManager::Instance().b_ExitDialogEnable = true;
  set_active(Btn_Canvas, false);
}

void ExitDialog::slide_to(eng::Vec3 to) {
  eng::TweenManager& tw = world().tweens();
  // One slide at a time: a held key restarts it rather than piling tweens up.
  if (slide_) tw.kill(slide_);
  slide_ = tw.local_move(object(), to, kSlideSeconds).ease(eng::Ease::OutQuad).real_time().id();
}

void ExitDialog::BtnYes() {
  eng::World& w = world();
  // The store writes each setting as it changes, so nothing is left to save here.
  w.log().info("shell: leaving the game from the exit dialog");
  w.app().quit_requested = true;
}

void ExitDialog::BtnNo() {
  GameManager::Instance().b_ExitDialogEnable = false;
  slide_to(kOut);
  set_active(Btn_Canvas, true);
}

bool ExitDialog::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<ExitDialog> ops[] = {
      {"BtnYes", &ExitDialog::BtnYes},
      {"BtnNo", &ExitDialog::BtnNo},
  };
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

}  // namespace ts
