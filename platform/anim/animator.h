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
  struct Param {
    std::string name;
    bool value;
  };

  Animator() = default;
  // Copies parameters, timed events and speed; the copy's clock starts at zero.
  Animator(const Animator& o) : Component(o), speed(o.speed), params_(o.params_), events_(o.events_) {
    for (TimedEvent& e : events_) e.held = 0, e.fired = false;
  }

  float speed = 1;  // below 0 counts as 0

  // Setting an unknown parameter is logged and ignored, as content errors are.
  void set_bool(std::string_view name, bool value);
  bool get_bool(std::string_view name) const;  // false when the parameter is unknown
  bool has_parameter(std::string_view name) const;
  // Adding a parameter that exists sets its value.
  void add_parameter(std::string name, bool initial = false);
  const std::vector<Param>& parameters() const { return params_; }

  // Sends `op` to the object's components now (an animation event).
  void fire_event(std::string_view op);
  // While parameter `param` is `value` and the animator runs, fire `op` once after `seconds`
  // of game time x speed; arming again needs the parameter to change.
  void add_timed_event(std::string param, bool value, float seconds, std::string op);

  // Seconds the animator has run since it was last enabled (game time x speed): what a
  // procedural pose reads to animate.
  float play_time() const { return play_time_; }

  // Enabling restarts the state machine: the clock goes back to zero and every timed event
  // is armed again (a clip replays from its start, with its event).
  void on_enable() override;
  void update() override;

 private:
  Param* find(std::string_view name);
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
