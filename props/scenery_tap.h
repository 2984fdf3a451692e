// Scenery answers a tap: a piece of furniture, a plant or a rock the child taps wiggles or
// bounces with a sound of its kind, and some hide a surprise (a door that opens and closes, a
// clock that chimes, a chest that bursts with bubbles, a turtle that swims a short lap).
//
// Only a press that nothing else took reaches the scenery: not a screen button, a prop, a
// character or a tap button (they all take their presses through the engine first), not while
// something is carried and not while the game is frozen, so it never takes a press that play
// would have had and changes nothing of the game's state. A reaction that is playing ignores
// the next tap; when it ends its object is put back exactly where it rested.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace ts {

enum class SceneryMove {
  Wiggle,  // a little rock from side to side
  Bounce,  // a squash and a stretch
  // Surprises:
  Open,   // a door or a lid swings open and shut (the picture narrows to its hinge and back)
  Chime,  // a clock's swing with its chime
  Spin,   // a whole turn
  Hop,    // a jump up and back down
  Lap,    // swims a short way out to the left, turns round and swims back
};
constexpr bool is_surprise(SceneryMove m) { return m >= SceneryMove::Open; }
float reaction_seconds(SceneryMove m);

struct SceneryReaction {
  std::string name;    // the scenery objects of this name under the area's scenery
  SceneryMove move = SceneryMove::Wiggle;
  std::string sound;   // a clip played once on the component's audio source
  std::string effect;  // a child of the object with a particle system to burst, if any
};

class SceneryTap : public eng::Behaviour {
  ENG_COMPONENT(SceneryTap)
 public:
  eng::Ref<eng::Object> scenery;  // the area's scenery group
  std::vector<SceneryReaction> reactions;

  void start() override;
  void update() override;

  // Starts the reaction of `target` as a tap would; false when it has none or one is playing.
  bool react(eng::Object& target);
  bool playing(const eng::Object& target) const;
  std::size_t playing_count() const;
  // The reacting piece a tap at this screen point would reach, were nothing else under it: the
  // front-most whose picture, or a picture of its parts, holds the point. Parts that take taps
  // of their own (a tap button, a collider) are left out.
  eng::Object* target_at(eng::Vec3 screen);

 private:
  struct Live {
    eng::Ref<eng::Object> obj;
    const SceneryReaction* reaction = nullptr;
    eng::Vec3 pos, scale, euler;  // where it rests
    double until = -1;            // game time its reaction ends; below now: at rest
    std::uint64_t tween = 0;
  };
  void bind();
  Live* at_screen(eng::Vec3 screen);
  void turn_back(std::size_t index, float seconds);
  void settle(Live& l);
  std::vector<Live> live_;
  bool bound_ = false;
};

}  // namespace ts
