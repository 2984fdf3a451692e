/*
 * Keeps the scene graph in order: creates, copies, indexes, wakes, switches and destroys objects
 * and components, and owns the services they use. Shared pointers in roots_ and in the parents'
 * child lists own the objects, while by_name_, registry_ and cameras_ hold plain pointers that
 * must be taken out before their targets die. Waking hooks wait while a build is open, and
 * end_build then runs them. destroy() only marks and queues, and flush_destroys does the work
 * later. Since hooks can call back in here and change the lists, loops run over copies or by
 * index, and flags are tested again after awake().
 */
#include "platform/scene/world.h"

#include <algorithm>

#include "platform/ads/scripted_source.h"
#include "platform/audio/audio.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/input/pick.h"
#include "platform/log/log.h"
#include "platform/net/http.h"
#include "platform/physics/physics.h"
#include "platform/render/ui.h"
#include "platform/scene/screens.h"
#include "platform/store/store.h"
#include "platform/time/clock.h"
#include "platform/time/pause.h"
#include "platform/time/scheduler.h"
#include "platform/tween/tween.h"

namespace eng {

// Members are built in the order the class declares them, so the log and clock must stay declared
// before the scheduler, and the clock and audio before the pause arbiter. The ad network takes the
// world itself, so it is made in the body, once the services exist.
World::World()
    : log_(std::make_unique<Log>()),
      clock_(std::make_unique<Clock>()),
      scheduler_(std::make_unique<Scheduler>(*clock_, *log_)),
      tweens_(std::make_unique<TweenManager>()),
      physics_(std::make_unique<Physics>()),
      input_(std::make_unique<Input>()),
      audio_(std::make_unique<Audio>()),
      pause_(std::make_unique<PauseArbiter>(*clock_, *audio_)),
      store_(std::make_unique<MemoryStore>()),
      screens_(std::make_unique<Screens>(*log_)),
      http_(std::make_unique<net::Http>()) {
  auto none = std::make_unique<ads::ScriptedSource>(*this);
  none->set_start(0, /*never=*/true);
  ads_ = std::make_unique<ads::DrawnAdNetwork>(*this, std::move(none));
}

World::~World() {
  // Tear the scene down before the services it uses; no hooks run.
  ++build_depth_;
  // These lists hold plain pointers or phase entries, so they are emptied while the components
  // they refer to still exist.
  cameras_.clear();
  registry_.clear();
  starting_.clear();
  updating_.clear();
  pressed_.reset();
  // Moving the roots to a local leaves roots_ empty while the objects die, so a destructor that
  // looks at the world never walks a half-destroyed list.
  std::vector<std::shared_ptr<Object>> roots = std::move(roots_);
  roots.clear();
}

void World::set_screen_size(int w, int h) {
  screen_w_ = w;
  screen_h_ = h;
  input_->set_view_size(w, h);
}

void World::set_store(std::unique_ptr<Store> store) { store_ = std::move(store); }
void World::set_ads(std::unique_ptr<ads::AdNetwork> network) {
  // A null network is ignored, so that ads() still has one to dereference.
  if (network) ads_ = std::move(network);
}

// ---- objects ------------------------------------------------------------------------------

Object& World::create(std::string name, Object* parent) {
  auto obj = std::make_shared<Object>(*this, std::move(name));
  // Serials only grow, so a lower one means an older object; find_with_tag and main_camera use
  // this to choose between several matches.
  obj->serial_ = next_serial_++;
  obj->parent_ = parent;
  obj->active_in_hierarchy_ = parent ? parent->active_in_hierarchy_ : true;
  if (parent)
    parent->children_.push_back(obj);
  else
    roots_.push_back(obj);
  index_add(*obj);
  return *obj;
}

// Copies depth first through create(), so each copy gets its own serial and index entry.
// instantiate keeps the build depth raised around the call, so no component wakes while the tree
// is still half copied.
std::shared_ptr<Object> World::clone_tree(const Object& original, Object* parent) {
  Object& copy = create(original.name_, parent);
  copy.tag_ = original.tag_;
  copy.layer_ = original.layer_;
  copy.local_pos_ = original.local_pos_;
  copy.local_euler_ = original.local_euler_;
  copy.local_scale_ = original.local_scale_;
  copy.active_self_ = original.active_self_;
  // Replaces the flag create() set before active_self_ was copied: an inactive template under an
  // active parent goes from true to false here. It must be settled before the children are cloned,
  // since they derive theirs from it.
  copy.active_in_hierarchy_ = copy.active_self_ && (parent ? parent->active_in_hierarchy_ : true);
  for (const auto& c : original.components_) {
    if (c->destroy_pending_) continue;
    if (auto cc = c->clone()) copy.attach(std::move(cc));
  }
  for (const auto& ch : original.children_)
    if (!ch->destroy_pending_) clone_tree(*ch, &copy);
  return copy.shared_from_this();
}

Object& World::instantiate(const Object& original, Object* parent) {
  ++build_depth_;
  std::shared_ptr<Object> copy = clone_tree(original, parent);
  --build_depth_;
  copy->set_name(original.name_ + "(Clone)");
  // Inside an outer build the copy stays asleep, and the outermost end_build wakes it with the
  // rest.
  if (!building()) wake(*copy);
  return *copy;
}

void World::index_add(Object& obj) { by_name_[obj.name_].push_back(&obj); }

// Looks the object up under its current name, so it must run before the name changes. A name with
// no objects left is dropped from the map.
void World::index_remove(Object& obj) {
  auto it = by_name_.find(obj.name_);
  if (it == by_name_.end()) return;
  std::erase(it->second, &obj);
  if (it->second.empty()) by_name_.erase(it);
}

Object* World::find(std::string_view name) const {
  auto it = by_name_.find(name);
  if (it == by_name_.end()) return nullptr;
  for (Object* o : it->second)
    if (o->active_in_hierarchy_ && !o->destroy_pending_) return o;
  return nullptr;
}

Object* World::find_any(std::string_view name) const {
  auto it = by_name_.find(name);
  if (it == by_name_.end()) return nullptr;
  for (Object* o : it->second)
    if (!o->destroy_pending_) return o;
  return nullptr;
}

Object* World::find_with_tag(std::string_view tag) const {
  // The map has no useful order, so the lowest serial decides: of two matches with serials 7 and
  // 3, the one with 3 is returned whichever is met first.
  Object* best = nullptr;
  for (const auto& [name, list] : by_name_)
    for (Object* o : list)
      if (o->tag_ == tag && o->active_in_hierarchy_ && !o->destroy_pending_ &&
          (!best || o->serial_ < best->serial_))
        best = o;
  return best;
}

std::size_t World::send_to_class(std::string_view type_name, std::string_view op, std::optional<int> arg) {
  // Targets are collected before any of them is called, because receive() may add components and
  // so reallocate registry_. The shared pointers keep them alive, and one that an earlier target
  // marked for destruction is skipped below.
  std::vector<std::shared_ptr<Component>> targets;
  for (Component* c : registry_)
    if (c && c->type_name() == type_name && c->is_active_and_enabled()) targets.push_back(c->shared_from_this());
  std::size_t taken = 0;
  for (auto& c : targets)
    if (!c->destroy_pending_ && c->receive(op, arg)) ++taken;
  return taken;
}

// ---- lifecycle ----------------------------------------------------------------------------

void World::set_live(Component& c, bool live) {
  c.live_ = live;
  if (!live) {
    starting_.remove(c);
    updating_.remove(c);
  } else if (!c.started_) {
    if (c.phases_ != 0) starting_.insert(c);
  } else if (c.phases_ & Component::kUpdatePhase) {
    updating_.insert(c);
  }
}

void World::register_component(const std::shared_ptr<Component>& c) {
  c->creation_order_ = next_component_order_++;
  // Remembering the slot lets run_destroy blank it without a search.
  c->registry_index_ = registry_.size();
  registry_.push_back(c.get());
  if (c->object_->destroy_pending_) c->destroy_pending_ = true;  // goes with its object, unwoken
  if (building() || !c->object_->active_in_hierarchy_ || c->destroy_pending_) return;
  // Set before the call, so that a hook leading back into wake() cannot run awake() twice.
  c->awoken_ = true;
  c->awake();
  // awake() may have disabled the component, deactivated its object, made it live already or
  // destroyed it, so every condition is read afresh.
  if (c->enabled_ && c->object_->active_in_hierarchy_ && !c->live_ && !c->destroy_pending_) {
    set_live(*c, true);
    c->on_enable();
  }
}

void World::component_became_enabled(Component& c) {
  // A component not yet awoken is left alone here; wake() or activate_subtree runs awake() first
  // and then enables it.
  if (building() || !c.awoken_ || !c.object_->active_in_hierarchy_ || c.live_) return;
  set_live(c, true);
  c.on_enable();
}

void World::component_became_disabled(Component& c) {
  // live_ is set before on_enable and cleared before on_disable, which keeps the two hooks paired.
  if (!c.live_) return;
  set_live(c, false);
  c.on_disable();
}

void World::wake(Object& root) {
  // Pre-order; each component gets awake then on_enable, as a scene load does.
  std::shared_ptr<Object> keep = root.shared_from_this();
  if (!root.active_in_hierarchy_ || root.destroy_pending_) return;
  // The size is read again on each turn and the component is held by a shared pointer, because a
  // hook may add to or erase from this list. Components already awoken and live are passed over,
  // so waking the same tree twice repeats no hook.
  for (std::size_t i = 0; i < root.components_.size(); ++i) {
    std::shared_ptr<Component> c = root.components_[i];
    if (c->destroy_pending_ || !root.active_in_hierarchy_) continue;
    if (!c->awoken_) {
      c->awoken_ = true;
      c->awake();
    }
    if (c->enabled_ && root.active_in_hierarchy_ && !c->live_ && !c->destroy_pending_) {
      set_live(*c, true);
      c->on_enable();
    }
  }
  for (std::size_t i = 0; i < root.children_.size(); ++i) {
    std::shared_ptr<Object> ch = root.children_[i];
    wake(*ch);
  }
}

void World::activate_subtree(Object& obj, bool active) {
  // Flags first, for the whole subtree, then the hooks: a hook sees the final state.
  std::vector<std::shared_ptr<Object>> changed;
  auto mark = [&](auto&& self, Object& o, bool parent_active) -> void {
    const bool now = o.active_self_ && parent_active;
    // Stops where the effective state does not change: when a parent is switched on, a child with
    // active_self_ false stays off, and nothing below it is visited.
    if (now == o.active_in_hierarchy_) return;
    o.active_in_hierarchy_ = now;
    changed.push_back(o.shared_from_this());
    for (const auto& ch : o.children_) self(self, *ch, now);
  };
  mark(mark, obj, obj.parent_ ? obj.parent_->active_in_hierarchy_ : true);
  // During a build only the flags change; end_build wakes whatever is active by then.
  if (building()) return;

  if (active) {
    for (auto& o : changed) {
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        std::shared_ptr<Component> c = o->components_[i];
        if (c->destroy_pending_ || !o->active_in_hierarchy_) continue;
        if (!c->awoken_) {
          c->awoken_ = true;
          c->awake();
        }
        if (c->enabled_ && o->active_in_hierarchy_ && !c->live_ && !c->destroy_pending_) {
          set_live(*c, true);
          c->on_enable();
        }
      }
    }
  } else {
    for (auto& o : changed) {
      for (std::size_t i = 0; i < o->components_.size(); ++i) {
        std::shared_ptr<Component> c = o->components_[i];
        if (c->live_) {
          set_live(*c, false);
          c->on_disable();
        }
        // Runs for components that were not live too, since a disabled one may still have calls
        // waiting. component_became_disabled does not do this.
        scheduler_->stop_all(*c);
      }
    }
  }
}

