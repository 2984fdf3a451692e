/*
 * Swaps the loading screen for the entrance when a collider whose object is named "Ball" hits.
 */
#include "shell/col_detect.h"

#include "common/scene_util.h"
#include "platform/physics/physics.h"

namespace ts {

void ColDetect::collision_enter(eng::BoxCollider& other) {
  if (other.object().name() != "Ball") return;
  set_active(EntranceScene, true);
  set_active(LoadingScene, false);
}

}  // namespace ts
