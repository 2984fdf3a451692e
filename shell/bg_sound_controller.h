// The background music: exactly one music object lives for the whole run. The music itself is
// the audio source on the same object (clip, looping, play on awake: scene content); the first
// controller to wake keeps its object across scene loads, and every later copy (a reloaded
// scene's) is silenced at once and removed at the end of its first frame, so the music plays
// on without a break or a doubled track.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ts {

class BgSoundController : public eng::Behaviour {
  ENG_COMPONENT(BgSoundController)
 public:
  // The live controller, or empty.
  static inline eng::Ref<BgSoundController> instance;
  static BgSoundController* Instance() { return instance.get(); }

  template <class V>
  static void visit_statics(V& v) {
    v.handle("BgSoundController.instance", instance);
  }

  void awake() override;
  void on_destroy() override;
};

}  // namespace ts
