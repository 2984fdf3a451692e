// The SDL2_mixer audio backend: clips become mixer chunks in the device's format, each source
// (voice) plays its clip on a channel of its own and its one-shots on free channels.
#pragma once

#include <memory>

#include "platform/audio/audio.h"

namespace eng {
class Log;
}

namespace eng::sdl {

// Opens the audio device; when it cannot be opened, SDL's dummy driver (silent, but clips
// still load and play in time); when even that fails, a silent backend. Says which in the log.
std::unique_ptr<AudioBackend> open_mixer_backend(Log* log);

}  // namespace eng::sdl
