// Animator: boolean parameters, an enable switch (the component's enabled flag) and a playback
// speed. Events by name call an operation on the components of the animator's object, as an
// animation clip's event would. Timed events fire after a parameter has held a value for a time,
// which is how the scene content makes a clip "end" with an event.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace eng {

class Animator : public Component {
  ENG_COMPONENT(Animator)
 public:
  float speed = 1;

  void set_bool(std::string_view name, bool value);
  bool get_bool(std::string_view name) const;  // false when the parameter is unknown
  bool has_parameter(std::string_view name) const;
  void add_parameter(std::string name, bool initial = false);

  // Sends `op` to the object's components now (an animation event).
  void fire_event(std::string_view op);
  // While parameter `param` is `value` and the animator runs, fire `op` once after `seconds`
  // of game time x speed; arming again needs the parameter to change.
  void add_timed_event(std::string param, bool value, float seconds, std::string op);

  // Seconds the animator has run since it was last enabled (game time x speed): what a
  // procedural pose reads to animate.
  float play_time() const { return play_time_; }

  void on_enable() override;
  void update() override;

 private:
  struct Param {
    std::string name;
    bool value;
  };
  struct TimedEvent {
    std::string param;
    bool value;
    float seconds;
    std::string op;
    float held = 0;
    bool fired = false;
  };
  std::vector<Param> params_;
  std::vector<TimedEvent> events_;
  float play_time_ = 0;
};

}  // namespace eng
