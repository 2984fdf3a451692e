#include "platform/input/pick.h"

#include <tuple>

#include "platform/input/camera.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/render/sorting.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace eng {

namespace {

constexpr float kSameDepth = 1e-4f;  // world units along the ray

// The draw order of the object's own sprite, as the renderer sorts it; none without one.
struct DrawKey {
  bool drawn = false;
  std::tuple<int, int, float, std::uint64_t> key{};
};

DrawKey draw_key(const Object& o) {
  const SpriteRenderer* s = o.get<SpriteRenderer>();
  if (!s || !s->enabled()) return {};
  // Larger z is further away and drawn first.
  return {true, {o.world().sorting_layers().rank(s->sorting_layer), s->sorting_order, -o.position().z, o.serial()}};
}

}  // namespace

BoxCollider* press_target(World& world, const Camera& camera, Vec3 screen) {
  const Ray ray = camera.screen_point_to_ray(screen);
  const auto nearest = world.physics().raycast(ray);
  if (!nearest) return nullptr;
  BoxCollider* best = nearest->collider;
  DrawKey best_key = draw_key(best->object());
  for (BoxCollider* c : world.find_components<BoxCollider>()) {
    if (c == best) continue;
    const auto hit = Physics::raycast(*c, ray, nearest->distance + kSameDepth);
    if (!hit) continue;
    const DrawKey k = draw_key(c->object());
    if (k.drawn && (!best_key.drawn || k.key > best_key.key)) {
      best = c;
      best_key = k;
    }
  }
  return best;
}

}  // namespace eng
