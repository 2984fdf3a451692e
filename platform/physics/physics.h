// Box colliders, bodies, contacts and ray casts: a small exact layer of our own.
//
// Contacts are found in each fixed step and dispatched after it, entered before left, in a
// stable order (creation order of the colliders). A pair counts only while at least one of the
// two has a body (on its object or a parent), both colliders are enabled and both objects are
// active. A pair that stops counting for another reason than moving apart ends silently, with
// no "left" event; when it counts again while overlapping, "entered" is reported again.
// Events reach the components of each collider's object and, if different, of its body's
// object. Trigger pairs (either side a trigger) get trigger_enter / trigger_exit; solid pairs
// get collision_enter. There is no collision response: bodies pass through each other.
#pragma once

#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace eng {

class Object;

struct Aabb {
  Vec3 min, max;
  bool overlaps(const Aabb& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y &&
           min.z < o.max.z && o.min.z < max.z;
  }
};

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
};

class BoxCollider;

struct RayHit {
  BoxCollider* collider = nullptr;
  Vec3 point;
  float distance = 0;
};

class BoxCollider : public Component {
  ENG_COMPONENT(BoxCollider)
 public:
  Vec3 center;             // local units
  Vec3 size{1, 1, 1};      // local units
  bool is_trigger = false;

  // World-space box: the centre through the object's transform, the size through its scale.
  Aabb world_bounds() const;
  // Enabled and on an active object.
  bool live() const { return is_active_and_enabled(); }

  void awake() override;
  void on_destroy() override;

 private:
  friend class Physics;
  std::uint64_t serial_ = 0;
};

class Body : public Component {
  ENG_COMPONENT(Body)
 public:
  bool use_gravity = true;
  bool is_kinematic = false;  // moved by code only
  float mass = 1;
  Vec3 velocity;

  // An ordinary force, applied over the next physics step (force x step as an impulse).
  void add_force(Vec3 force) { pending_force_ += force; }

  void awake() override;
  void on_destroy() override;

 private:
  friend class Physics;
  Vec3 pending_force_;
};

class Physics {
 public:
  Vec3 gravity{0, -9.81f, 0};

  // One fixed step: moves non-kinematic bodies, finds contacts, then dispatches the events.
  void step(float dt);

  // Nearest enabled collider (triggers included) on an active object along the ray.
  std::optional<RayHit> raycast(const Ray& ray, float max_distance = std::numeric_limits<float>::infinity()) const;
  static std::optional<RayHit> raycast(const BoxCollider& collider, const Ray& ray,
                                       float max_distance = std::numeric_limits<float>::infinity());

  // The body that moves this collider: on its object or the nearest parent; null if none.
  static Body* attached_body(const BoxCollider& c);

  void add(BoxCollider& c);
  void remove(BoxCollider& c);
  void add(Body& b);
  void remove(Body& b);
  std::size_t collider_count() const { return colliders_.size(); }

 private:
  struct Pair {
    BoxCollider* a;
    BoxCollider* b;
    bool operator==(const Pair&) const = default;
  };
  struct Event {
    Ref<Component> a, b;
    bool entered;
    bool trigger;
  };

  std::vector<BoxCollider*> colliders_;  // creation order
  std::vector<Body*> bodies_;
  std::vector<Pair> touching_;           // pairs overlapping at the last step
  std::vector<Pair> scratch_;
  std::vector<Event> events_;
  std::vector<Aabb> bounds_;
  std::uint64_t next_serial_ = 1;
};

}  // namespace eng
