// The scene check: walks the built scene and reports, by name, every expectation that the
// game's components have of the content and that the content misses (a roster slot, a named
// sound object, a child index, a place at the wrong depth, an unbound button). The game itself
// never checks content and skips what it cannot find, so broken content would go unnoticed in
// play; the tests run this check instead.
//
// Run it right after the scene is built (before the first frame): it also checks the start
// state (the main menu shown, every other root hidden, every roster shut).
#pragma once

#include <string>
#include <vector>

namespace eng {
class World;
}

namespace ts::scene {

// One line per problem, "<screen>: <what is missing>"; empty when the content is complete.
std::vector<std::string> check_scene(eng::World& world);

}  // namespace ts::scene
