// Delayed calls by name and timed sequences, each owned by a component. Both end when the
// owner's object is deactivated or destroyed (World tells the scheduler so).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace eng {

class Component;
class Clock;
class Log;

class Scheduler {
 public:
  Scheduler(Clock& clock, Log& log) : clock_(clock), log_(log) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  // Runs the sequence at once up to its first wait.
  void start(Component& owner, Routine routine);
  // Calls operation `op` on `owner` after `delay` game seconds.
  void invoke(Component& owner, std::string_view op, float delay);
  void stop_routines(const Component& owner);
  void cancel_invokes(const Component& owner);
  void stop_all(const Component& owner) {
    stop_routines(owner);
    cancel_invokes(owner);
  }

  // The sequence phase of a frame: due delayed calls, then due sequences.
  void tick();

  std::size_t routine_count() const;
  std::size_t invoke_count() const { return invokes_.size(); }

 private:
  struct Entry {
    const Component* owner;
    Routine::Handle handle;
    bool stopped = false;
  };
  struct Delayed {
    Ref<Component> target;
    const Component* owner;
    std::string op;
    double due;
  };

  void resume(std::size_t index);
  bool due(WaitState& w) const;
  void arm(WaitState& w) const;
  void sweep();

  Clock& clock_;
  Log& log_;
  std::vector<Entry> routines_;
  std::vector<Delayed> invokes_;
  int running_ = 0;
};

}  // namespace eng
