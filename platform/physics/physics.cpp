#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace eng {

// ---- colliders ----------------------------------------------------------------------------

Aabb BoxCollider::world_bounds() const {
  // Bitwise comparison: equal bits give the same box; a false mismatch (-0 against 0, NaN)
  // only costs a recompute.
  const std::uint32_t version = object().world_version();
  if (cache_.valid && version == cache_.version && std::memcmp(&center, &cache_.center, sizeof center) == 0 &&
      std::memcmp(&size, &cache_.size, sizeof size) == 0)
    return cache_.bounds;
  const Mat4 m = object().world_matrix();
  const Vec3 c = m.point(center);
  const Vec3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  // Extent of the transformed box along each world axis.
  Vec3 e;
  e.x = std::fabs(m.m[0][0]) * h.x + std::fabs(m.m[0][1]) * h.y + std::fabs(m.m[0][2]) * h.z;
  e.y = std::fabs(m.m[1][0]) * h.x + std::fabs(m.m[1][1]) * h.y + std::fabs(m.m[1][2]) * h.z;
  // Depth is press priority in this flat world: a box turned about y (a vehicle facing the
  // other way) keeps its own depth rather than standing its length out towards the camera.
  const float depth_scale = std::hypot(m.m[0][2], m.m[1][2], m.m[2][2]);  // the box's own z axis
  e.z = std::fabs(m.m[2][1]) * h.y + depth_scale * h.z;
  cache_.version = version;
  cache_.center = center;
  cache_.size = size;
  cache_.bounds = {c - e, c + e};
  cache_.valid = true;
  return cache_.bounds;
}

void BoxCollider::awake() { world().physics().add(*this); }
void BoxCollider::on_disable() { world().physics().forget(*this); }
void BoxCollider::on_destroy() { world().physics().remove(*this); }

void Body::awake() { world().physics().add(*this); }
void Body::on_disable() { world().physics().revalidate(); }
void Body::on_destroy() { world().physics().remove(*this); }

// ---- registration -------------------------------------------------------------------------

void Physics::add(BoxCollider& c) {
  if (std::find(colliders_.begin(), colliders_.end(), &c) != colliders_.end()) return;
  c.serial_ = next_serial_++;
  c.stamp_ = 0;
  colliders_.push_back(&c);
}

void Physics::remove(BoxCollider& c) {
  forget(c);
  std::erase(colliders_, &c);
}

