// The progress overlays shown while the game switches into the beach (ExitBox3) and into the
// wardrobe (ExitBox2). The navigation starts a run by activating the overlay and raising `ok`;
// the overlays' per-frame run comes with the overlay work.
#pragma once

#include "platform/scene/component.h"

namespace ts {

class ExitBox2 : public eng::Behaviour {
  ENG_COMPONENT(ExitBox2)
 public:
  static inline bool ok = false;  // true: a run is going on
};

class ExitBox3 : public eng::Behaviour {
  ENG_COMPONENT(ExitBox3)
 public:
  static inline bool ok = false;  // true: a run is going on
};

}  // namespace ts
