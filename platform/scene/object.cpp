#include "platform/scene/object.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace eng {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() = default;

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
  const Vec3 wpos = position();
  const Quat wrot = rotation();
  const Vec3 wscale = lossy_scale();

  std::shared_ptr<Object> self = shared_from_this();
  world_->detach_from_parent(*this);
  parent_ = parent;
  if (parent)
    parent->children_.push_back(self);
  else
    world_->roots_.push_back(self);

  if (keep_world) {
    set_position(wpos);
    set_rotation(wrot);
    const Vec3 ps = parent ? parent->lossy_scale() : Vec3::one();
    auto safe_div = [](float a, float b) { return b != 0 ? a / b : a; };
    local_scale_ = {safe_div(wscale.x, ps.x), safe_div(wscale.y, ps.y), safe_div(wscale.z, ps.z)};
  }

  const bool now = active_self_ && (parent ? parent->active_in_hierarchy_ : true);
  if (now != active_in_hierarchy_ && !destroy_pending_) world_->activate_subtree(*this, now);
}

Mat4 Object::local_matrix() const { return Mat4::trs(local_pos_, Quat::euler(local_euler_), local_scale_); }

Mat4 Object::world_matrix() const {
  Mat4 m = local_matrix();
  for (const Object* p = parent_; p; p = p->parent_) m = p->local_matrix() * m;
  return m;
}

Vec3 Object::position() const { return parent_ ? parent_->world_matrix().point(local_pos_) : local_pos_; }

void Object::set_position(Vec3 world_pos) {
  local_pos_ = parent_ ? parent_->world_matrix().inverse().point(world_pos) : world_pos;
}

Quat Object::rotation() const {
  Quat q = Quat::euler(local_euler_);
  for (const Object* p = parent_; p; p = p->parent_) q = Quat::euler(p->local_euler_) * q;
  return q;
}

void Object::set_rotation(Quat world_rot) {
  const Quat parent_rot = parent_ ? parent_->rotation() : Quat{};
  local_euler_ = (parent_rot.inverse() * world_rot).to_euler();
}

Vec3 Object::lossy_scale() const {
  Vec3 s = local_scale_;
  for (const Object* p = parent_; p; p = p->parent_) s = scale(s, p->local_scale_);
  return s;
}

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
    if (c->receive(op, arg)) taken = true;
  }
  if (!taken) world_->log().warn("SendMessage " + std::string(op) + " has no receiver! (" + name_ + ")");
  return taken;
}

std::string Object::path() const {
  if (!parent_) return name_;
  return parent_->path() + "/" + name_;
}

}  // namespace eng
