/*
 * Searches the object tree by name, depth and visibility, and turns buttons and sprites into
 * shapes for overlap tests. It only reads the scene; findings leave through the report or as
 * return values. Button discs are offsets from the camera while sprite boxes are in world
 * coordinates, so a caller adds the camera position to a disc before measuring the distance
 * between them.
 */
#include "scene/check_kit.h"

#include <algorithm>
#include <cmath>

#include "common/names.h"
#include "platform/audio/audio.h"
#include "platform/render/ui.h"

namespace ts::scene::check {

// Depth first, root included: a child's whole branch is searched before its next sibling, and the
// first of several namesakes wins.
eng::Object* find_in(eng::Object& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (const auto& c : root.children())
    if (eng::Object* o = find_in(*c, name)) return o;
  return nullptr;
}

// Goes on below a match, and appends without clearing, so the caller starts with an empty vector.
void find_all_in(eng::Object& root, std::string_view name, std::vector<eng::Object*>& out) {
  if (root.name() == name) out.push_back(&root);
  for (const auto& c : root.children()) find_all_in(*c, name, out);
}

eng::Object* root_named(eng::World& w, std::string_view name) {
  for (const auto& r : w.roots())
    if (r->name() == name) return r.get();
  return nullptr;
}

// Gives 0 for the ancestor itself, 1 for its direct child and -1 when o is not under it.
int depth_below(const eng::Object& o, const eng::Object& ancestor) {
  int d = 0;
  for (const eng::Object* p = &o; p; p = p->parent(), ++d)
    if (p == &ancestor) return d;
  return -1;
}

bool below(const eng::Object& o, const eng::Object& ancestor) { return depth_below(o, ancestor) >= 0; }

// The root's own flag is left out, so content of an area that starts hidden can still count as
// shown.
bool shown_below(const eng::Object& o, const eng::Object& root) {
  for (const eng::Object* p = &o; p && p != &root; p = p->parent())
    if (!p->active_self()) return false;
  return true;
}

bool carries(const eng::Object& o, std::string_view component_class) {
  for (const auto& c : o.components())
    if (c->type_name() == component_class) return true;
  return false;
}

// A binding with an empty component name is accepted as long as its target carries the class.
bool bound(eng::Object& root, std::string_view op, std::string_view component_class) {
  for (eng::Button* b : root.get_all_in_children<eng::Button>(true))
    for (const auto& l : b->on_click)
      if (l.op == op && l.target && carries(*l.target, component_class) &&
          (l.component.empty() || l.component == component_class))
        return true;
  return false;
}

void check_sound_objects(const Report& r, eng::World& w, eng::Object& root, const std::vector<std::string_view>& names) {
  for (std::string_view n : names) {
    eng::Object* o = find_in(root, n);
    if (!o) {
      r.miss("no sound object " + std::string(n));
    } else if (auto* s = o->get<eng::AudioSource>(); !s) {
      r.miss("sound object " + std::string(n) + " has no audio source");
    } else if (!w.audio().has_clip(s->clip)) {
      r.miss("sound object " + std::string(n) + " plays an unknown clip \"" + s->clip + "\"");
    }
  }
}

void check_objects(const Report& r, eng::Object& root, const std::vector<std::string_view>& names) {
  for (std::string_view n : names)
    if (!find_in(root, n)) r.miss("no object " + std::string(n));
}

// If several cameras carry the tag, the last one found is used.
eng::Camera* main_camera(eng::Object& root) {
  eng::Camera* cam = nullptr;
  for (eng::Camera* c : root.get_all_in_children<eng::Camera>(true))
    if (c->object().tag() == "MainCamera") cam = c;
  return cam;
}

void check_camera(const Report& r, eng::Object& root) {
  constexpr float kSizeMin = 2.5f, kSizeMax = 4.0f;  // an orthographic size that shows the zones
  const eng::Camera* cam = main_camera(root);
  if (!cam) {
    r.miss("no camera tagged MainCamera");
    return;
  }
  if (cam->orthographic_size < kSizeMin || cam->orthographic_size > kSizeMax)
    r.miss("camera size " + std::to_string(cam->orthographic_size) + " does not show the zones");
  if (std::fabs(cam->aspect - kCameraAspect) > 1e-3f) r.miss("camera aspect is not 1.5");
  if (std::fabs(cam->object().position().z + 10) > 1e-3f) r.miss("camera is not at z -10");
}

// The radius is half the shorter side, so a 200 by 80 button gets 40 pixels before scaling to
// world units.
std::vector<Disc> button_discs(eng::Object& root, const eng::Camera& cam) {
  const float unit = 2 * cam.orthographic_size / eng::kUiHeight;  // world units per reference pixel
  std::vector<Disc> out;
  for (eng::Button* b : root.get_all_in_children<eng::Button>(true)) {
    eng::Object& o = b->object();
    const eng::UiRect* rect = o.get<eng::UiRect>();
    if (!rect || carries(o, "ShowWhileRosterOpen")) continue;
    eng::Vec3 p;
    const eng::Object* q = &o;
    // Local positions are summed up to, but not including, the canvas; a button under no canvas is
    // left out.
    for (; q && !q->get<eng::Canvas>(); q = q->parent()) p += q->local_position();
    if (!q) continue;
    out.push_back({o.name(), p.x * unit, p.y * unit, std::min(rect->width, rect->height) * unit / 2});
  }
  return out;
}

// Needs a sprite that is not null. The scale's sign is dropped, because a mirrored picture would
// otherwise get its edges swapped.
Box shown_box(const eng::SpriteRenderer& s) {
  constexpr float kEmojiInk = 0.85f;  // share of an emoji's box that its glyph fills
  const eng::Object& o = s.object();
  const eng::Vec3 scale = o.lossy_scale();
  float w = s.sprite->width * std::fabs(scale.x), h = s.sprite->height * std::fabs(scale.y);
  if (s.sprite->kind == eng::Picture::Kind::Emoji) {
    w *= kEmojiInk;
    h *= kEmojiInk;
  }
  const eng::Vec3 c = o.position();
  return {c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
}

// Shortest distance from the box to the level line from sx0 to sx1 at height sy, 0 when they
// touch; sx0 must not exceed sx1. For a box from 0 to 1 both ways and a line from 3 to 5 at height
// 2, dx is 2, dy is 1 and the result about 2.24.
float distance(const Box& b, float sx0, float sx1, float sy) {
  const float dx = std::max({0.0f, b.x0 - sx1, sx0 - b.x1});
  const float dy = std::max({0.0f, b.y0 - sy, sy - b.y1});
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace ts::scene::check
