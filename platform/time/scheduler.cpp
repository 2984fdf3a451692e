#include "platform/time/scheduler.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/time/clock.h"

namespace eng {

Scheduler::~Scheduler() {
  for (Entry& e : routines_)
    if (e.handle) e.handle.destroy();
}

void Scheduler::start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  routines_.push_back({&owner, h});
  resume(routines_.size() - 1);
  sweep();
}

void Scheduler::invoke(Component& owner, std::string_view op, float delay) {
  invokes_.push_back({owner.ref<Component>(), &owner, std::string(op), clock_.time() + delay});
}

void Scheduler::stop_routines(const Component& owner) {
  // Frames are destroyed in sweep(), never while one of them may be running.
  for (Entry& e : routines_)
    if (e.owner == &owner) e.stopped = true;
  sweep();
}

void Scheduler::cancel_invokes(const Component& owner) {
  std::erase_if(invokes_, [&](const Delayed& d) { return d.owner == &owner; });
}

std::size_t Scheduler::routine_count() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const Entry& e) { return !e.stopped; }));
}

void Scheduler::arm(WaitState& w) const {
  if (w.armed) return;
  w.armed = true;
  switch (w.kind) {
    case WaitKind::Game: w.until = clock_.time() + w.amount; break;
    case WaitKind::Real: w.until = clock_.real_time() + w.amount; break;
    case WaitKind::NextFrame: w.frame = clock_.frame(); break;
    default: break;
  }
}

bool Scheduler::due(WaitState& w) const {
  // A small tolerance keeps 1/60 s frames from missing a wait by a rounding error.
  constexpr double kEps = 1e-6;
  switch (w.kind) {
    case WaitKind::Game: return clock_.time() + kEps >= w.until;
    case WaitKind::Real: return clock_.real_time() + kEps >= w.until;
    case WaitKind::NextFrame: return clock_.frame() > w.frame;
    case WaitKind::Until: return w.ready && w.ready();
    case WaitKind::None: return true;
  }
  return true;
}

void Scheduler::resume(std::size_t index) {
  Routine::Handle h = routines_[index].handle;
  ++running_;
  h.resume();
  --running_;
  // The vector may have grown during the resume; look the entry up again.
  Entry& e = routines_[index];
  if (h.done()) {
    e.stopped = true;
  } else {
    arm(h.promise().wait);
  }
}

void Scheduler::tick() {
  // Delayed calls first; a call may schedule more, which wait for a later frame.
  const std::size_t n_inv = invokes_.size();
  std::vector<std::size_t> fire;
  for (std::size_t i = 0; i < n_inv; ++i)
    if (clock_.time() + 1e-6 >= invokes_[i].due) fire.push_back(i);
  if (!fire.empty()) {
    std::vector<Delayed> calls;
    calls.reserve(fire.size());
    for (std::size_t i : fire) calls.push_back(invokes_[i]);
    for (auto it = fire.rbegin(); it != fire.rend(); ++it) invokes_.erase(invokes_.begin() + *it);
    for (Delayed& d : calls) {
      Component* c = d.target.get();
      // Calls of an object that is not in the scene end, as its deactivation would end them.
      if (!c || c->destroyed() || !c->object().active_in_hierarchy()) continue;
      if (!c->receive(d.op, std::nullopt))
        log_.warn("invoke: " + std::string(c->type_name()) + "." + d.op + " has no receiver (" + c->object().name() +
                  ")");
    }
  }

  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = routines_[i];
    if (e.stopped) continue;
    WaitState& w = e.handle.promise().wait;
    if (!due(w)) continue;
    resume(i);
  }
  sweep();
}

void Scheduler::sweep() {
  if (running_ > 0) return;
  for (Entry& e : routines_)
    if (e.stopped && e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  std::erase_if(routines_, [](const Entry& e) { return !e.handle; });
}

}  // namespace eng
