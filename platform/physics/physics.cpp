// PLACEHOLDER: replaced by the physics implementation.
#include "platform/physics/physics.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
namespace eng {
Aabb BoxCollider::world_bounds() const { return {}; }
void BoxCollider::awake() {}
void BoxCollider::on_destroy() {}
void Body::awake() {}
void Body::on_destroy() {}
void Physics::step(float) {}
std::optional<RayHit> Physics::raycast(const Ray&, float) const { return std::nullopt; }
std::optional<RayHit> Physics::raycast(const BoxCollider&, const Ray&, float) { return std::nullopt; }
Body* Physics::attached_body(const BoxCollider&) { return nullptr; }
void Physics::add(BoxCollider&) {}
void Physics::remove(BoxCollider&) {}
void Physics::add(Body&) {}
void Physics::remove(Body&) {}
}  // namespace eng
