#include "scene/reactions.h"

#include <string>
#include <vector>

#include "characters/touch_feedback.h"
#include "effects/food_return.h"
#include "platform/scene/world.h"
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

void add_food_return(Builder& b, eng::Object& area_root, eng::Object& container) {
  Node n = b.obj(std::string(kFoodReturnObject), area_root);
  n.sound({.volume = kTouchVolume});
  auto& r = n.add<FoodReturn>();
  r.pop_sound = std::string(clips::kPickUp);
  for (std::size_t i = 0; i < container.child_count(); ++i)
    if (eng::Object* o = container.child(i); o && o->name() == kFoodName) r.foods.push_back(o->ref());
}

}  // namespace ts::scene
