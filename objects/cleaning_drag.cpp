/*
 * Keeps the sponge under the finger: the press stores its distance from the pointer, each drag
 * adds that back at depth 0, and the release shows the cursor.
 */
#include "objects/cleaning_drag.h"

#include "common/scene_util.h"
#include "platform/input/input.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace ts {

void CleaningDrag::pointer_down() {
  if (auto p = pointer_world(world(), screenPoint.z)) offset = object().position() - *p;
}

void CleaningDrag::pointer_drag() {
  if (auto p = carrying_pointer_world(world(), screenPoint.z)) object().set_position({p->x + offset.x, p->y + offset.y, 0});
}

void CleaningDrag::pointer_up() { world().input().set_cursor_visible(true); }

}  // namespace ts