void World::begin_build() { ++build_depth_; }

void World::end_build() {
  if (build_depth_ == 0) return;
  // Builds nest, and only the outermost end wakes anything. An end without a begin was already
  // ignored above.
  if (--build_depth_ > 0) return;
  std::vector<std::shared_ptr<Object>> roots = roots_;
  for (auto& r : roots) wake(*r);
}

void World::load_scene(const std::function<void(World&)>& build) {
  // A copy, because destroy_immediate takes each object out of roots_. The old roots leave the
  // name index before the build starts, so lookups during it do not find them.
  std::vector<std::shared_ptr<Object>> roots = roots_;
  for (auto& r : roots)
    if (!r->survives_load_) destroy_immediate(*r);
  begin_build();
  build(*this);
  end_build();
}

// ---- destruction --------------------------------------------------------------------------


void World::destroy(Object& obj) {
  if (obj.destroy_pending_) return;
  auto mark = [](auto&& self, Object& o) -> void {
    o.destroy_pending_ = true;
    for (const auto& c : o.components_) c->destroy_pending_ = true;
    for (const auto& ch : o.children_) self(self, *ch);
  };
  // The whole subtree is marked now, which hides it from the finders at once, but only its top is
  // queued; run_destroy goes down to the children itself.
  mark(mark, obj);
  destroy_objects_.push_back(obj.ref());
}

