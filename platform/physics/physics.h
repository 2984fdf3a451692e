// Box colliders, bodies, contacts and ray casts: a small exact layer of our own.
//
// Contacts are found in each fixed step and dispatched after it, entered before left, in a
// stable order (registration order of the colliders). A pair counts only while at least one of
// the two has a body (on its object or a parent), both colliders are enabled and both objects
// are active; two colliders moved by the same body never touch each other. A pair that stops
// counting for another reason than moving apart ends silently, with no "left" event; when it
// counts again while overlapping, "entered" is reported again.
// Events reach the live components of each collider's object and, if different, of its body's
// object. Trigger pairs (either side a trigger) get trigger_enter / trigger_exit; solid pairs
// get collision_enter. There is no collision response: bodies pass through each other.
// Callbacks may destroy, deactivate, re-parent or add anything: each event re-checks that its
// pair still counts before it is delivered.
#pragma once

#include <cstdint>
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
  // Strict: boxes that only share a face do not overlap.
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

  // World-space box: the centre through the object's world matrix, the size through its
  // scale; a rotated box gives the axis-aligned box around it. Cached until a transform up
  // the parent chain, the centre or the size changes.
  Aabb world_bounds() const;
  // Enabled and on an active object.
  bool live() const { return is_active_and_enabled(); }

  void awake() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend class Physics;
  // The box and what it was computed from: the object's world transform version, the centre
  // and the size; and the object of the body that moves it, for one set of bodies and one
  // version of the transform (a re-parenting changes the version). A copy starts empty.
  struct BoundsCache {
    std::uint32_t version = 0;
    Vec3 center, size;
    Aabb bounds;
    bool valid = false;
    const Object* body = nullptr;
    std::uint64_t body_set = 0;
    std::uint32_t body_version = 0;
    bool body_valid = false;
    BoundsCache() = default;
    BoundsCache(const BoundsCache&) {}
    BoundsCache& operator=(const BoundsCache&) {
      valid = body_valid = false;
      return *this;
    }
  };
  mutable BoundsCache cache_;
  std::uint64_t serial_ = 0;  // registration order
  std::uint64_t stamp_ = 0;   // the step in which it was last found live
  std::uint32_t entry_ = 0;   // its slot in that step's entries
};

class Body : public Component {
  ENG_COMPONENT(Body)
 public:
  bool use_gravity = true;
  bool is_kinematic = false;  // moved by code only
  float mass = 1;
  Vec3 velocity;

  // An ordinary force, applied over the next physics step: force x step / mass is added to
  // the velocity. Ignored by kinematic bodies and by bodies with no positive mass.
  void add_force(Vec3 force) { pending_force_ += force; }

  void awake() override;
  void on_disable() override;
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

  // Nearest live collider (triggers included) along the ray; a ray that starts inside a box
  // hits it at distance 0. Equal distances go to the earlier registered collider.
  std::optional<RayHit> raycast(const Ray& ray, float max_distance = std::numeric_limits<float>::infinity()) const;
  // The same test against one collider only; a collider that is not live is never hit.
  static std::optional<RayHit> raycast(const BoxCollider& collider, const Ray& ray,
                                       float max_distance = std::numeric_limits<float>::infinity());

  // The live body that moves this collider: on its object or the nearest parent; null if none.
  static Body* attached_body(const BoxCollider& c);

  // Called by the components' own hooks.
  void add(BoxCollider& c);
  void remove(BoxCollider& c);
  void add(Body& b);
  void remove(Body& b);
  // Ends the contacts of a collider that stopped being live, or of pairs a removed body no
  // longer carries, silently.
  void forget(const BoxCollider& c);
  void revalidate();
  std::size_t collider_count() const { return colliders_.size(); }
  std::size_t contact_count() const { return touching_.size(); }

 private:
  struct Entry {
    BoxCollider* collider;
    Aabb box;
    const Object* body;  // the object of the attached body, null if none
    std::uint64_t serial;
    bool trigger;
  };
  struct Pair {
    BoxCollider* a;  // the earlier registered of the two
    BoxCollider* b;
    std::uint64_t sa, sb;
    bool trigger;
  };
  struct Event {
    Ref<BoxCollider> a, b;
    bool entered;
    bool trigger;
  };

  void integrate(float dt);
  void collect();
  void find_pairs();
  void diff();
  void dispatch();
  void forget_pair(std::uint64_t sa, std::uint64_t sb);
  const Object* body_object_of(const BoxCollider& c) const;  // cached
  const Object* find_body_object(const BoxCollider& c) const;
  static bool counts(const BoxCollider& a, const BoxCollider& b);

  std::vector<BoxCollider*> colliders_;  // registration order, so ascending serials
  std::vector<Body*> bodies_;
  std::vector<const Object*> body_objects_;  // objects with a live body this step, sorted
  std::vector<const Object*> last_body_objects_;
  std::uint64_t body_set_ = 1;  // changes when the set of body objects changes
  std::vector<Entry> entries_;               // live colliders this step
  std::vector<std::uint32_t> order_;         // entries by box.min.x, kept between steps
  std::vector<Pair> touching_;               // pairs in contact after the last step, by serials
  std::vector<Pair> scratch_;
  std::vector<Event> events_;
  std::uint64_t next_serial_ = 1;
  std::uint64_t step_no_ = 0;
};

}  // namespace eng
