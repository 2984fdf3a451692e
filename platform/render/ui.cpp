#include "platform/render/ui.h"

#include "platform/input/camera.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace eng {

// ---- Button -------------------------------------------------------------------------------

void Button::click() {
  if (!interactable || !is_active_and_enabled()) return;
  std::shared_ptr<Component> keep = shared_from_this();
  // Copies: a listener may change this button's listeners, or destroy the button.
  const std::vector<Listener> listeners = on_click;
  const std::vector<std::function<void()>> code = on_click_code;
  for (const Listener& l : listeners) {
    Object* target = l.target.get();
    if (!target || target->destroyed()) continue;
    std::shared_ptr<Object> keep_target = target->shared_from_this();
    // A receiver may add or remove components of the target.
    const std::vector<std::shared_ptr<Component>> comps = target->components();
    bool taken = false;
    for (const auto& c : comps) {
      if (c->destroyed()) continue;
      if (!l.component.empty() && c->type_name() != l.component) continue;
      if (l.text ? c->receive_text(l.op, *l.text) : c->receive(l.op, std::nullopt)) taken = true;
    }
    if (!taken) world().log().warn("message: " + l.op + " has no receiver (" + target->name() + ")");
  }
  for (const auto& f : code)
    if (f) f();
}

void Button::on_enable() {
  const Clock& clock = world().clock();
  shown_at_ = clock.frame() == 0 ? -kButtonSettleSeconds : clock.real_time();
}

bool Button::settled() const { return world().clock().real_time() - shown_at_ >= kButtonSettleSeconds - 1e-6; }

// ---- layout -------------------------------------------------------------------------------

const Canvas* ui_canvas_of(const Object& element) {
  for (const Object* o = &element; o; o = o->parent())
    if (const Canvas* c = o->get<Canvas>()) return c;
  return nullptr;
}

bool ui_screen_rect(const World& world, const Object& element, ScreenRect& out) {
  if (!element.active_in_hierarchy() || element.destroyed()) return false;
  const UiRect* rect = element.get<UiRect>();
  if (!rect) return false;
  // The outermost canvas is the reference view; every canvas on the way must be enabled.
  const Object* root = nullptr;
  for (const Object* o = &element; o; o = o->parent())
    if (const Canvas* c = o->get<Canvas>()) {
      if (!c->enabled()) return false;
      root = o;
    }
  if (!root) return false;

  Vec3 centre;
  float sx = 1, sy = 1;
  if (&element != root) {
    centre = element.local_position();
    sx = element.local_scale().x;
    sy = element.local_scale().y;
    for (const Object* o = element.parent(); o && o != root; o = o->parent()) {
      const Vec3 s = o->local_scale();
      centre = o->local_position() + scale(s, centre);
      sx *= s.x;
      sy *= s.y;
    }
  }
  const float kx = static_cast<float>(world.screen_width()) / kUiWidth;
  const float ky = static_cast<float>(world.screen_height()) / kUiHeight;
  out.w = rect->width * std::fabs(sx) * kx;
  out.h = rect->height * std::fabs(sy) * ky;
  out.x = static_cast<float>(world.screen_width()) * 0.5f + centre.x * kx - out.w * 0.5f;
  out.y = static_cast<float>(world.screen_height()) * 0.5f + centre.y * ky - out.h * 0.5f;
  return true;
}

// ---- hit test -----------------------------------------------------------------------------

namespace {

struct HitSearch {
  const World& world;
  Vec3 point;
  bool found = false;
  int best_sort = 0;
  Button* best = nullptr;  // null with `found`: a picture that covers the point

  static bool covers(const Object& o) {
    if (const Image* i = o.get<Image>(); i && i->raycast_target && i->is_active_and_enabled()) return true;
    if (const RawImage* r = o.get<RawImage>(); r && r->raycast_target && r->is_active_and_enabled()) return true;
    return false;
  }

  // Depth-first in hierarchy order, so a later hit of the same sort order is drawn above.
  void walk(const Object& o, const Canvas* canvas, bool shown, Button* owner) {
    if (!o.active_in_hierarchy() || o.destroyed()) return;
    if (const Canvas* c = o.get<Canvas>()) {
      canvas = c;
      // A canvas drawn through a camera that is not showing is not on screen either.
      const Camera* cam = c->render_camera.get();
      shown = shown && c->enabled() && !(cam && !cam->is_active_and_enabled());
    }
    if (!shown) return;  // a disabled canvas hides everything under it
    Button* own = o.get<Button>();
    if (own) owner = own;
    if (canvas && (own || (covers(o)))) {
      // Pictures of a button count as the button; a button that takes no clicks is see-through.
      const bool see_through = owner && !(owner->interactable && owner->is_active_and_enabled());
      ScreenRect r;
      if (!see_through && ui_screen_rect(world, o, r) && r.contains(point) &&
          (!found || canvas->sort_order >= best_sort)) {
        found = true;
        best_sort = canvas->sort_order;
        best = owner;
      }
    }
    for (std::size_t i = 0; i < o.child_count(); ++i) walk(*o.child(i), canvas, shown, owner);
  }
};

HitSearch search(const World& world, Vec3 screen) {
  HitSearch s{world, screen};
  // A point beside the screen (a mouse held outside the window) is on no element: a panel slid
  // out of view keeps its buttons there.
  const float w = static_cast<float>(world.screen_width()), h = static_cast<float>(world.screen_height());
  if (!(screen.x >= 0 && screen.x <= w && screen.y >= 0 && screen.y <= h)) return s;
  for (const auto& r : world.roots()) s.walk(*r, nullptr, true, nullptr);
  return s;
}

}  // namespace

Button* ui_button_at(World& world, Vec3 screen) {
  const HitSearch s = search(world, screen);
  return s.found ? s.best : nullptr;
}

bool ui_covers(const World& world, Vec3 screen) { return search(world, screen).found; }

}  // namespace eng
