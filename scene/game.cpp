// PLACEHOLDER: replaced by the real scene.
#include "scene/game.h"

#include "platform/input/camera.h"
#include "platform/scene/world.h"

namespace ts {

void build_game(eng::World& world) {
  world.begin_build();
  eng::Object& cam = world.create("Main Camera");
  cam.set_tag("MainCamera");
  cam.set_local_position({0, 0, -10});
  cam.add<eng::Camera>();
  world.end_build();
}

eng::StateMap game_state(eng::World&) { return {}; }

}  // namespace ts
