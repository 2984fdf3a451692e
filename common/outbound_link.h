// Anything that would take the child out of the game (a store page, an ad's or an icon's
// address) is asked for here, and only here. The parental gate answers: on a right answer it
// hands `url` to the safe opener and then calls `on_opened` (e.g. to send a click report). With
// no gate in the scene, a gate already asking, or a refused address, it logs one line, opens
// nothing and returns false. True means the gate is now asking the grown-up.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/component.h"

namespace eng {
class World;
}

namespace ts {

bool ask_to_open(eng::World& world, std::string url, std::function<void()> on_opened = {});

// What the parental gate offers ask_to_open; the gate (shell/) is the one implementation.
class OutboundGate : public eng::Behaviour {
 public:
  // Shows the gate for `url`; false (with one log line) when it will not ask.
  virtual bool ask(std::string url, std::function<void()> on_opened) = 0;
};

}  // namespace ts
