#include "objects/cleaning_drag.h"

#include <optional>

#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace ts {

namespace {

std::optional<eng::Vec3> pointer_at(eng::World& w, float depth) {
  eng::Camera* cam = w.main_camera();
  if (!cam) return std::nullopt;
  eng::Vec3 screen = w.input().pointer_position();
  screen.z = depth;
  return cam->screen_to_world(screen);
}

}  // namespace

void CleaningDrag::pointer_down() {
  if (auto p = pointer_at(world(), screenPoint.z)) offset = object().position() - *p;
}

void CleaningDrag::pointer_drag() {
  if (auto p = pointer_at(world(), screenPoint.z)) object().set_position({p->x + offset.x, p->y + offset.y, 0});
}

void CleaningDrag::pointer_up() { world().input().set_cursor_visible(true); }

}  // namespace ts
