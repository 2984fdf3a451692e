#include "shell/bg_sound_controller.h"

#include "common/single_instance.h"
#include "platform/audio/audio.h"

namespace ts {

void BgSoundController::awake() {
  if (claim_single_instance(instance, *this)) return;
  // A copy: its source must not sound beside the live one, not even for the frame it lives.
  if (auto* source = object().get<eng::AudioSource>()) {
    source->play_on_awake = false;
    if (source->is_playing()) source->stop();
  }
}

void BgSoundController::on_destroy() { release_single_instance(instance, *this); }

}  // namespace ts
