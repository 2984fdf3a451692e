// Components: behaviour attached to a scene object and called by the engine.
//
// Lifecycle, in the order the hooks run (the engine drives them; never call them yourself):
//   awake       once, when the component is added to an object that is active in the scene,
//               or else when its object first becomes active. During a scene build, once the
//               build ends, in hierarchy order.
//   on_enable   right after awake, and whenever the component or its object becomes enabled
//               and active again.
//   start       once, in the first frame's update phase after it was enabled, before update.
//   update      every frame while it is enabled and its object is active in the scene.
//   on_disable  when it or its object stops being enabled and active, and before on_destroy.
//   on_destroy  when it or its object is destroyed (at the end of the frame, or at once for an
//               immediate destroy); only for components that were awoken.
// Pointer hooks reach the components of the object whose collider was pressed; contact hooks
// reach the components of both objects of a contact (see physics/physics.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "platform/scene/ref.h"

namespace eng {

class Object;
class World;
class BoxCollider;
class Routine;

class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  // Copies settings only (used when a template object is copied); lifecycle state starts fresh.
  Component(const Component& o)
      : std::enable_shared_from_this<Component>(), enabled_(o.enabled_), phases_(o.phases_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object& object() const { return *object_; }
  World& world() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  // Enabled, its object active in the scene, and not marked for destruction.
  bool is_active_and_enabled() const;
  bool destroyed() const { return destroy_pending_; }

  // Class name as the game knows it ("Entrance_ObjDrag", "SpriteRenderer").
  virtual std::string_view type_name() const = 0;
  // True for the game's own behaviours (listed in the scene dump), false for engine parts.
  virtual bool is_behaviour() const { return false; }
  // A copy of this component for a copied object; components that cannot be copied return null.
  virtual std::shared_ptr<Component> clone() const { return nullptr; }

  // Operations by name: controls, delayed calls, tap messages and animation events land here.
  // Returns false when this component has no operation of that name.
  virtual bool receive(std::string_view op, std::optional<int> arg);
  // The same for operations that take a text (a screen's name, say).
  virtual bool receive_text(std::string_view op, std::string_view text);

  template <class T>
  Ref<T> ref() {
    return Ref<T>(std::static_pointer_cast<T>(shared_from_this()));
  }

  // Timed sequences and delayed calls owned by this component. They end when the object is
  // deactivated or destroyed.
  void start_routine(Routine routine);
  void stop_all_routines();
  void invoke(std::string_view op, float delay_seconds);
  void cancel_invoke();

  // Hooks (see the order above).
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}

  // The frame phases a class takes part in: those whose hooks it overrides. The engine walks
  // only these components in each phase.
  enum Phase : std::uint8_t { kStartPhase = 1, kUpdatePhase = 2 };
  template <class T>
  static constexpr std::uint8_t phases_of() {
    std::uint8_t p = 0;
    if constexpr (!std::is_same_v<decltype(&T::start), void (Component::*)()>) p |= kStartPhase;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) p |= kUpdatePhase;
    return p;
  }
  // Registration order in its world; later components have larger numbers.
  std::uint64_t creation_order() const { return creation_order_; }

  virtual void pointer_down() {}
  virtual void pointer_drag() {}
  virtual void pointer_up() {}

  // `other` is the collider of the other object; it may be destroyed later in the frame.
  virtual void trigger_enter(BoxCollider& /*other*/) {}
  virtual void trigger_exit(BoxCollider& /*other*/) {}
  virtual void collision_enter(BoxCollider& /*other*/) {}

 private:
  friend class Object;
  friend class World;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // on_enable ran and on_disable has not
  bool started_ = false;
  bool destroy_pending_ = false;
  bool destroyed_done_ = false;
  std::uint8_t phases_ = 0;
  std::size_t registry_index_ = 0;
  std::uint64_t creation_order_ = 0;
};

// The game's components derive from this; they are listed by class name in the scene dump.
class Behaviour : public Component {
 public:
  bool is_behaviour() const override { return true; }
};

// A table of named operations for one class. Use in `receive`:
//   static constexpr eng::Op<Mainmenu> ops[] = {{"Play", &Mainmenu::Play}};
//   return eng::dispatch_op(*this, ops, op, arg) || Base::receive(op, arg);
template <class T>
struct Op {
  std::string_view name;
  void (T::*none)() = nullptr;
  void (T::*with_int)(int) = nullptr;
  void (T::*with_text)(std::string_view) = nullptr;

  constexpr Op(std::string_view n, void (T::*f)()) : name(n), none(f) {}
  constexpr Op(std::string_view n, void (T::*f)(int)) : name(n), with_int(f) {}
  constexpr Op(std::string_view n, void (T::*f)(std::string_view)) : name(n), with_text(f) {}
};

// An operation without a parameter also accepts a message with an int (the int is dropped);
// one with an int parameter called without an argument gets 0, one with a text gets "".
template <class T, std::size_t N>
bool dispatch_op(T& self, const Op<T> (&ops)[N], std::string_view name, std::optional<int> arg) {
  for (const Op<T>& op : ops) {
    if (op.name != name) continue;
    if (op.with_int) {
      (self.*op.with_int)(arg.value_or(0));
    } else if (op.with_text) {
      (self.*op.with_text)({});
    } else {
      (self.*op.none)();
    }
    return true;
  }
  return false;
}

// A message with a text reaches only operations that take one.
template <class T, std::size_t N>
bool dispatch_text_op(T& self, const Op<T> (&ops)[N], std::string_view name, std::string_view text) {
  for (const Op<T>& op : ops) {
    if (op.name != name || !op.with_text) continue;
    (self.*op.with_text)(text);
    return true;
  }
  return false;
}

}  // namespace eng

// Declares type_name() and clone() for a component class.
#define ENG_COMPONENT(Class)                                                   \
 public:                                                                       \
  static constexpr std::string_view kTypeName = #Class;                        \
  std::string_view type_name() const override { return kTypeName; }           \
  std::shared_ptr<eng::Component> clone() const override {                     \
    return std::make_shared<Class>(*this);                                     \
  }
