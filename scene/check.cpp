/*
 * Runs the checks one after another into one shared list, so the lines come out grouped in call
 * order.
 */
#include "scene/check.h"

#include "scene/check_parts.h"

namespace ts::scene {

std::vector<std::string> check_scene(eng::World& world) {
  std::vector<std::string> out;
  check::check_screens(out, world);
  check::check_areas(out, world);
  check::check_garments(out, world);
  check::check_shell(out, world);
  check::check_reactions(out, world);
  check::check_press_areas(out, world);
  check::check_living(out, world);
  return out;
}

}  // namespace ts::scene