void Physics::add(Body& b) {
  if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void Physics::remove(Body& b) {
  std::erase(bodies_, &b);
  revalidate();
}

void Physics::forget(const BoxCollider& c) {
  std::erase_if(touching_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

void Physics::revalidate() {
  std::erase_if(touching_, [](const Pair& p) { return !counts(*p.a, *p.b); });
}

void Physics::forget_pair(std::uint64_t sa, std::uint64_t sb) {
  std::erase_if(touching_, [&](const Pair& p) { return p.sa == sa && p.sb == sb; });
}

Body* Physics::attached_body(const BoxCollider& c) {
  for (const Object* o = &c.object(); o; o = o->parent())
    for (const auto& comp : o->components())
      if (auto* b = dynamic_cast<Body*>(comp.get()); b && b->is_active_and_enabled()) return b;
  return nullptr;
}

bool Physics::counts(const BoxCollider& a, const BoxCollider& b) {
  if (!a.live() || !b.live()) return false;
  const Body* ba = attached_body(a);
  const Body* bb = attached_body(b);
  return (ba || bb) && ba != bb;
}

const Object* Physics::body_object_of(const BoxCollider& c) const {
  BoxCollider::BoundsCache& k = c.cache_;
  const std::uint32_t version = c.object().world_version();
  if (k.body_valid && k.body_set == body_set_ && k.body_version == version) return k.body;
  k.body = find_body_object(c);
  k.body_set = body_set_;
  k.body_version = version;
  k.body_valid = true;
  return k.body;
}

const Object* Physics::find_body_object(const BoxCollider& c) const {
  if (body_objects_.empty()) return nullptr;
  for (const Object* o = &c.object(); o; o = o->parent())
    if (std::binary_search(body_objects_.begin(), body_objects_.end(), o)) return o;
  return nullptr;
}

// ---- the step -----------------------------------------------------------------------------

void Physics::step(float dt) {
  ++step_no_;
  integrate(dt);
  collect();
  find_pairs();
  diff();
  dispatch();
}

void Physics::integrate(float dt) {
  body_objects_.clear();
  for (Body* b : bodies_) {
    const Vec3 force = b->pending_force_;
    b->pending_force_ = {};
    if (!b->is_active_and_enabled()) continue;
    body_objects_.push_back(&b->object());
    if (b->is_kinematic) continue;
    if (b->use_gravity) b->velocity += gravity * dt;
    if (b->mass > 0) b->velocity += force * (dt / b->mass);
    if (b->velocity == Vec3{}) continue;
    Object& o = b->object();
    o.set_position(o.position() + b->velocity * dt);
  }
  std::sort(body_objects_.begin(), body_objects_.end(), std::less<const Object*>());
  if (body_objects_ != last_body_objects_) {
    ++body_set_;
    last_body_objects_ = body_objects_;
  }
}

void Physics::collect() {
  entries_.clear();
  for (BoxCollider* c : colliders_) {
    if (!c->live()) continue;
    c->stamp_ = step_no_;
    c->entry_ = static_cast<std::uint32_t>(entries_.size());
    Entry& e = entries_.emplace_back();
    e.collider = c;
    e.box = c->world_bounds();
    e.body = body_object_of(*c);
    e.serial = c->serial_;
    e.trigger = c->is_trigger;
  }
}

void Physics::find_pairs() {
  const std::size_t n = entries_.size();
  // Sweep along x. The order is kept between steps, so the insertion sort is nearly linear
  // while few boxes move; after the set of colliders changes it is still a permutation.
  if (order_.size() != n) {
    order_.resize(n);
    for (std::size_t i = 0; i < n; ++i) order_[i] = static_cast<std::uint32_t>(i);
  }
  for (std::size_t i = 1; i < n; ++i) {
    const std::uint32_t v = order_[i];
    const float key = entries_[v].box.min.x;
    std::size_t j = i;
    for (; j > 0 && entries_[order_[j - 1]].box.min.x > key; --j) order_[j] = order_[j - 1];
    order_[j] = v;
  }

  scratch_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const Entry& e = entries_[order_[i]];
    for (std::size_t j = i + 1; j < n; ++j) {
      const Entry& f = entries_[order_[j]];
      if (f.box.min.x >= e.box.max.x) break;
      if (e.body == f.body) continue;  // neither has a body, or both ride the same one
      if (!e.box.overlaps(f.box)) continue;
      const bool trigger = e.trigger || f.trigger;
      if (e.serial < f.serial)
        scratch_.push_back({e.collider, f.collider, e.serial, f.serial, trigger});
      else
        scratch_.push_back({f.collider, e.collider, f.serial, e.serial, trigger});
    }
  }
  std::sort(scratch_.begin(), scratch_.end(), [](const Pair& x, const Pair& y) {
    return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb;
  });
}

void Physics::diff() {
  auto less = [](const Pair& x, const Pair& y) { return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb; };
  events_.clear();
  // Entered: new pairs that were not touching. A pair that goes on keeps the kind it began as.
  std::size_t o = 0;
  for (Pair& p : scratch_) {
    while (o < touching_.size() && less(touching_[o], p)) ++o;
    if (o < touching_.size() && !less(p, touching_[o])) {
      p.trigger = touching_[o].trigger;
      continue;
    }
    events_.push_back({p.a->ref<BoxCollider>(), p.b->ref<BoxCollider>(), true, p.trigger});
  }
  // Left: old pairs not found again that still count, so they moved apart. The others
  // stopped counting (disabled, deactivated, body gone) and end silently.
  std::size_t s = 0;
  for (const Pair& p : touching_) {
    while (s < scratch_.size() && less(scratch_[s], p)) ++s;
    if (s < scratch_.size() && !less(p, scratch_[s])) continue;
    if (!p.trigger) continue;  // solid pairs report only their beginning
    if (p.a->stamp_ != step_no_ || p.b->stamp_ != step_no_) continue;
    const Entry& ea = entries_[p.a->entry_];
    const Entry& eb = entries_[p.b->entry_];
    if (ea.body == eb.body) continue;
    events_.push_back({p.a->ref<BoxCollider>(), p.b->ref<BoxCollider>(), false, true});
  }
  touching_.swap(scratch_);
}

namespace {

using Hook = void (Component::*)(BoxCollider&);

void deliver(Object& target, BoxCollider& other, Hook hook) {
  std::shared_ptr<Object> keep = target.shared_from_this();
  // Index loop: a callback may add components to this object.
  for (std::size_t i = 0; i < target.components().size(); ++i) {
    std::shared_ptr<Component> c = target.components()[i];
    if (c->is_active_and_enabled()) ((*c).*hook)(other);
  }
}

std::shared_ptr<Object> body_owner(const BoxCollider& c) {
  Body* b = Physics::attached_body(c);
  if (!b || &b->object() == &c.object()) return nullptr;
  return b->object().shared_from_this();
}

}  // namespace

void Physics::dispatch() {
  // Callbacks may change anything, but only step() touches events_.
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const Event ev = events_[i];
    std::shared_ptr<BoxCollider> a = ev.a.weak().lock();
    std::shared_ptr<BoxCollider> b = ev.b.weak().lock();
    if (!a || !b) continue;
    if (!counts(*a, *b)) {
      // An earlier callback ended it; should it count again, it enters again.
      if (ev.entered) forget_pair(a->serial_, b->serial_);
      continue;
    }
    const Hook hook = !ev.trigger ? &Component::collision_enter
                      : ev.entered ? &Component::trigger_enter
                                   : &Component::trigger_exit;
    std::shared_ptr<Object> oa = a->object().shared_from_this();
    std::shared_ptr<Object> ob = b->object().shared_from_this();
    std::shared_ptr<Object> body_a = body_owner(*a);
    std::shared_ptr<Object> body_b = body_owner(*b);
    deliver(*oa, *b, hook);
    if (body_a) deliver(*body_a, *b, hook);
    deliver(*ob, *a, hook);
    if (body_b) deliver(*body_b, *a, hook);
  }
  events_.clear();
}

// ---- ray casts ----------------------------------------------------------------------------

namespace {

// Slab test; the distance is along the normalised direction, 0 when the ray starts inside.
std::optional<float> ray_box(const Aabb& box, Vec3 o, Vec3 d) {
  float t_near = -std::numeric_limits<float>::infinity();
  float t_far = std::numeric_limits<float>::infinity();
  const float oo[3] = {o.x, o.y, o.z};
  const float dd[3] = {d.x, d.y, d.z};
  const float lo[3] = {box.min.x, box.min.y, box.min.z};
  const float hi[3] = {box.max.x, box.max.y, box.max.z};
  for (int k = 0; k < 3; ++k) {
    if (std::fabs(dd[k]) < 1e-12f) {
      if (!(oo[k] >= lo[k] && oo[k] <= hi[k])) return std::nullopt;
      continue;
    }
    float t1 = (lo[k] - oo[k]) / dd[k];
    float t2 = (hi[k] - oo[k]) / dd[k];
    if (t1 > t2) std::swap(t1, t2);
    t_near = std::max(t_near, t1);
    t_far = std::min(t_far, t2);
  }
  if (!(t_far >= 0) || t_near > t_far) return std::nullopt;
  if (t_far == 0 && t_near < 0) return std::nullopt;  // the box lies behind, touching the origin
  return std::max(t_near, 0.0f);
}

bool normalised(Vec3 d, Vec3& out) {
  const float len = d.length();
  if (!(len > 0) || !std::isfinite(len)) return false;
  out = d / len;
  return true;
}

}  // namespace

std::optional<RayHit> Physics::raycast(const BoxCollider& collider, const Ray& ray, float max_distance) {
  Vec3 d;
  if (!collider.live() || !normalised(ray.direction, d)) return std::nullopt;
  const auto t = ray_box(collider.world_bounds(), ray.origin, d);
  if (!t || *t > max_distance) return std::nullopt;
  return RayHit{const_cast<BoxCollider*>(&collider), ray.origin + d * *t, *t};
}

std::optional<RayHit> Physics::raycast(const Ray& ray, float max_distance) const {
  Vec3 d;
  if (!normalised(ray.direction, d)) return std::nullopt;
  std::optional<RayHit> best;
  for (BoxCollider* c : colliders_) {  // ascending serials: the first of equals stays
    if (!c->live()) continue;
    const auto t = ray_box(c->world_bounds(), ray.origin, d);
    if (!t || *t > max_distance) continue;
    if (!best || *t < best->distance) best = RayHit{c, ray.origin + d * *t, *t};
  }
  return best;
}

}  // namespace eng
