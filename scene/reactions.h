// The layer of answers on top of play: every press answered with a sound and a little
// movement. Added once the areas are built.
#pragma once

#include <string_view>

#include "scene/builder.h"

namespace ts::scene {

inline constexpr std::string_view kTouchSoundsObject = "TouchSounds";
inline constexpr float kTouchVolume = 0.3f;  // under the music's 0.5

void add_touch_feedback(Builder& b);

}  // namespace ts::scene
