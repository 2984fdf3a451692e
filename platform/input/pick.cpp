#include "platform/input/pick.h"

#include <algorithm>
#include <tuple>

#include "platform/input/camera.h"
#include "platform/input/press_area.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/render/sorting.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace eng {

namespace {

constexpr float kSameDepth = 1e-4f;  // world units along the ray

// Where the object is drawn, as the renderer sorts it: the front-most of its own picture and the
// pictures of its active parts (a character is drawn only by its parts), leaving out children
// that take presses of their own (a passenger on a seat). None without any.
struct DrawKey {
  bool drawn = false;
  std::tuple<int, int, float, std::uint64_t> key{};
  int layer() const { return std::get<0>(key); }
};

bool drawing(const Component* c) {
  return c && c->is_active_and_enabled() &&
         (dynamic_cast<const SpriteRenderer*>(c) || dynamic_cast<const SpriteMesh*>(c));
}

void front_most(const Object& o, DrawKey& best) {
  if (!o.active_in_hierarchy()) return;
  for (const auto& c : o.components()) {
    if (!drawing(c.get())) continue;
    const auto* r = static_cast<const Renderer*>(c.get());
    // Larger z is further away and drawn first.
    const DrawKey k{true,
                    {o.world().sorting_layers().rank(r->sorting_layer), r->sorting_order, -o.position().z, o.serial()}};
    if (!best.drawn || k.key > best.key) best = k;
  }
  for (const auto& child : o.children())
    if (!child->get<BoxCollider>()) front_most(*child, best);
}

DrawKey draw_key(const Object& o) {
  DrawKey k;
  front_most(o, k);
  return k;
}

struct Candidate {
  BoxCollider* collider = nullptr;
  float distance = 0;
  DrawKey key;
};

bool in_front(const DrawKey& a, const DrawKey& b) { return a.drawn && (!b.drawn || a.key > b.key); }

// Real hits: a higher sorting layer (unless one carries the other: a seat and its passenger go
// by depth), then nearer, then drawn in front.
bool better_hit(const Candidate& a, const Candidate& b) {
  const Object &ao = a.collider->object(), &bo = b.collider->object();
  const bool related = ao.is_descendant_of(bo) || bo.is_descendant_of(ao);
  if (a.key.drawn && b.key.drawn && a.key.layer() != b.key.layer() && !related) return a.key.layer() > b.key.layer();
  if (a.distance < b.distance - kSameDepth) return true;
  if (a.distance > b.distance + kSameDepth) return false;
  return in_front(a.key, b.key);
}

// Press areas: drawn in front, then nearer.
bool better_area(const Candidate& a, const Candidate& b) {
  if (in_front(a.key, b.key)) return true;
  if (in_front(b.key, a.key)) return false;
  return a.distance < b.distance - kSameDepth;
}

BoxCollider* real_hit(World& world, const Ray& ray) {
  const auto nearest = world.physics().raycast(ray);
  if (!nearest) return nullptr;
  Candidate best{nearest->collider, nearest->distance, draw_key(nearest->collider->object())};
  for (BoxCollider* c : world.find_components<BoxCollider>()) {
    if (c == best.collider) continue;
    const auto hit = Physics::raycast(*c, ray);
    if (!hit) continue;
    const Candidate cand{c, hit->distance, draw_key(c->object())};
    if (better_hit(cand, best)) best = cand;
  }
  return best.collider;
}

BoxCollider* area_hit(World& world, const Camera& camera, const Ray& ray) {
  Candidate best;
  for (PressArea* a : world.find_components<PressArea>()) {
    if (!a->is_active_and_enabled()) continue;
    const auto box = a->bounds(camera);
    if (!box) continue;
    // The ray meets the shape's front face at the point under the finger.
    if (ray.direction.z <= 0) continue;
    const float t = (box->min.z - ray.origin.z) / ray.direction.z;
    const Vec3 p = ray.origin + ray.direction * std::max(t, 0.0f);
    if (p.x < box->min.x || p.x > box->max.x || p.y < box->min.y || p.y > box->max.y) continue;
    const Candidate cand{a->object().get<BoxCollider>(), std::max(t, 0.0f), draw_key(a->object())};
    if (!best.collider || better_area(cand, best)) best = cand;
  }
  return best.collider;
}

}  // namespace

std::optional<Aabb> PressArea::bounds(const Camera& camera) const {
  const BoxCollider* box = object().get<BoxCollider>();
  if (!box || !box->live() || reference_height <= 0) return std::nullopt;
  Aabb b = box->world_bounds();
  // The view is 2 x orthographic size high, whatever its pixels.
  const float least = min_pixels / reference_height * 2 * camera.orthographic_size;
  const auto grow = [least](float& lo, float& hi) {
    const float missing = least - (hi - lo);
    if (missing <= 0) return;
    lo -= missing / 2;
    hi += missing / 2;
  };
  grow(b.min.x, b.max.x);
  grow(b.min.y, b.max.y);
  return b;
}

BoxCollider* press_target(World& world, const Camera& camera, Vec3 screen) {
  const Ray ray = camera.screen_point_to_ray(screen);
  if (BoxCollider* hit = real_hit(world, ray)) return hit;
  return area_hit(world, camera, ray);
}

Object* press_object(World& world, const Camera& camera, Vec3 screen) {
  BoxCollider* c = press_target(world, camera, screen);
  return c ? &c->object() : nullptr;
}

}  // namespace eng
