/*
 * Looks the sound up by object name on every call and keeps no pointer; an unknown name just plays
 * nothing.
 */
#include "common/sound.h"

#include "platform/audio/audio.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace ts {

eng::AudioSource* sound_source(eng::World& world, std::string_view name) {
  eng::Object* obj = world.find(name);
  return obj ? obj->get<eng::AudioSource>() : nullptr;
}

void play_sound(eng::World& world, std::string_view name) {
  if (eng::AudioSource* s = sound_source(world, name)) s->play();
}

}  // namespace ts
