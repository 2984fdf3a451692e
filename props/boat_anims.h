// The floating-prop component: anything that floats on the beach's water carries one. When it
// starts, the object begins to rock slowly about z, for as long as the component exists; the
// vehicles' fields are set in the scene. Taking the component away (a prop picked up off the
// boat) must also stop the rocking: `stop_rocking`.
#pragma once

#include <optional>
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace ts {

inline constexpr float kRockDegrees = -1.0f;         // the far end of the rocking, about z
inline constexpr float kRockDegreesPerSecond = 1.0f;

class BoatAnims : public eng::Behaviour {
  ENG_COMPONENT(BoatAnims)
 public:
  eng::Ref<eng::Object> Boat;
  eng::Ref<eng::Object> JetSki;
  eng::Ref<eng::Object> Submarine;
  // Jet ski and boat: true, the next ride goes right; submarine: true, surfaced.
  bool Right = true;
  eng::Ref<eng::Object> SubCap;     // the submarine's hatch
  eng::Ref<eng::Object> Sub_Child;  // the submarine's seat

  // Starts the rocking: a linear ping-pong to -1 degree about z and back, at 1 degree a second.
  void start() override;

  // Stops the rocking of `obj` (its rotation is left where the rocking had it).
  static void stop_rocking(eng::Object& obj);
};

}  // namespace ts
