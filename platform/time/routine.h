// Timed sequences as C++20 coroutines. A component starts one with start_routine(); it runs at
// once up to its first co_await, then the scheduler resumes it in the frame's sequence phase:
//
//   eng::Routine LoadingScript::ShowAdLater() {
//     co_await eng::wait(1.5f);        // game seconds; stands still at time scale 0
//     ...
//   }
//
// A sequence ends when it returns, or when its owner's object is deactivated or destroyed;
// its frame (and everything on it) is destroyed then, so it must not hold raw pointers that it
// reads after a wait without checking them again.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind { None, Game, Real, NextFrame, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  float amount = 0;              // seconds asked for; the scheduler turns it into `until`
  bool armed = false;            // the scheduler has set `until` / `frame`
  double until = 0;              // game or real time to resume at
  long frame = 0;                // for NextFrame: resume in a later frame than this
  std::function<bool()> ready;   // for Until
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  void reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Awaitables. The scheduler fills in absolute times when the sequence suspends.
inline void set(Routine::Handle h, WaitKind kind, float amount) {
  WaitState& w = h.promise().wait;
  w = WaitState{};
  w.kind = kind;
  w.amount = amount;
}
struct WaitGame {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { set(h, WaitKind::Game, seconds); }
  void await_resume() const noexcept {}
};
struct WaitReal {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { set(h, WaitKind::Real, seconds); }
  void await_resume() const noexcept {}
};
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { set(h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> ready;
  bool await_ready() const { return ready(); }
  void await_suspend(Routine::Handle h) const {
    set(h, WaitKind::Until, 0);
    h.promise().wait.ready = ready;
  }
  void await_resume() const noexcept {}
};

inline WaitGame wait(float seconds) { return {seconds}; }
inline WaitReal wait_real(float seconds) { return {seconds}; }
inline NextFrame next_frame() { return {}; }
inline WaitUntil wait_until(std::function<bool()> ready) { return {std::move(ready)}; }
// Waits until something with `bool done() const` (a web request, say) is done.
template <class R>
WaitUntil wait_for(const R& request) {
  return {[&request] { return request.done(); }};
}

}  // namespace eng
