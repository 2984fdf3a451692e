/*
 * Passes an arrow's press to the wardrobe controller; without a controller it is dropped, without
 * a pointer position it still goes through.
 */
#include "areas/display_arrow.h"

#include "areas/area_controllers.h"
#include "common/scene_util.h"

namespace ts {

void DisplayArrow::pointer_down() {
  ClothCSceneObj* c = ClothCSceneObj::instance.get();
  if (!c) return;
  const auto p = pointer_world(world(), 0);
  if (p && c->roster_covers(*p)) return;
  c->receive(op, std::nullopt);
}

}  // namespace ts
