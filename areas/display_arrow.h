// An arrow beside one of the wardrobe's garment displays: a press on it runs its browsing
// operation on the wardrobe controller, unless the open roster's card covers it.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace ts {

class DisplayArrow : public eng::Behaviour {
  ENG_COMPONENT(DisplayArrow)
 public:
  std::string op;  // "ShirtDown", "ShirtsUp", "PantDown" or "PantsUp"

  void pointer_down() override;
};

}  // namespace ts
