// The game's one scene, and what the tools read of the game.
#pragma once

#include "platform/scene/state.h"

namespace eng {
class World;
}

namespace ts {

// Loads the game: synthesises its sounds into the world's audio, builds the scene (main menu
// root active, every other root inactive) and wakes it.
void build_game(eng::World& world);

// The game's flags and lists by name ("EntranceObj.Pop": true), for the scene dump.
eng::StateMap game_state(eng::World& world);

}  // namespace ts
