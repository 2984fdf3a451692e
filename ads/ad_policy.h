// The rules every full-screen ad of the game follows, whichever component shows it: never
// before the child has pressed Play, never over a freezing panel (the parental gate, a
// prompt, another ad) or over the consent and privacy panels, the app-open ad not in the
// first 30 s of a run, and at most one full-screen ad in any 60 s. A shown ad freezes the
// game through the pause arbiter until it is closed.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace eng {
class World;
}

namespace ts {

class AdPolicy {
 public:
  static constexpr double kFullScreenGapSeconds = 60;   // real time from one ad's end to the next
  static constexpr double kAppOpenNotBeforeSeconds = 30;  // real time since the run began
  static constexpr std::string_view kPauseReason = "Ad";

  static inline bool played = false;        // the child has pressed Play on the main menu
  static inline bool on_screen = false;     // a full-screen ad is up (or being put up)
  static inline double last_end = -1e18;    // real time the last full-screen ad ended
  // Panels that no full-screen ad may cover while they are shown (consent, privacy).
  static inline std::vector<eng::Ref<eng::Object>> ad_free_panels;

  template <class V>
  static void visit_statics(V& v) {
    v.value("AdPolicy.played", played, false);
    v.value("AdPolicy.on_screen", on_screen, false);
    v.internal(last_end, -1e18);
    v.internal(ad_free_panels, std::vector<eng::Ref<eng::Object>>{});
  }

  // Whether a full-screen ad may be shown now; otherwise one log line says why, naming `what`.
  static bool may_show(eng::World& world, std::string_view what, bool app_open = false);
  // Around a showing: `opening` freezes the game, `ended` (closed, dismissed, failed to show)
  // lifts the freeze and starts the gap.
  static void opening(eng::World& world);
  static void ended(eng::World& world);
  // A loaded full-screen ad shown when the rules allow, the game frozen around it. False when
  // it is not loaded yet (the caller loads); true when it showed or the rules held it back.
  template <class Ad>
  static bool show_if_ready(eng::World& world, Ad* ad, std::string_view what, bool* shown = nullptr) {
    if (!ad || !ad->is_loaded()) return false;
    const bool may = may_show(world, what);
    if (may) {
      opening(world);
      ad->show();
    }
    if (shown) *shown = may;
    return true;
  }
  static void play_pressed() { played = true; }
  static void add_ad_free_panel(eng::Object& panel) { ad_free_panels.push_back(panel.ref()); }
};

// UTC wall-clock time, as the app-open ads count their age; tests move it.
struct AdClock {
  using time_point = std::chrono::system_clock::time_point;
  static inline std::function<time_point()> now_for_test;
  static time_point now() { return now_for_test ? now_for_test() : std::chrono::system_clock::now(); }
  template <class V>
  static void visit_statics(V& v) {
    v.internal(now_for_test, std::function<time_point()>{});
  }
};

// A failed load tried again after a growing pause of real time: 1 s, doubling, at most 60 s,
// so that a failing network is not asked in a hot loop. One attempt waits at a time, and a
// load that succeeds starts the pauses over.
class LoadRetry {
 public:
  static constexpr float kFirst = 1, kMax = 60;
  // Runs `again` as a timed sequence of `host` after the next pause, unless an attempt already
  // waits. When the host ends its sequences first (it is deactivated or destroyed) the attempt
  // is dropped, and the next failure schedules one again.
  void later(eng::Component& host, std::function<void()> again);
  void reset() { state_->next = kFirst; }
  bool waiting() const { return state_->waiting; }

 private:
  struct State {
    float next = kFirst;
    bool waiting = false;
    int ticket = 0;  // the waiting attempt's
  };
  static eng::Routine wait_then(std::shared_ptr<State> state, float seconds, std::function<void()> again);
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace ts
