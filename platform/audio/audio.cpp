// PLACEHOLDER: replaced by the audio implementation.
#include "platform/audio/audio.h"
namespace eng {
Audio::Audio() : backend_(std::make_unique<SilentAudioBackend>()) {}
Audio::~Audio() = default;
void Audio::update(float) {}
void AudioSource::on_enable() {}
void AudioSource::on_disable() {}
void AudioSource::on_destroy() {}
}  // namespace eng
