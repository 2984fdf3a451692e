/*
 * Drives each overlay with two flags: the run flag, which other code can raise, and the private
 * showing_. While the run flag is down update() does nothing; finding it up with showing_ still
 * down means a new run was asked for, so update() begins one itself. Ending a run lowers both
 * flags, which is what lets the next raise be noticed.
 */
#include "shell/exit_boxes.h"

#include "ads/mob_ads_network.h"
#include "common/scene_util.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace ts {

template <class Self>
float ProgressOverlay<Self>::fill() const {
  const eng::Image* b = bar.get();
  return b ? b->fill_amount : own_fill_;
}

template <class Self>
void ProgressOverlay<Self>::set_fill(float f) {
  // Kept in step even when there is a bar, so fill() has a value to fall back on.
  own_fill_ = f;
  if (eng::Image* b = bar.get()) b->fill_amount = f;
}

template <class Self>
void ProgressOverlay<Self>::start() {
  begin_run();
}

// The start of a run, when the component starts and whenever the navigation raises `ok` again:
// the overlay shows with an empty bar and the interstitial due.
template <class Self>
void ProgressOverlay<Self>::begin_run() {
  if (Self::kZeroBeforeShowing) set_fill(0);
  set_active(loadingScene, true);
  run_flag() = true;
  set_fill(0);
  touchCheck = false;
  showAd = true;
  showing_ = true;
}

template <class Self>
void ProgressOverlay<Self>::end_run() {
  if (Self::kEmptyAfterRun) set_fill(0);
  touchCheck = true;
  run_flag() = false;
  showAd = true;
  set_active(loadingScene, false);
  showing_ = false;
}

template <class Self>
void ProgressOverlay<Self>::update() {
  if (!run_flag()) return;
  if (!showing_) begin_run();
  if (fill() >= 1) {
    end_run();
    return;
  }
  set_fill(fill() + world().clock().delta() * kFillPerSecond);
  if (fill() >= kAdAt && showAd) {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->ShowInterstitial();
    showAd = false;
  }
}

// These match the extern template lines in the header; a new overlay needs an entry in both
// places.
template class ProgressOverlay<ExitBox1>;
template class ProgressOverlay<ExitBox2>;
template class ProgressOverlay<ExitBox3>;

}  // namespace ts
