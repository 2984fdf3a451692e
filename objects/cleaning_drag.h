// The cleaning sponge: follows the finger and nothing else. No sound, no camera lock, no new
// parent, sorting order or body, and no drop table.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace ts {

class CleaningDrag : public eng::Behaviour {
  ENG_COMPONENT(CleaningDrag)
 public:
  eng::Vec3 screenPoint;  // z: the depth of the pointer's screen position; nothing sets it
  eng::Vec3 offset;       // sponge minus pointer, world units, at the press

  void pointer_down() override;
  void pointer_drag() override;
  void pointer_up() override;
};

}  // namespace ts
