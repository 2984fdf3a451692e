// Orthographic camera. Its object's world position is the view centre; the orthographic size
// is half the view height in world units and the aspect is width over height.
#pragma once

#include "platform/physics/physics.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace eng {

class Camera : public Component {
  ENG_COMPONENT(Camera)
 public:
  float orthographic_size = 3.2f;
  float aspect = 1.5f;
  float background[4] = {0.5f, 0.8f, 1.0f, 1.0f};

  // Screen point in viewport pixels (origin bottom left) to world; z is the depth from the
  // camera, so depth 0 gives a point at the camera's own z.
  Vec3 screen_to_world(Vec3 screen) const;
  Vec3 world_to_screen(Vec3 world) const;
  // A ray from the camera through the screen point, along +z.
  Ray screen_point_to_ray(Vec3 screen) const;
  float half_width() const { return orthographic_size * aspect; }
  float half_height() const { return orthographic_size; }

  void on_enable() override;
  void on_disable() override;
};

}  // namespace eng
