// A pointer-only press shape: the object's own (first) box collider, grown about its centre to
// at least `min_pixels` on each side at a view `reference_height` pixels high, so it grows and
// shrinks with the view as the pictures do. Only the press pick reads it: contacts, triggers and
// ray casts see the collider as it is, so a wider press area changes no place the object touches.
// With no live collider on its object it takes no press.
#pragma once

#include <optional>

#include "platform/physics/physics.h"
#include "platform/scene/component.h"

namespace eng {

class Camera;

class PressArea : public Component {
  ENG_COMPONENT(PressArea)
 public:
  float min_pixels = 64;
  float reference_height = 800;

  // The grown box in world units as this camera shows it; none without a live collider.
  std::optional<Aabb> bounds(const Camera& camera) const;
};

}  // namespace eng
