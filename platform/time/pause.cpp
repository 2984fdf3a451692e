/*
 * Freezes and unfreezes game time and audio from a list of named reasons, acting on the clock and
 * audio as the list gains its first or loses its last entry.
 */
#include "platform/time/pause.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/time/clock.h"

namespace eng {

void PauseArbiter::add(std::string_view reason) {
  if (holds(reason)) return;
  reasons_.emplace_back(reason);
  if (reasons_.size() == 1) apply();
}

void PauseArbiter::remove(std::string_view reason) {
  auto it = std::find(reasons_.begin(), reasons_.end(), reason);
  if (it == reasons_.end()) return;
  reasons_.erase(it);
  if (reasons_.empty()) apply();
}

void PauseArbiter::hold_audio(bool held) {
  if (held == audio_held_) return;
  audio_held_ = held;
  // Letting go of the hold while a reason remains keeps the audio paused.
  audio_.pause_all(frozen() || audio_held_);
}

bool PauseArbiter::holds(std::string_view reason) const {
  return std::find(reasons_.begin(), reasons_.end(), reason) != reasons_.end();
}

void PauseArbiter::apply() {
  clock_.set_time_scale(frozen() ? 0.0f : 1.0f);
  audio_.pause_all(frozen() || audio_held_);
}

}  // namespace eng
