#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace eng {

Animator::Param* Animator::find(std::string_view name) {
  for (Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}

void Animator::add_parameter(std::string name, bool initial) {
  if (Param* p = find(name)) {
    p->value = initial;
    return;
  }
  params_.push_back({std::move(name), initial});
}

bool Animator::has_parameter(std::string_view name) const {
  return std::any_of(params_.begin(), params_.end(), [&](const Param& p) { return p.name == name; });
}

bool Animator::get_bool(std::string_view name) const {
  for (const Param& p : params_)
    if (p.name == name) return p.value;
  return false;
}

void Animator::set_bool(std::string_view name, bool value) {
  Param* p = find(name);
  if (!p) {
    world().log().warn("animator: no parameter " + std::string(name) + " (" + object().name() + ")");
    return;
  }
  if (p->value == value) return;
  p->value = value;
  // A change re-arms the events waiting on this parameter, even if it flips back before the
  // next update.
  for (TimedEvent& e : events_)
    if (e.param == name) e.held = 0, e.fired = false;
}

void Animator::fire_event(std::string_view op) {
  std::string name(op);  // `op` may point into an event that the receiver replaces
  object().send_message(name);
}

void Animator::add_timed_event(std::string param, bool value, float seconds, std::string op) {
  events_.push_back({std::move(param), value, std::max(seconds, 0.0f), std::move(op)});
}

void Animator::on_enable() {
  play_time_ = 0;
  for (TimedEvent& e : events_) e.held = 0, e.fired = false;
}

void Animator::update() {
  const float dt = world().clock().delta() * std::max(speed, 0.0f);
  play_time_ += dt;
  // Index loop: an event's receiver may add events, disable this animator or destroy it.
  for (std::size_t i = 0; i < events_.size(); ++i) {
    TimedEvent& e = events_[i];
    if (get_bool(e.param) != e.value) {
      e.held = 0;
      e.fired = false;
      continue;
    }
    if (e.fired) continue;
    e.held += dt;
    if (e.held + 1e-6f < e.seconds) continue;
    e.fired = true;
    fire_event(e.op);
    if (!is_active_and_enabled()) return;
  }
}

}  // namespace eng
