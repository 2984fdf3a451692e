#include "scene/reactions.h"

#include <string>
#include <vector>

#include "characters/touch_feedback.h"
#include "scene/sounds.h"

namespace ts::scene {

namespace {

template <std::size_t N>
std::vector<std::string> names(const std::array<std::string_view, N>& takes) {
  return {takes.begin(), takes.end()};
}

}  // namespace

void add_touch_feedback(Builder& b) {
  Node n = b.obj(std::string(kTouchSoundsObject));
  n.sound({.volume = kTouchVolume});
  auto& f = n.add<TouchFeedback>();
  f.button_clips = names(clips::kTapClick);
  f.lift_clips = names(clips::kHappy);
  f.land_clips = names(clips::kLand);
}

}  // namespace ts::scene