void World::destroy(Component& c) {
  if (c.destroy_pending_) return;
  c.destroy_pending_ = true;
  destroy_components_.push_back(c.ref<Component>());
}

void World::run_destroy(Component& c) {
  std::shared_ptr<Component> keep = c.shared_from_this();
  c.destroy_pending_ = true;
  // An object or component can be reached more than once, for instance queued itself and also
  // lying under a destroyed parent; this flag makes the hooks run a single time.
  if (c.destroyed_done_) return;
  c.destroyed_done_ = true;
  if (c.live_) {
    set_live(c, false);
    c.on_disable();
  }
  if (c.awoken_) c.on_destroy();
  scheduler_->stop_all(c);
  if (c.registry_index_ < registry_.size() && registry_[c.registry_index_] == &c) {
    // The slot is blanked rather than erased, so the indices the other components hold stay right
    // until flush_destroys closes the gaps.
    registry_[c.registry_index_] = nullptr;
    ++registry_holes_;
  }
}

void World::run_destroy(Object& obj) {
  std::shared_ptr<Object> keep = obj.shared_from_this();
  obj.destroy_pending_ = true;
  // Children go before the object's own components, last to first, since each one erases itself
  // from children_ as it finishes; three children are taken as 2, 1, 0.
  for (std::size_t i = obj.children_.size(); i-- > 0;) {
    std::shared_ptr<Object> ch = obj.children_[i];
    run_destroy(*ch);
  }
  for (std::size_t i = 0; i < obj.components_.size(); ++i) {
    std::shared_ptr<Component> c = obj.components_[i];
    run_destroy(*c);
  }
  // Done after the hooks, so that tweens they started on this object end as well. Detaching comes
  // last, which leaves the parent reachable from the hooks.
  tweens_->kill(obj);
  tweens_->cancel_ping_pong(obj);
  index_remove(obj);
  detach_from_parent(obj);
}

