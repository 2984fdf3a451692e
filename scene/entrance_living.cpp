// The entrance's living props: a fish swimming in the fish tank, and the hand over the roster
// button on the first visit.
#include "areas/area_controllers.h"
#include "common/names.h"
#include "platform/scene/world.h"
#include "scene/living.h"
#include "scene/living_kit.h"
#include "scene/screens.h"

namespace ts::scene {

namespace {

// The tank's water, in world units: the fish's swimming range (local x in [-9, 8], y in
// [0, 1.7]) is squeezed into it by the shoal's scale; the fish undoes that scale on itself.
constexpr float kTankLeft = -0.9f, kTankRight = 0.28f, kTankBottom = -0.75f, kTankTop = 0.55f;
constexpr float kShoalScaleX = (kTankRight - kTankLeft) / 17.0f;
constexpr float kShoalScaleY = (kTankTop - kTankBottom) / 1.7f;

}  // namespace

void add_entrance_living(Builder& b) {
  eng::World& w = b.world();
  eng::Object* root = w.find_any(kEntranceRoot);
  if (!root) return;
  if (eng::Object* scenery = root->find_child("Scenery")) {
    // Right of the tank's centre by 9 of the 17 units, so that x -9 is its left glass.
    Node tank = b.obj("TankWater", *scenery).at(kTankLeft + 9 * kShoalScaleX, kTankBottom).scale(kShoalScaleX, kShoalScaleY);
    swimming_fish(b, tank, {.name = "TankFish", .glyph = "🐟", .size = 0.32f, .x = 0, .y = 0.8f, .order = 6,
                            .scale = {1 / kShoalScaleX, 1 / kShoalScaleY, 1}});
  }
  if (eng::Object* canvas = root->find_child("AreaUI")) roster_hint(b, *canvas).add<HideWhenRosterOpens<EntranceObj>>();
}

}  // namespace ts::scene
