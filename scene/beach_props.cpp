// The beach's props, resting where the drop rules put them: each on its spot, the cones in
// their cart, the watermelon on its crate, everything else on the sand or the stage. All are drawn on
// the beach characters' layer, behind them at rest and in front of them when carried or held.
#include "scene/beach_props.h"

#include <string>

#include "effects/beach_collectable.h"
#include "effects/collectables.h"
#include "objects/beach_zones.h"
#include "objects/landing_zone.h"
#include "objects/obj_drags.h"
#include "scene/art.h"
#include "scene/beach_props_art.h"
#include "scene/layout.h"
#include "scene/prop_kit.h"

namespace ts::scene {

namespace {

using namespace beach;
namespace pic = beach_props_art;

// A hidden look at the prop's child 0, shown while the prop is in a hand: an emoji, or (no
// glyph) a trigger volume of `w` x `h`, the spade's digging edge.
struct InHand {
  std::string_view name{};  // empty: none
  std::string_view picture{}, glyph{};
  float size = 0, x = 0, y = 0;
  bool flip = false;
  float w = 0, h = 0;
};

struct BeachPropRow {
  std::string_view name;
  std::string_view picture{}, glyph{};
  float size = 0.55f;
  Art art = nullptr;
  float x = 0, y = 0;
  std::string_view tag = "Untagged";
  int layer = 0;
  bool far_left = false;  // kept at the far left end (BeachDup2_ObjDrag)
  InHand in_hand{};
};

// Loose props lie back on the sand, clear of the roster button's corner at every pan; let go,
// they come to rest on the floor line in front.
constexpr float kOn = -1.75f;
constexpr float kOnStage = -1.4f;  // the top of the music stage's front

constexpr float kWatermelonY = 0.58f;  // on its crate, whose top is at 0.28

constexpr BeachPropRow kProps[] = {
    // The burger stall (spots 1, 2) and the food truck (spots 3, 4, on its tray).
    {.name = kBeachFood, .picture = "Burger", .glyph = "🍔", .x = 9.05f, .y = kBurgerSpot1.rest, .tag = kBurgerTag},
    {.name = kBeachFood, .picture = "Juice", .glyph = "🧃", .size = 0.66f, .x = 7.9f, .y = kBurgerSpot2.rest,
     .tag = kBurgerTag, .layer = kObjLayerDrink},
    {.name = kBeachFood, .picture = "Fries", .glyph = "🍟", .x = 5.3f, .y = kBurgerSpot3.rest, .tag = kBurgerTag},
    {.name = kBeachFood, .picture = "Soda", .glyph = "🥤", .x = 4.28f, .y = kBurgerSpot4.rest, .tag = kBurgerTag,
     .layer = kObjLayerDrink},
    // Hand-held toys on the picnic table, either side of its parasol.
    {.name = kBeachHandHeld, .picture = "Lollipop", .glyph = "🍭", .size = 0.6f, .x = 1.5f, .y = kCollectorSpot1.rest},
    {.name = kBeachHandHeld, .picture = "Teddy", .glyph = "🧸", .size = 0.6f, .x = -1.5f, .y = kCollectorSpot2.rest},
    // Cones in the ice-cream cart; lifted, they show a cherry on top.
    {.name = kBeachFood, .picture = "Cone", .glyph = "🍦", .x = -5.46f, .y = 0.72f, .tag = kConeTag,
     .in_hand = {.name = "Cherry", .picture = "Cherry", .glyph = "🍒", .size = 0.24f, .y = 0.3f}},
    {.name = kBeachFood, .picture = "Cone", .glyph = "🍦", .x = -4.92f, .y = 0.72f, .tag = kConeTag,
     .in_hand = {.name = "Cherry", .picture = "Cherry", .glyph = "🍒", .size = 0.24f, .y = 0.3f}},
    // On the sand: the ball, rubbish either side of the bins, hats, the guitar, and by the bay
    // a fishing rod (cast while carried), a toy figure and a duck that floats in the water.
    {.name = "Doll", .picture = "Doll", .glyph = "🪆", .size = 0.6f, .x = -28.9f, .y = kOn, .tag = kCharacterTag},
    {.name = kBeachBall, .size = pic::kBallSize, .art = pic::beach_ball, .x = -8.3f, .y = kOn},
    {.name = kBeachMetal, .picture = "Can", .glyph = "🥫", .size = 0.45f, .x = -9.4f, .y = kOn},
    {.name = kBeachOrganic, .picture = "Banana", .glyph = "🍌", .size = 0.45f, .x = -12.6f, .y = kOn},
    {.name = kBeachHat, .picture = "SunHat", .glyph = "👒", .size = 0.6f, .x = -16.6f, .y = kOn},
    {.name = kBeachOrganic, .picture = "AppleCore", .glyph = "🍏", .size = 0.42f, .x = -19.0f, .y = kOn},
    {.name = kBeachHat, .picture = "Cap", .glyph = "🧢", .x = -14.3f, .y = kOn},
    {.name = kBeachGuitar, .picture = "Guitar", .glyph = "🎸", .size = 0.9f, .x = -15.2f, .y = kOn + 0.15f},
    {.name = kBeachHandHeld, .picture = "FishingRod", .glyph = "🎣", .size = 0.7f, .x = -27.2f, .y = kOn, .tag = kFishRodTag,
     .in_hand = {.name = "Cast", .picture = "FishingRod", .glyph = "🎣", .size = 0.7f, .flip = true}},
    {.name = "Duck", .picture = "Duck", .glyph = "🦆", .size = 0.5f, .x = -28.2f, .y = kOn},
    // The far left end: the spade (its digging edge only while carried), the watermelon on its
    // crate, a drink on the stage and a trumpet by the drums.
    {.name = kBeachHandHeld, .size = pic::kSpadeH, .art = pic::spade, .x = -60.5f, .y = kOnStage + pic::kSpadeH / 2, .tag = kPanTag,
     .far_left = true, .in_hand = {.name = "PanCol", .y = -0.28f, .w = 0.3f, .h = 0.2f}},
    {.name = kBeachFood, .picture = "Watermelon", .glyph = "🍉", .size = 0.6f, .x = -67.53f, .y = kWatermelonY, .tag = kTarboozTag,
     .far_left = true},
    {.name = kBeachFood, .picture = "BubbleTea", .glyph = "🧋", .x = -62.5f, .y = kOnStage + 0.25f, .layer = kObjLayerDrink,
     .far_left = true},
    {.name = kBeachHandHeld, .picture = "Trumpet", .glyph = "🎺", .x = -70.0f, .y = kOnStage + 0.25f, .far_left = true},
};

// The truck's tray lifts burger spot 4 above the counter of spot 3.
constexpr float kTrayX = 4.28f, kTrayTop = kBurgerSpot4.rest - 0.275f, kTrayY = kTrayTop - pic::kTrayH / 2;

// The spots whose surfaces are pictures of their own: the picnic table under both collector
// spots, the tray under burger spot 4 and the crate under the watermelon's spot.
constexpr LandingZone kLandings[] = {
    {"Picnic", kCollectorSpot1.zone, -0.9f, kCollectorSpot1.rest, kCollectorSpot1.rest},
    {"Picnic", kCollectorSpot2.zone, -0.9f, kCollectorSpot2.rest, kCollectorSpot2.rest},
    {"ServingTray", kBurgerSpot4.zone, kTrayTop, kBurgerSpot4.rest, kBurgerSpot4.rest},
    {"TarboozCrate", kTarboozSpot, 0.28f, kWatermelonY, kWatermelonY},
};

void add_in_hand(Builder& b, Node& prop, const InHand& h) {
  if (h.name.empty()) return;
  Node n = b.obj(std::string(h.name), prop).at(h.x, h.y);
  if (h.glyph.empty()) {
    n.box({.size = {h.w, h.h, kPlaceBoxDepth}, .trigger = true});
  } else {
    if (h.flip) n.flip();
    n.sprite({.picture = art::emoji(std::string(h.picture), std::string(h.glyph), h.size), .order = kPropOrder + 1,
              .layer = kBeachPropLayer});
  }
  n.active(false);
}

}  // namespace

void build_beach_props(Builder& b, AreaParts& beach) {
  b.obj("ServingTray", *beach.scenery).at(kTrayX, kTrayY).sprite(pic::serving_tray(), 8);
  for (const BeachPropRow& r : kProps) {
    const PropDef d{.name = std::string(r.name),
                    .picture = r.art ? r.art() : art::emoji(std::string(r.picture), std::string(r.glyph), r.size),
                    .x = r.x,
                    .y = r.y,
                    .tag = std::string(r.tag),
                    .layer = r.layer,
                    .sorting_layer = std::string(kBeachPropLayer)};
    Node n = r.far_left ? add_prop<BeachDup2_ObjDrag, BeachScene_CollectableObj>(b, *beach.container, d)
                        : add_prop<BeachDup_ObjDrag, BeachScene_CollectableObj>(b, *beach.container, d);
    add_in_hand(b, n, r.in_hand);
  }
}

void add_beach_props_expect(AreaExpect& ex) {
  ex.drags = {{BeachDup_ObjDrag::kTypeName, BeachScene_CollectableObj::kTypeName},
              {BeachDup2_ObjDrag::kTypeName, BeachScene_CollectableObj::kTypeName}};
  ex.prop_names = {kBeachBall, kBeachHandHeld, kBeachFood, kBeachOrganic, kBeachMetal, kBeachGuitar, kBeachHat};
  ex.prop_tags = {kBurgerTag, kConeTag, kPanTag, kFishRodTag, kTarboozTag, kCharacterTag};
  ex.landings = kLandings;
}

}  // namespace ts::scene
