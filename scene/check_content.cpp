// The area's content against the rules' geometry and the screen's buttons: what the camera can
// show, where the drop rules land props, and what the buttons cover.
#include <cmath>
#include <cstdio>
#include <string>

#include "objects/obj_drag.h"
#include "platform/render/renderers.h"
#include "scene/check_parts.h"

namespace ts::scene::check {

namespace {

constexpr float kSmallArea = 1.0f;       // world units²: painted pictures up to this size count as small
constexpr float kTopTolerance = 0.03f;   // how far a surface's top may lie from its zone's
constexpr float kMaxLift = 0.6f;         // the most a landing height lies above its surface
constexpr float kTankFit = 0.3f;         // how much wider than its zone a tank may be

std::string num(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}
std::string point(float x, float y) { return "(" + num(x) + ", " + num(y) + ")"; }

bool is_prop(const eng::Object& o) { return o.get<ObjDragCore>() != nullptr; }

// Sprites the child sees: shown, with a picture, not on the camera (the roster) nor a prop.
template <class F>
void each_scenery_sprite(eng::Object& root, F&& f) {
  const eng::Camera* cam = main_camera(root);
  for (eng::SpriteRenderer* s : root.get_all_in_children<eng::SpriteRenderer>(true)) {
    const eng::Object& o = s->object();
    if (!s->sprite || !s->enabled() || (cam && below(o, cam->object())) || !shown_below(o, root)) continue;
    if (is_prop(o)) continue;
    f(*s);
  }
}

// A surface under the zone: a picture whose top lies at the zone's surface height and spans the
// zone; for a tank, a picture about as wide as the zone that holds its landing.
bool shows_surface(eng::Object& root, const LandingZone& z) {
  bool found = false;
  each_scenery_sprite(root, [&](const eng::SpriteRenderer& s) {
    if (s.sprite->kind == eng::Picture::Kind::Emoji) return;
    const Box b = shown_box(s);
    if (b.x0 > z.zone.x_min || b.x1 < z.zone.x_max) return;
    if (z.inside) {
      // The tank itself, not the wall behind it.
      const bool fits = b.x0 >= z.zone.x_min - kTankFit && b.x1 <= z.zone.x_max + kTankFit;
      found |= fits && b.y0 <= z.top && b.y1 >= z.rest;
    } else {
      found |= std::fabs(b.y1 - z.top) <= kTopTolerance;
    }
  });
  return found;
}

void check_landings(const Report& r, eng::Object& root, const AreaExpect& ex) {
  for (const LandingZone& z : ex.landings) {
    if (!shows_surface(root, z))
      r.miss("no " + std::string(z.name) + " under its drop zone (x " + num(z.zone.x_min) + " to " +
             num(z.zone.x_max) + ") with its top at " + num(z.top));
    for (float h : {z.rest, z.hanging})
      if (h <= z.top || h > z.top + kMaxLift)
        r.miss(std::string(z.name) + "'s landing height " + num(h) + " does not rest on its surface at " + num(z.top));
  }
}

// Resting props lie where the camera can show them whole: the pan range plus half the view.
void check_reach(const Report& r, eng::Object& root, const Reach& reach) {
  const eng::Camera* cam = main_camera(root);
  if (!cam) return;
  const float half_h = cam->orthographic_size, half_w = half_h * cam->aspect;
  for (ObjDragCore* d : root.get_all_in_children<ObjDragCore>(true)) {
    const eng::SpriteRenderer* s = d->object().get<eng::SpriteRenderer>();
    if (!s || !s->sprite) continue;
    const Box b = shown_box(*s);
    if (b.x0 >= reach.min_x - half_w && b.x1 <= reach.max_x + half_w && b.y0 >= reach.y - half_h &&
        b.y1 <= reach.y + half_h)
      continue;
    const eng::Vec3 p = d->object().position();
    r.miss("prop " + d->object().name() + " at " + point(p.x, p.y) + " lies outside what the camera can reach");
  }
}

// A prop under a button, at any camera position in the pan range, cannot be picked up there.
void check_props_clear(const Report& r, eng::Object& root, const Reach& reach) {
  const eng::Camera* cam = main_camera(root);
  if (!cam) return;
  const std::vector<Disc> buttons = button_discs(root, *cam);
  for (ObjDragCore* d : root.get_all_in_children<ObjDragCore>(true)) {
    const eng::SpriteRenderer* s = d->object().get<eng::SpriteRenderer>();
    if (!s || !s->sprite || !shown_below(d->object(), root)) continue;
    const Box b = shown_box(*s);
    for (const Disc& disc : buttons) {
      if (distance(b, reach.min_x + disc.x, reach.max_x + disc.x, reach.y + disc.y) >= disc.radius) continue;
      const eng::Vec3 p = d->object().position();
      r.miss("prop " + d->object().name() + " at " + point(p.x, p.y) + " rests under " + disc.name +
             " at some camera position");
    }
  }
}

}  // namespace

void check_button_cover(const Report& r, eng::Object& root, const Reach& reach) {
  const eng::Camera* cam = main_camera(root);
  if (!cam) return;
  const std::vector<Disc> buttons = button_discs(root, *cam);
  const float start = cam->object().position().x;
  each_scenery_sprite(root, [&](const eng::SpriteRenderer& s) {
    const Box b = shown_box(s);
    if (s.sprite->kind != eng::Picture::Kind::Emoji && (b.x1 - b.x0) * (b.y1 - b.y0) > kSmallArea) return;
    const eng::Vec3 c = s.object().position();
    for (float cx : {start, reach.min_x, reach.max_x}) {
      for (const Disc& d : buttons) {
        if (distance(b, cx + d.x, cx + d.x, reach.y + d.y) >= d.radius) continue;
        r.miss(s.object().name() + " " + s.sprite->name + " at " + point(c.x, c.y) + " lies under " + d.name +
               " with the camera at x " + num(cx));
      }
    }
  });
}

void check_content(const Report& r, eng::Object& root, const Reach& reach, const AreaExpect& ex) {
  check_landings(r, root, ex);
  check_reach(r, root, reach);
  check_props_clear(r, root, reach);
}

}  // namespace ts::scene::check
