// Scene objects: name, tag, layer, activity, parent and ordered children, a transform and
// components. Objects are created and destroyed only through World.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace eng {

class World;

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object(World& world, std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  World& world() const { return *world_; }
  Ref<Object> ref() { return Ref<Object>(shared_from_this()); }

  const std::string& name() const { return name_; }
  void set_name(std::string name);
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  // Activity: the object's own flag, and whether it and all its parents are active.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);
  bool destroyed() const { return destroy_pending_; }

  // Hierarchy.
  Object* parent() const { return parent_; }
  std::size_t child_count() const { return children_.size(); }
  Object* child(std::size_t index) const;  // null when out of range
  Object* find_child(std::string_view name) const;  // direct children, active or not
  int sibling_index() const;
  bool is_descendant_of(const Object& other) const;  // true for other itself too
  // Null parent makes it a root. Keeps the world position, rotation and scale unless told not to.
  void set_parent(Object* parent, bool keep_world = true);
  // Objects that survive World::load_scene (only roots can survive).
  void dont_destroy_on_load() { survives_load_ = true; }
  bool survives_load() const { return survives_load_; }

  // Transform. Rotations are Euler degrees (see math.h). World values are cached per object
  // and recomputed on the first read after a change of this object's or a parent's transform.
  Vec3 local_position() const { return local_pos_; }
  void set_local_position(Vec3 p) {
    local_pos_ = p;
    invalidate_world();
  }
  Vec3 local_euler() const { return local_euler_; }
  void set_local_euler(Vec3 e) {
    local_euler_ = e;
    invalidate_local();
  }
  Quat local_rotation() const;
  void set_local_rotation(Quat q) { set_local_euler(q.to_euler()); }
  Vec3 local_scale() const { return local_scale_; }
  void set_local_scale(Vec3 s) {
    local_scale_ = s;
    invalidate_local();
  }

  Mat4 local_matrix() const;
  Mat4 world_matrix() const { return refreshed().world; }
  Vec3 position() const { return refreshed().world.t; }
  void set_position(Vec3 world_pos);
  Quat rotation() const { return refreshed().world_rot; }
  void set_rotation(Quat world_rot);
  Vec3 euler() const { return rotation().to_euler(); }
  void set_euler(Vec3 e) { set_rotation(Quat::euler(e)); }
  Vec3 lossy_scale() const { return refreshed().world_scale; }  // product of the scales up the chain
  // Changes whenever the cached world transform is recomputed; lets others cache what they
  // derive from it.
  std::uint32_t world_version() const { return refreshed().version; }

  // Components. Adding on an active object runs awake/on_enable at once (except during a
  // scene build); see add_with for the whole bring-up. Queries skip components that are
  // marked for destruction.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    c->phases_ = Component::phases_of<T>();
    T& out = *c;
    attach(std::move(c));
    return out;
  }
  // Component bring-up: adds a T whose settings `setup` makes before any of its hooks run, then
  // brings it up as the object's state asks: awake and on_enable now on an active object, at the
  // end of an open scene build, or when the object first becomes active; start and the first
  // update in the next update phase. On an object marked for destruction nothing runs.
  template <class T, class Setup>
  T& add_with(Setup&& setup) {
    auto c = std::make_shared<T>();
    c->phases_ = Component::phases_of<T>();
    c->object_ = this;
    std::forward<Setup>(setup)(*c);
    T& out = *c;
    attach(std::move(c));
    return out;
  }
  // The live T of this object, or a new one brought up as add_with does.
  template <class T, class Setup>
  T& get_or_add(Setup&& setup) {
    if (T* t = get<T>()) return *t;
    return add_with<T>(std::forward<Setup>(setup));
  }
  template <class T>
  T& get_or_add() {
    return get_or_add<T>([](T&) {});
  }
  template <class T>
  T* get() const {
    for (const auto& c : components_)
      if (!c->destroy_pending_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  Ref<T> get_ref() const {
    for (const auto& c : components_)
      if (!c->destroy_pending_)
        if (auto t = std::dynamic_pointer_cast<T>(c)) return Ref<T>(t);
    return {};
  }
  // Depth-first, this object first, children in index order. Skips inactive objects (and what
  // is under them) unless asked.
  template <class T>
  void get_in_children(std::vector<T*>& out, bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (const auto& c : components_)
      if (!c->destroy_pending_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& ch : children_)
      if (!ch->destroy_pending_) ch->get_in_children(out, include_inactive);
  }
  template <class T>
  std::vector<T*> get_all_in_children(bool include_inactive = false) const {
    std::vector<T*> out;
    get_in_children(out, include_inactive);
    return out;
  }
  template <class T>
  T* get_in_children_first(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (const auto& ch : children_)
      if (!ch->destroy_pending_)
        if (T* t = ch->template get_in_children_first<T>(include_inactive)) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  const std::vector<std::shared_ptr<Object>>& children() const { return children_; }

  // Sends an operation by name to every component of this object that accepts it.
  // A name nobody accepts is logged, once per name and object. Returns whether anyone accepted.
  bool send_message(std::string_view op, std::optional<int> arg = std::nullopt);

  // Full path from the root, names joined with "/".
  std::string path() const;

  // Creation order (later objects have larger numbers); ties in draw order go by it.
  std::uint64_t serial() const { return serial_; }

 private:
  friend class World;
  void attach(std::shared_ptr<Component> c);

  // What the transform derives, and whether it is stale. A stale object has only stale
  // descendants, so invalidation stops at the first one already stale.
  struct TransformCache {
    Mat4 local;  // rotation and scale of the local transform; its translation is unused
    Quat local_rot;
    Mat4 world;
    Quat world_rot;
    Vec3 world_scale{1, 1, 1};
    std::uint32_t version = 0;
    bool local_turned = false;  // any local rotation at all
    bool local_stale = true;
    bool world_stale = true;
  };
  void invalidate_world();
  void invalidate_local() {
    cache_.local_stale = true;
    invalidate_world();
  }
  const TransformCache& refreshed() const {
    if (cache_.world_stale) refresh();
    return cache_;
  }
  void refresh() const;
  void refresh_local() const;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  bool destroy_pending_ = false;
  bool survives_load_ = false;
  Object* parent_ = nullptr;
  std::vector<std::shared_ptr<Object>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  Vec3 local_pos_;
  Vec3 local_euler_;
  Vec3 local_scale_ = Vec3::one();
  mutable TransformCache cache_;
  std::uint64_t serial_ = 0;  // creation order
};

}  // namespace eng
