// The layer of answers on top of play: every press answered with a sound and a little
// movement. Added once the areas are built.
#pragma once

#include <string_view>

#include "scene/builder.h"

namespace ts::scene {

inline constexpr std::string_view kTouchSoundsObject = "TouchSounds";
inline constexpr float kTouchVolume = 0.3f;  // under the music's 0.5

void add_touch_feedback(Builder& b);

// The entrance's food and drinks (the props named kFoodName in `container`) come back after
// they are eaten.
inline constexpr std::string_view kFoodReturnObject = "FoodReturn";
inline constexpr std::string_view kFoodName = "Food";
void add_food_return(Builder& b, eng::Object& area_root, eng::Object& container);

}  // namespace ts::scene
