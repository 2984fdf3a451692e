/*
 * Passes a component's requests on through its object's world: enable changes to the world itself,
 * routines and delayed calls to its scheduler, with the component as their owner.
 */
#include "platform/scene/component.h"

#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/scheduler.h"

namespace eng {

World& Component::world() const { return object_->world(); }

bool Component::is_active_and_enabled() const { return live_ && !destroy_pending_; }

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // With no object yet, only the flag changes, since world() would dereference null. A component
  // marked for destruction does not notify the world either.
  if (!object_ || destroy_pending_) return;
  if (on)
    world().component_became_enabled(*this);
  else
    world().component_became_disabled(*this);
}

// The default for classes without operations: false lets Button::click count the message as not
// taken.
bool Component::receive(std::string_view /*op*/, std::optional<int> /*arg*/) { return false; }
bool Component::receive_text(std::string_view /*op*/, std::string_view /*text*/) { return false; }

void Component::start_routine(Routine routine) {
  // A sequence of an inactive object would be ended by the deactivation anyway.
  if (!object_->active_in_hierarchy() || destroy_pending_) {
    world().log().warn("routine: not started, the object is inactive (" + object_->name() + ")");
    return;
  }
  world().scheduler().start(*this, std::move(routine));
}

void Component::stop_all_routines() { world().scheduler().stop_routines(*this); }

void Component::invoke(std::string_view op, float delay_seconds) {
  world().scheduler().invoke(*this, op, delay_seconds);
}

void Component::cancel_invoke() { world().scheduler().cancel_invokes(*this); }

}  // namespace eng
