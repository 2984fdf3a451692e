// What the parts of the scene check share: the report, lookups through the built scene
// (inactive objects too), and the geometry of cameras, buttons and pictures.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace ts::scene::check {

struct Report {
  std::vector<std::string>& out;
  std::string where;
  void miss(const std::string& what) const { out.push_back(where + ": " + what); }
};

// Depth-first, `root` included.
eng::Object* find_in(eng::Object& root, std::string_view name);
void find_all_in(eng::Object& root, std::string_view name, std::vector<eng::Object*>& out);
eng::Object* root_named(eng::World& w, std::string_view name);
// Levels from `o` up to `ancestor`; -1 when it is not below it.
int depth_below(const eng::Object& o, const eng::Object& ancestor);
bool below(const eng::Object& o, const eng::Object& ancestor);
// Whether `o` and its parents up to (not including) `root` are all switched on.
bool shown_below(const eng::Object& o, const eng::Object& root);
bool carries(const eng::Object& o, std::string_view component_class);
// A button under `root` that sends `op` to an object carrying `component_class`.
bool bound(eng::Object& root, std::string_view op, std::string_view component_class);

template <class C>
C* first_of(eng::World& w) {
  std::vector<C*> v = w.find_components<C>(true);
  return v.empty() ? nullptr : v.front();
}

void check_sound_objects(const Report& r, eng::World& w, eng::Object& root, const std::vector<std::string_view>& names);
void check_objects(const Report& r, eng::Object& root, const std::vector<std::string_view>& names);
void check_camera(const Report& r, eng::Object& root);

// The screen's camera tagged "MainCamera", or null.
eng::Camera* main_camera(eng::Object& root);

// A UI button as a disc in world units from the camera's centre. Buttons shown only over the
// open roster cover nothing the roster does not, and are left out.
struct Disc {
  std::string name;
  float x, y, radius;
};
std::vector<Disc> button_discs(eng::Object& root, const eng::Camera& cam);

// The world box of what a sprite shows: an emoji's glyph fills most of its box.
struct Box {
  float x0, y0, x1, y1;
};
Box shown_box(const eng::SpriteRenderer& s);

// Distance from a box to the horizontal segment y = sy, x in [sx0, sx1].
float distance(const Box& b, float sx0, float sx1, float sy);

}  // namespace ts::scene::check
