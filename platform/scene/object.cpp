/*
 * Keeps an object's place in the tree, its activity and its cached transform consistent with each
 * other and with the World that lists it. Setters only mark caches stale; the next read recomputes
 * them, pulling the parent chain up to date first. Changes of flag or parent compare the old and
 * new effective activity and hand the subtree to World only when they differ. Parents, or World
 * for roots, own their children through shared pointers, while a child points back with a raw one.
 */
#include "platform/scene/object.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace eng {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() = default;

// Leaves World's index under the old name and rejoins under the new one, so each call sees the
// name it concerns.
void Object::set_name(std::string name) {
  world_->index_remove(*this);
  name_ = std::move(name);
  world_->index_add(*this);
}

void Object::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  const bool parent_active = parent_ ? parent_->active_in_hierarchy_ : true;
  const bool now = active && parent_active;
  // Turning on an object under an inactive parent only records the flag: the effective state stays
  // false, so nothing is brought up yet.
  if (now != active_in_hierarchy_ && !destroy_pending_) world_->activate_subtree(*this, now);
}

Object* Object::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

Object* Object::find_child(std::string_view name) const {
  for (const auto& c : children_)
    if (c->name_ == name && !c->destroy_pending_) return c.get();
  return nullptr;
}

// Linear in the number of siblings. Those marked for destruction still count while they are in the
// list.
int Object::sibling_index() const {
  const auto& list = parent_ ? parent_->children_ : world_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

bool Object::is_descendant_of(const Object& other) const {
  for (const Object* o = this; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

void Object::set_parent(Object* parent, bool keep_world) {
  if (parent == parent_) return;
  if (parent && parent->is_descendant_of(*this)) return;  // would make a cycle
  // World values are read before the move, because afterwards they would be derived from the new
  // parent.
  const Vec3 wpos = position();
  const Quat wrot = rotation();
  const Vec3 wscale = lossy_scale();

  // Keeps the object alive while it is between the old owner's list and the new one.
  std::shared_ptr<Object> self = shared_from_this();
  world_->detach_from_parent(*this);
  parent_ = parent;
  invalidate_world();
  if (parent)
    parent->children_.push_back(self);
  else
    world_->roots_.push_back(self);

  if (keep_world) {
    set_position(wpos);
    set_rotation(wrot);
    const Vec3 ps = parent ? parent->lossy_scale() : Vec3::one();
    // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's scale is 0,
    // the world value is stored as it is.
    auto safe_div = [](float a, float b) { return b != 0 ? a / b : a; };
    set_local_scale({safe_div(wscale.x, ps.x), safe_div(wscale.y, ps.y), safe_div(wscale.z, ps.z)});
  }
  invalidate_world();

  // Moving between active and inactive parents can change the effective state even though the
  // object's own flag does not.
  const bool now = active_self_ && (parent ? parent->active_in_hierarchy_ : true);
  if (now != active_in_hierarchy_ && !destroy_pending_) world_->activate_subtree(*this, now);
}

Quat Object::local_rotation() const {
  if (cache_.local_stale) refresh_local();
  return cache_.local_rot;
}

Mat4 Object::local_matrix() const {
  if (cache_.local_stale) refresh_local();
  Mat4 m = cache_.local;
  // The cached matrix leaves position out, so a move does not force rotation and scale to be
  // derived again.
  m.t = local_pos_;
  return m;
}

// Most objects turn about z alone or not at all, and skip the general Euler product.
void Object::refresh_local() const {
  cache_.local_rot = Quat::euler(local_euler_);
  cache_.local_turned = local_euler_ != Vec3{};
  if (!cache_.local_turned) {
    cache_.local = Mat4{};
    cache_.local.m[0][0] = local_scale_.x;
    cache_.local.m[1][1] = local_scale_.y;
    cache_.local.m[2][2] = local_scale_.z;
  } else {
    cache_.local = Mat4::trs({}, cache_.local_rot, local_scale_);
  }
  cache_.local_stale = false;
}

void Object::invalidate_world() {
  if (cache_.world_stale) return;
  cache_.world_stale = true;
  for (const auto& c : children_) c->invalidate_world();
}

void Object::refresh() const {
  // Must come first: this call also brings local_rot and local_turned up to date, and both are
  // read below.
  const Mat4 local = local_matrix();
  if (parent_) {
    // Refreshing the parent first, up to the root, means a fresh object has no stale ancestor.
    // invalidate_world relies on that when it stops early.
    const TransformCache& p = parent_->refreshed();
    if (cache_.local_turned) {
      cache_.world = p.world * local;
      cache_.world_rot = p.world_rot * cache_.local_rot;
    } else {
      // No turn: the parent's axes scaled, as the full product gives them.
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) cache_.world.m[r][c] = p.world.m[r][c] * local.m[c][c];
      cache_.world.t = p.world.point(local_pos_);
      cache_.world_rot = p.world_rot;
    }
    cache_.world_scale = scale(p.world_scale, local_scale_);
  } else {
    cache_.world = local;
    cache_.world_rot = cache_.local_rot;
    cache_.world_scale = local_scale_;
  }
  // Counts recomputations, not differences: setting the same position twice, with a read after
  // each, raises it twice.
  ++cache_.version;
  cache_.world_stale = false;
}

// Takes the point into the parent's space. Under a parent with a zero scale, the inverse only
// subtracts the parent's position.
void Object::set_position(Vec3 world_pos) {
  set_local_position(parent_ ? parent_->world_matrix().inverse().point(world_pos) : world_pos);
}

// Stored as Euler degrees in [0, 360), so a turn of -90 about z reads back as 270.
void Object::set_rotation(Quat world_rot) {
  const Quat parent_rot = parent_ ? parent_->rotation() : Quat{};
  set_local_euler((parent_rot.inverse() * world_rot).to_euler());
}

// The owner and the list entry are set before registration, since registering may run awake, which
// can then look up the object and its components.
void Object::attach(std::shared_ptr<Component> c) {
  c->object_ = this;
  components_.push_back(c);
  world_->register_component(c);
}

bool Object::send_message(std::string_view op, std::optional<int> arg) {
  bool taken = false;
  // Index loop: a receiver may add components to this object.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    std::shared_ptr<Component> c = components_[i];
    if (c->destroy_pending_) continue;
    // Does not stop at the first taker; each live component is offered the message.
    if (c->receive(op, arg)) taken = true;
  }
  if (!taken) world_->log().warn_once("message: " + std::string(op) + " has no receiver (" + name_ + ")");
  return taken;
}

std::string Object::path() const {
  if (!parent_) return name_;
  return parent_->path() + "/" + name_;
}

}  // namespace eng
