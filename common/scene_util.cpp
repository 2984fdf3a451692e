/*
 * Helpers for hiding screens, reading the pointer, switching colliders and searching lists of
 * handles. Both pointer functions end in through_camera, which settles the case of no camera, and
 * the place collider switches all rest on place_colliders.
 */
#include "common/scene_util.h"

#include <algorithm>

#include "common/names.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"

namespace ts {

void set_active(const eng::Ref<eng::Object>& obj, bool on) {
  if (eng::Object* o = obj.get()) o->set_active(on);
}

void hide_screen(const eng::Ref<eng::Object>& root) {
  eng::Object* o = root.get();
  if (!o) return;
  // Must come before the deactivation, so that the release is handled while the carried thing is
  // still in play.
  o->world().end_press_within(*o);
  o->set_active(false);
}

void force_landscape(eng::World& world) {
  world.app().orientation = eng::AppState::Orientation::LandscapeLeft;
  if (eng::Camera* cam = world.main_camera()) cam->aspect = kCameraAspect;
}

namespace {
std::optional<eng::Vec3> through_camera(eng::World& world, eng::Vec3 screen, float depth) {
  eng::Camera* cam = world.main_camera();
  if (!cam) return std::nullopt;
  // The given depth replaces whatever z the pointer position had.
  screen.z = depth;
  return cam->screen_to_world(screen);
}
}  // namespace

std::optional<eng::Vec3> pointer_world(eng::World& world, float depth) {
  return through_camera(world, world.input().pointer_position(), depth);
}

std::optional<eng::Vec3> carrying_pointer_world(eng::World& world, float depth) {
  eng::Vec3 screen = world.input().pointer_position();
  // Only x is clamped, in screen pixels: on a screen 1200 wide, -40 becomes 0 and 1300 becomes
  // 1200, while y passes unchanged.
  screen.x = std::clamp(screen.x, 0.0f, static_cast<float>(world.screen_width()));
  return through_camera(world, screen, depth);
}

void set_sprite_order(eng::Object& obj, int order) {
  if (auto* sprite = obj.get<eng::SpriteRenderer>()) sprite->sorting_order = order;
}

std::vector<eng::BoxCollider*> place_colliders(const eng::Object& character) {
  auto all = character.get_all_in_children<eng::BoxCollider>();
  // Relies on the character's own collider being the first one found. With one collider or none
  // the result is empty.
  if (!all.empty()) all.erase(all.begin());
  return all;
}

void set_place_colliders(const eng::Object& character, bool on) {
  for (eng::BoxCollider* c : place_colliders(character)) c->set_enabled(on);
}

void set_place_colliders(const std::vector<eng::Ref<eng::Object>>& characters, bool on) {
  for (const auto& ch : characters)
    if (eng::Object* o = ch.get()) set_place_colliders(*o, on);
}

void set_box_colliders(const std::vector<eng::Ref<eng::Object>>& objects, bool on) {
  for (const auto& obj : objects)
    if (eng::Object* o = obj.get())
      if (auto* c = o->get<eng::BoxCollider>()) c->set_enabled(on);
}

bool remove_once(std::vector<eng::Ref<eng::Object>>& list, const eng::Object* obj) {
  // An emptied handle also yields null, so without this check a null obj would match and remove a
  // dead entry.
  if (!obj) return false;
  auto it = std::find_if(list.begin(), list.end(), [obj](const auto& r) { return r.get() == obj; });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

bool contains(const std::vector<eng::Ref<eng::Object>>& list, const eng::Object* obj) {
  // The null test comes first for the same reason: a dead entry must not count as a match.
  return obj && std::any_of(list.begin(), list.end(), [obj](const auto& r) { return r.get() == obj; });
}

eng::Tween& jump_tween(eng::Object& obj, eng::Vec3 end, float height, int jumps, float duration) {
  return obj.world().tweens().local_jump(obj, end, height, jumps, duration);
}

}  // namespace ts
