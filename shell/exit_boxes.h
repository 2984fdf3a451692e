// The progress overlay family: a loading bar over the whole screen while an area switch
// happens behind it. One class per overlay (CRTP), so each member has statics of its own.
// ExitBox1 runs once, when its object first becomes active; ExitBox3 (entrance to beach) and
// ExitBox2 (beach to wardrobe) run again each time the navigation shows their canvas and
// raises their static `ok`.
//
// A run: the overlay `loadingScene` shows, the bar fills by 0.3 of game time per second (full
// after about 3.3 s), the ad manager is asked for an interstitial once when the bar first
// reaches 0.4, and in the frame after the bar is full the overlay hides. The interstitial is
// asked for in the frame whose addition reaches 0.4, also when that frame carries the bar past
// 1 at once; the run then ends in the next frame.
#pragma once

#include <string>
#include <type_traits>

#include "platform/render/ui.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace ts {

// Each member names:
//   ok                   its run flag: an instance field (ExitBox1) or a static one
//   kZeroBeforeShowing   the bar is emptied before the overlay shows (else just after)
//   kEmptyAfterRun       a finished run empties the bar, ready for the next one
template <class Self>
class ProgressOverlay : public eng::Behaviour {
 public:
  static constexpr float kFillPerSecond = 0.3f;
  static constexpr float kAdAt = 0.4f;

  eng::Ref<eng::Object> loadingScene;     // the overlay shown while the bar fills
  static inline bool touchCheck = false;  // false while a bar fills, true once it is full
  eng::Ref<eng::Image> bar;               // the loading bar, filled from 0 to 1
  bool showAd = true;                     // the interstitial is still due in this run

  // The bar's fill, or the run's own count when the scene gave no bar.
  float fill() const;

  // The member's statics (common/statics.h): its run flag, when that is a static, and touchCheck.
  template <class V>
  static void visit_statics(V& v) {
    if constexpr (std::is_same_v<decltype(&Self::ok), bool*>)
      v.value(std::string(Self::kTypeName) + ".ok", Self::ok, false);
    v.value(std::string(Self::kTypeName) + ".touchCheck", touchCheck, false);
  }

  void start() override;
  void update() override;

 private:
  bool& run_flag() { return static_cast<Self*>(this)->ok; }
  void set_fill(float f);
  void begin_run();
  void end_run();

  bool showing_ = false;  // this run's overlay is up
  float own_fill_ = 0;
};

class ExitBox1 : public ProgressOverlay<ExitBox1> {
  ENG_COMPONENT(ExitBox1)
 public:
  static constexpr bool kZeroBeforeShowing = false;
  static constexpr bool kEmptyAfterRun = false;
  bool ok = false;  // true: a run is going on
};

class ExitBox2 : public ProgressOverlay<ExitBox2> {
  ENG_COMPONENT(ExitBox2)
 public:
  static constexpr bool kZeroBeforeShowing = false;
  static constexpr bool kEmptyAfterRun = true;
  static inline bool ok = false;  // true: a run is going on
};

class ExitBox3 : public ProgressOverlay<ExitBox3> {
  ENG_COMPONENT(ExitBox3)
 public:
  static constexpr bool kZeroBeforeShowing = true;
  static constexpr bool kEmptyAfterRun = true;
  static inline bool ok = false;  // true: a run is going on
};

extern template class ProgressOverlay<ExitBox1>;
extern template class ProgressOverlay<ExitBox2>;
extern template class ProgressOverlay<ExitBox3>;

}  // namespace ts
