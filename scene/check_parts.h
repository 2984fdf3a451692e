// The scene check by concern: screens (menu, loading, roots, layers), areas, characters, props,
// and the content against the rules' geometry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scene/check_expect.h"
#include "scene/check_kit.h"

namespace ts::scene::check {

void check_screens(std::vector<std::string>& out, eng::World& w);
void check_areas(std::vector<std::string>& out, eng::World& w);
void check_garments(std::vector<std::string>& out, eng::World& w);
void check_shell(std::vector<std::string>& out, eng::World& w);
void check_reactions(std::vector<std::string>& out, eng::World& w);
void check_press_areas(std::vector<std::string>& out, eng::World& w);
void check_living(std::vector<std::string>& out, eng::World& w);
void check_character(const Report& r, eng::Object& c, eng::Object& panel, int stride, RigKind kind,
                     std::string_view drag);
void check_props(std::vector<std::string>& out, eng::World& w, const AreaExpect& ex);

// The camera's reach: the pan bounds in x, and the rest height of the camera.
struct Reach {
  float min_x, max_x, y;
};
// Small scenery must not lie under a button where the camera comes to rest (its start and both
// pan ends); props must not rest under one at any camera position; resting props lie where the
// camera can show them; and every drop zone that lands props shows a surface at its height.
void check_button_cover(const Report& r, eng::Object& root, const Reach& reach);
void check_content(const Report& r, eng::Object& root, const Reach& reach, const AreaExpect& ex);

}  // namespace ts::scene::check
