// The layer of answers on top of play: every press answered with a sound and a little
// movement. Added once the areas are built.
#pragma once

#include <string_view>

#include "scene/builder.h"

namespace ts::scene {

inline constexpr std::string_view kTouchSoundsObject = "TouchSounds";
inline constexpr float kTouchVolume = 0.3f;  // under the music's 0.5

void add_touch_feedback(Builder& b);

// Every prop and character is easy to grab: its press area is at least this many pixels on each
// side at the default 1200 x 800 view, a pointer-only shape around its own collider (templates
// included, so copies made in play have it too).
inline constexpr float kPressPixels = 64;
inline constexpr float kPressReferenceHeight = 800;
bool takes_presses(const eng::Object& o);  // a prop's or a character's drag, or the sponge
void add_press_areas(eng::World& w);

// The entrance's food and drinks (the props named kFoodName in `container`) come back after
// they are eaten.
inline constexpr std::string_view kFoodReturnObject = "FoodReturn";
inline constexpr std::string_view kFoodName = "Food";
void add_food_return(Builder& b, eng::Object& area_root, eng::Object& container);

}  // namespace ts::scene
