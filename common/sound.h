// Named sounds: the audio source on the active scene object of that name.
#pragma once

#include <string_view>

namespace eng {
class AudioSource;
class World;
}  // namespace eng

namespace ts {

// The audio source of the named object; null when there is no such object or source.
eng::AudioSource* sound_source(eng::World& world, std::string_view name);

// Plays the named sound from its start, if it exists.
void play_sound(eng::World& world, std::string_view name);

}  // namespace ts
