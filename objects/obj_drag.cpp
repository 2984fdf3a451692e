/*
 * Starts and cancels the jumps of props, and holds the small sound, sorting and pointer helpers
 * that the drag templates call. hop and stop_hop share hop_serial_, where 0 means no hop is under
 * way.
 */
#include "objects/obj_drag.h"

#include "platform/audio/audio.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/tween/tween.h"

namespace ts {

void play_sound(eng::World& world, std::string_view name) {
  if (eng::Object* obj = world.find(name))
    if (auto* source = obj->get<eng::AudioSource>()) source->play();
}

void set_sprite_order(eng::Object& obj, int order) {
  if (auto* sprite = obj.get<eng::SpriteRenderer>()) sprite->sorting_order = order;
}

void hop(eng::Object& prop, eng::Vec3 end, float height, float seconds, std::function<void()> landed) {
  eng::Ref<ObjDragCore> drag;
  std::uint64_t serial = 0;
  if (auto* d = prop.get<ObjDragCore>()) {
    serial = ObjDragCore::next_hop_++;
    d->hop_serial_ = serial;
    drag = d->ref<ObjDragCore>();
  }
  // A landing clears the mark only while its own serial is still current, so an older jump's
  // completion cannot end a newer hop's mark. The Ref covers a drag destroyed during the jump;
  // `landed` runs either way.
  jump_tween(prop, end, height, 1, seconds).on_complete([drag, serial, landed = std::move(landed)] {
    if (ObjDragCore* d = drag.get(); d && d->hop_serial_ == serial) d->hop_serial_ = 0;
    if (landed) landed();
  });
}

std::optional<eng::Vec3> ObjDragCore::pointer() const {
  eng::Camera* cam = world().main_camera();
  if (!cam) return std::nullopt;
  eng::Vec3 screen = world().input().pointer_position();
  screen.z = screenPoint.z;
  return cam->screen_to_world(screen);
}

void ObjDragCore::stop_hop() {
  if (hop_serial_ == 0) return;
  hop_serial_ = 0;
  world().tweens().kill(object());
}

}  // namespace ts
