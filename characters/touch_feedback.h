// Every press answers: a screen button clicks and pops a little as the finger goes down, a
// character lifted gives a short happy sound and put down a soft landing one. The component
// only watches the presses and the characters' carry state; it never changes what a press does.
#pragma once

#include <array>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace eng {
class AudioSource;
class Object;
}  // namespace eng

namespace ts {

// How far a pressed button grows and how long the pop lasts (real time, so it also plays while
// the game is frozen under a panel). It only ever grows, so the button's press area never
// shrinks away from the finger before the release.
inline constexpr eng::Vec3 kButtonPopScale{1.12f, 1.05f, 1};
inline constexpr float kButtonPopSeconds = 0.07f;

class TouchFeedback : public eng::Behaviour {
  ENG_COMPONENT(TouchFeedback)
 public:
  // Takes of each sound (clip names on this object's audio source), one chosen at random.
  std::vector<std::string> button_clips, lift_clips, land_clips;
  float volume = 1;  // scale of the source's volume, which keeps these under the music

  void update() override;

 private:
  void play(const std::vector<std::string>& takes);
  void pop(eng::Object& button);

  struct Popping {
    eng::Ref<eng::Object> button;
    double until;  // real time when its pop is over
  };
  std::vector<Popping> popping_;
  eng::Ref<eng::Object> carried_;
  std::minstd_rand rng_{2024};  // its own, so the game's random choices stay as they are
  int last_take_ = -1;
};

}  // namespace ts
