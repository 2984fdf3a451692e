/*
 * Adds the touch layer to objects that already exist: one object with the tap, lift and landing
 * sounds, a press area on the box colliders' objects that can be dragged, and a component holding
 * references to the food in one container. The last two scan what is there at the moment of the
 * call, so they must run after the props and characters are built.
 */
#include "scene/reactions.h"

#include <string>
#include <vector>

#include "characters/puppet.h"
#include "characters/touch_feedback.h"
#include "effects/food_return.h"
#include "objects/cleaning_drag.h"
#include "objects/obj_drag.h"
#include "platform/input/press_area.h"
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

bool takes_presses(const eng::Object& o) {
  if (o.get<ObjDragCore>() || o.get<CleaningDrag>()) return true;
  // The cast also accepts classes derived from CarryState, so a new drag of that kind needs no
  // entry here.
  for (const auto& c : o.components())
    if (dynamic_cast<const CarryState*>(c.get())) return true;
  return false;
}

void add_press_areas(eng::World& w) {
  std::vector<eng::Object*> objects;
  for (eng::BoxCollider* box : w.find_components<eng::BoxCollider>(true))
    if (takes_presses(box->object())) objects.push_back(&box->object());
  // An object with two boxes is in the list twice; get_or_add keeps it to one press area.
  for (eng::Object* o : objects) {
    auto& a = o->get_or_add<eng::PressArea>();
    a.min_pixels = kPressPixels;
    a.reference_height = kPressReferenceHeight;
  }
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
