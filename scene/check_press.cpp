// Every prop and character is easy to grab: its press area is at least the least size on each
// side at the default view, around its own collider.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/input/press_area.h"
#include "platform/physics/physics.h"
#include "scene/check_parts.h"
#include "scene/reactions.h"

namespace ts::scene::check {

void check_press_areas(std::vector<std::string>& out, eng::World& w) {
  for (std::string_view area : {"EntranceScene", "ClothScene", "BeachScene", "UnderwaterScene"}) {
    const Report r{out, std::string(area)};
    eng::Object* root = root_named(w, area);
    const eng::Camera* cam = root ? main_camera(*root) : nullptr;
    if (!cam) continue;  // the areas' own check reports a missing root or camera
    // World units per pixel of the default view.
    const float unit = 2 * cam->orthographic_size / kPressReferenceHeight;
    for (eng::BoxCollider* box : root->get_all_in_children<eng::BoxCollider>(true)) {
      eng::Object& o = box->object();
      if (o.get<eng::BoxCollider>() != box || !takes_presses(o)) continue;
      const eng::PressArea* a = o.get<eng::PressArea>();
      if (!a || !a->enabled() || a->reference_height <= 0) {
        r.miss(o.name() + " has no press area");
        continue;
      }
      const eng::Aabb b = box->world_bounds();
      const float least = a->min_pixels / a->reference_height * kPressReferenceHeight;
      const float wpx = std::max((b.max.x - b.min.x) / unit, least), hpx = std::max((b.max.y - b.min.y) / unit, least);
      if (wpx < kPressPixels - 0.01f || hpx < kPressPixels - 0.01f)
        r.miss(o.name() + "'s press area is " + std::to_string(std::lround(wpx)) + " x " +
               std::to_string(std::lround(hpx)) + " px, under " + std::to_string(static_cast<int>(kPressPixels)));
    }
  }
}

}  // namespace ts::scene::check
