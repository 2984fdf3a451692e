/*
 * Node's setters each change or add one thing on the wrapped object and return the same node, so
 * calls chain. Builder's methods create an object through obj, attach components filled from a
 * definition struct, and hand back a Node by value. The UI ones build on each other: button calls
 * image, image and text call ui. A Node is only a pointer to the object, so copies are cheap and
 * refer to the same object.
 */
#include "scene/builder.h"

#include "common/names.h"
#include "platform/audio/audio.h"
#include "platform/input/camera.h"

namespace ts::scene {

Node& Node::under(eng::Object& parent) {
  o_->set_parent(&parent, false);
  return *this;
}

Node& Node::at(float x, float y, float z) {
  // All three coordinates are replaced, so leaving z out puts the object back at z = 0.
  o_->set_local_position({x, y, z});
  return *this;
}

Node& Node::scale(float sx, float sy) {
  o_->set_local_scale({sx, sy, 1});
  return *this;
}

Node& Node::rot(float degrees) {
  // Only z is replaced, so a flip made earlier survives; the angle is absolute, not added to the
  // present one.
  eng::Vec3 e = o_->local_euler();
  e.z = degrees;
  o_->set_local_euler(e);
  return *this;
}

Node& Node::flip() {
  eng::Vec3 e = o_->local_euler();
  // Set rather than toggled: a second flip leaves the object mirrored.
  e.y = 180;
  o_->set_local_euler(e);
  return *this;
}

Node& Node::tag(std::string t) {
  o_->set_tag(std::move(t));
  return *this;
}

Node& Node::layer(int l) {
  o_->set_layer(l);
  return *this;
}

Node& Node::active(bool on) {
  o_->set_active(on);
  return *this;
}

Node& Node::sprite(const SpriteDef& def) {
  // Each call adds another renderer; it does not update one added before.
  auto& s = o_->add<eng::SpriteRenderer>();
  s.sprite = def.picture;
  s.sorting_order = def.order;
  s.sorting_layer = std::string(def.layer);
  s.color = def.color;
  s.flip_x = def.flip_x;
  return *this;
}

Node& Node::mesh(eng::PictureRef pic, int order) {
  auto& m = o_->add<eng::SpriteMesh>();
  m.mesh = std::move(pic);
  m.sorting_order = order;
  return *this;
}

Node& Node::box(const BoxDef& def) {
  auto& b = o_->add<eng::BoxCollider>();
  b.size = def.size;
  b.center = def.center;
  b.is_trigger = def.trigger;
  return *this;
}

Node& Node::sound(const SoundDef& def) {
  auto& s = o_->add<eng::AudioSource>();
  s.clip = def.clip;
  s.loop = def.loop;
  s.volume = def.volume;
  s.play_on_awake = def.play_on_awake;
  return *this;
}

Node Builder::camera(std::string name, eng::Object& parent, float x, float y) {
  // Ten units back on z, so scenery laid at z = 0 is in front of the camera.
  Node n = obj(std::move(name), parent).at(x, y, -10).tag("MainCamera");
  auto& cam = n.add<eng::Camera>();
  cam.orthographic_size = kCameraSize;
  cam.aspect = kCameraAspect;
  return n;
}

Node Builder::canvas(std::string name, eng::Object& parent, int sort_order) {
  Node n = canvas(std::move(name), sort_order);
  // The canvas is made as a root first, then moved with its local transform kept.
  n.under(parent);
  return n;
}

Node Builder::canvas(std::string name, int sort_order) {
  Node n = obj(std::move(name));
  n.add<eng::Canvas>().sort_order = sort_order;
  auto& r = n.add<eng::UiRect>();
  r.width = eng::kUiWidth;
  r.height = eng::kUiHeight;
  return n;
}

Node Builder::ui(std::string name, eng::Object& parent, float x, float y, float w, float h) {
  Node n = obj(std::move(name), parent).at(x, y);
  auto& r = n.add<eng::UiRect>();
  r.width = w;
  r.height = h;
  return n;
}

Node Builder::image(std::string name, eng::Object& parent, const ImageDef& def) {
  Node n = ui(std::move(name), parent, def.x, def.y, def.w, def.h);
  auto& img = n.add<eng::Image>();
  img.sprite = def.picture;
  img.color = def.color;
  img.raycast_target = def.raycast;
  return n;
}

Node Builder::text(std::string name, eng::Object& parent, const TextDef& def) {
  Node n = ui(std::move(name), parent, def.x, def.y, def.w, def.h);
  auto& t = n.add<eng::Text>();
  t.text = def.text;
  t.font_size = def.font_size;
  t.color = def.color;
  t.bold = def.bold;
  return n;
}

Node Builder::button(std::string name, eng::Object& parent, const ButtonDef& def) {
  // The size serves as both width and height, so the face is square.
  Node n = image(std::move(name), parent, {.x = def.x, .y = def.y, .w = def.size, .h = def.size, .picture = def.face, .color = def.color});
  auto& b = n.add<eng::Button>();
  // Without a target no click entry is added, and the caller may bind one later.
  if (def.target) b.on_click.push_back({def.target->ref(), def.component, def.op});
  // The icon takes no presses, so they reach the button beneath. At the default size it measures
  // 110 * 0.62 = 68.2 pixels.
  if (def.icon)
    image("Icon", n,
          {.w = def.size * def.icon_scale, .h = def.size * def.icon_scale, .picture = def.icon, .raycast = false});
  return n;
}

}  // namespace ts::scene
