/*
 * Maps between viewport pixels and world units through a view-sized rectangle centred on the
 * camera's object, and registers the camera with the world while enabled.
 */
#include "platform/input/camera.h"

#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace eng {

Vec3 Camera::screen_to_world(Vec3 screen) const {
  const World& w = world();
  const float sw = static_cast<float>(w.screen_width());
  const float sh = static_cast<float>(w.screen_height());
  const Vec3 c = object().position();
  const float u = sw > 0 ? screen.x / sw - 0.5f : 0;
  const float v = sh > 0 ? screen.y / sh - 0.5f : 0;
  // With the default size and aspect, the view is 9.6 units wide, so a point at three quarters of
  // the screen width (u = 0.25) lies 2.4 units right of centre.
  return {c.x + u * 2 * half_width(), c.y + v * 2 * half_height(), c.z + screen.z};
}

Vec3 Camera::world_to_screen(Vec3 p) const {
  const World& w = world();
  const float sw = static_cast<float>(w.screen_width());
  const float sh = static_cast<float>(w.screen_height());
  const Vec3 c = object().position();
  const float u = (p.x - c.x) / (2 * half_width()) + 0.5f;
  const float v = (p.y - c.y) / (2 * half_height()) + 0.5f;
  return {u * sw, v * sh, p.z - c.z};
}

Ray Camera::screen_point_to_ray(Vec3 screen) const {
  return {screen_to_world({screen.x, screen.y, 0}), {0, 0, 1}};
}

void Camera::on_enable() { world().register_camera(this); }
void Camera::on_disable() { world().unregister_camera(this); }

}  // namespace eng
