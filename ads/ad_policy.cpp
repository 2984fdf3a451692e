#include "ads/ad_policy.h"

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
  if (!on_screen) return;
  on_screen = false;
  last_end = world.clock().real_time();
  world.pause().remove(kPauseReason);
}

}  // namespace ts
