/*
 * Decides whether a full-screen ad may appear, freezes the game around it and spaces out repeated
 * loads. Callers ask may_show, then call opening before the show and ended after it; the static
 * on_screen and last_end carry the outcome to the next question. LoadRetry keeps its pause in a
 * State that the running sequence shares, so the sequence can outlive it.
 */
#include "ads/ad_policy.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/time/pause.h"

namespace ts {

bool AdPolicy::may_show(eng::World& world, std::string_view what, bool app_open) {
  const double now = world.clock().real_time();
  const char* why = nullptr;
  if (!played) {
    why = "before play";
  } else if (on_screen) {
    why = "another ad is on screen";
  } else if (world.pause().frozen()) {
    why = "a panel is open";
  } else if (now - last_end < kFullScreenGapSeconds) {
    why = "within a minute of the last one";
  } else if (app_open && now < kAppOpenNotBeforeSeconds) {
    why = "too early in the run";
  } else {
    for (const auto& p : ad_free_panels)
      if (const eng::Object* o = p.get(); o && o->active_in_hierarchy()) why = "a consent or privacy panel is open";
  }
  if (!why) return true;
  world.log().info("ads: " + std::string(what) + " skipped, " + why);
  return false;
}

void AdPolicy::opening(eng::World& world) {
  on_screen = true;
  world.pause().add(kPauseReason);
}

void AdPolicy::ended(eng::World& world) {
  // A second end for the same ad stops here, so it cannot move last_end and lengthen the gap.
  if (!on_screen) return;
  on_screen = false;
  last_end = world.clock().real_time();
  world.pause().remove(kPauseReason);
}

void LoadRetry::later(eng::Component& host, std::function<void()> again) {
  if (state_->waiting) return;
  const float pause = state_->next;
  // The old value is used now and the doubled one next time: 1, 2, 4 and so on to 32, then 60.
  state_->next = std::min(state_->next * 2, kMax);
  host.start_routine(wait_then(state_, pause, std::move(again)));
}

eng::Routine LoadRetry::wait_then(std::shared_ptr<State> state, float seconds, std::function<void()> again) {
  // Cleared however the sequence ends, so that a dropped attempt never blocks the next (and
  // only while no newer attempt waits).
  struct Waiting {
    State& s;
    int ticket;
    explicit Waiting(State& st) : s(st), ticket(++st.ticket) { s.waiting = true; }
    void done() const {
      if (s.ticket == ticket) s.waiting = false;
    }
    ~Waiting() { done(); }
  } waiting(*state);
  co_await eng::wait_real(seconds);
  // Cleared before again runs, because a failure in there may call later, which returns at once
  // while waiting is set. The new attempt raises the ticket, so this sequence's destructor leaves
  // its flag alone.
  waiting.done();
  if (again) again();
}

}  // namespace ts
