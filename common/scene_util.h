// Small helpers over the engine that every subsystem uses. All of them accept missing objects
// (an empty handle, a null pointer) and then do nothing, so a gap in the scene never crashes.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace ts {

// Activates or deactivates the object if it exists.
void set_active(const eng::Ref<eng::Object>& obj, bool on);
// Hides a screen's root. What a finger carries there (a second finger pressed the button) is
// let go first, as a release where it is would, so it lands in the area it leaves.
void hide_screen(const eng::Ref<eng::Object>& root);

// Landscape-left orientation and the main camera's aspect of 1.5 (skipped without a camera).
void force_landscape(eng::World& world);

// The pointer's world position: its screen position through the main camera at `depth`.
// Empty when no camera is shown.
std::optional<eng::Vec3> pointer_world(eng::World& world, float depth = 0);
// The same, kept to the view's width, for carrying: a finger in a letterbox bar or a mouse
// outside the window carries things only as far as the view's edge.
std::optional<eng::Vec3> carrying_pointer_world(eng::World& world, float depth = 0);

// The sorting order of the object's own sprite, if it has one.
void set_sprite_order(eng::Object& obj, int order);

// The renderers of a hierarchy, active objects only, as weak handles (they may be destroyed
// while a slide or a landing is still running).
template <class R>
std::vector<eng::Ref<R>> collect_refs(const eng::Object& root) {
  std::vector<eng::Ref<R>> out;
  for (R* r : root.get_all_in_children<R>()) out.push_back(r->template ref<R>());
  return out;
}

// Sets the sorting layer on every renderer that still exists.
template <class R>
void set_sorting_layer(const std::vector<eng::Ref<R>>& renderers, std::string_view layer) {
  for (const auto& r : renderers)
    if (R* p = r.get()) p->sorting_layer = std::string(layer);
}
// Sets the layer on every renderer of type R in the hierarchy (active objects only).
template <class R>
void set_sorting_layer(const eng::Object& root, std::string_view layer) {
  for (R* r : root.get_all_in_children<R>()) r->sorting_layer = std::string(layer);
}
template <class R>
void add_sorting_order(const eng::Object& root, int delta) {
  for (R* r : root.get_all_in_children<R>()) r->sorting_order += delta;
}

// A character's place colliders: the box colliders of its active hierarchy after the first
// (the first is the character's own, which takes the presses).
std::vector<eng::BoxCollider*> place_colliders(const eng::Object& character);
void set_place_colliders(const eng::Object& character, bool on);
void set_place_colliders(const std::vector<eng::Ref<eng::Object>>& characters, bool on);
// The first box collider of each listed object (a prop's own collider).
void set_box_colliders(const std::vector<eng::Ref<eng::Object>>& objects, bool on);

// Removes the first entry equal to `obj`, if any; returns whether one was removed.
bool remove_once(std::vector<eng::Ref<eng::Object>>& list, const eng::Object* obj);
bool contains(const std::vector<eng::Ref<eng::Object>>& list, const eng::Object* obj);

// Jump tween: moves the local position to `end` over `duration` with `jumps` arcs of
// `height` on top.
eng::Tween& jump_tween(eng::Object& obj, eng::Vec3 end, float height, int jumps, float duration);

// A world rectangle; a point on its edge is outside.
struct DropZone {
  float x_min, x_max, y_min, y_max;
  constexpr bool contains(eng::Vec3 p) const {
    return p.x > x_min && p.x < x_max && p.y > y_min && p.y < y_max;
  }
};

}  // namespace ts