void World::destroy_immediate(Object& obj) {
  std::shared_ptr<Object> keep = obj.shared_from_this();
  auto mark = [](auto&& self, Object& o) -> void {
    o.destroy_pending_ = true;
    for (const auto& c : o.components_) c->destroy_pending_ = true;
    for (const auto& ch : o.children_) self(self, *ch);
  };
  mark(mark, obj);
  run_destroy(obj);
}

void World::destroy_immediate(Component& c) {
  std::shared_ptr<Component> keep = c.shared_from_this();
  run_destroy(c);
  // The erase may drop the list's owning pointer, and keep holds the component until this returns.
  std::erase_if(c.object_->components_, [&](const auto& p) { return p.get() == &c; });
}

void World::detach_from_parent(Object& obj) {
  auto& list = obj.parent_ ? obj.parent_->children_ : roots_;
  // This can release the last owner in the graph; run_destroy holds its own pointer, so obj is
  // still valid for the lines below.
  std::erase_if(list, [&](const auto& p) { return p.get() == &obj; });
  obj.parent_ = nullptr;
  obj.invalidate_world();
}

void World::flush_destroys() {
  // Destroy hooks may destroy more; keep flushing until nothing is left.
  while (!destroy_components_.empty() || !destroy_objects_.empty()) {
    // The queue is moved out first, so destroys requested by hooks land in an empty list and are
    // taken on the next round.
    std::vector<Ref<Component>> comps = std::move(destroy_components_);
    destroy_components_.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) {
        std::shared_ptr<Component> keep = c->shared_from_this();
        run_destroy(*c);
        std::erase_if(c->object_->components_, [&](const auto& p) { return p.get() == c; });
      }
    std::vector<Ref<Object>> objs = std::move(destroy_objects_);
    destroy_objects_.clear();
    for (auto& r : objs)
      if (Object* o = r.get()) run_destroy(*o);
  }
  if (registry_holes_ > 0) {
    // Closes the gaps and renumbers: slots A, null, C become A, C, and the index kept by C goes
    // from 2 to 1.
    std::erase(registry_, nullptr);
    for (std::size_t i = 0; i < registry_.size(); ++i) registry_[i]->registry_index_ = i;
    registry_holes_ = 0;
  }
}

// ---- cameras ------------------------------------------------------------------------------

void World::register_camera(Camera* c) {
  // A camera registered twice is kept once. The pointer is not owned, so it must be unregistered
  // before the camera dies.
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}

void World::unregister_camera(Camera* c) { std::erase(cameras_, c); }

Camera* World::main_camera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_)
    if (c->is_active_and_enabled() && c->object().tag() == "MainCamera" &&
        (!best || c->object().serial_ < best->object().serial_))
      best = c;
  return best;
}

int World::random_int(int lo, int hi_exclusive) {
  if (hi_exclusive <= lo) return lo;
  // The distribution includes both its ends, hence the minus one: random_int(0, 3) gives 0, 1 or
  // 2. An empty range returned lo above without drawing, so the generator does not advance.
  return std::uniform_int_distribution<int>(lo, hi_exclusive - 1)(rng_);
}

float World::random_real(float lo, float hi) {
  if (hi <= lo) return lo;
  // Map [0, 1] inclusive onto the range so that both ends can come up.
  const std::uint32_t r = rng_();
  // The division is done in double, which holds every 32-bit value exactly. With lo 2 and hi 4, a
  // draw of 0 gives 2 and the largest draw gives 4.
  return lo + (hi - lo) * static_cast<float>(static_cast<double>(r) / 4294967295.0);
}

}  // namespace eng
