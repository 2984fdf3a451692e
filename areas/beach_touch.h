// A touchable fixture of the beach (the vending machine, the music system): a press on it runs
// its operation on the beach controller, unless the open roster's card covers it.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace ts {

class BeachTouch : public eng::Behaviour {
  ENG_COMPONENT(BeachTouch)
 public:
  std::string op;  // "VendingTouch" or "MusicPlay"

  void pointer_down() override;
};

}  // namespace ts
