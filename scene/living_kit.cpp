/*
 * Builds the fish and the pointing hand from small nodes and wires taps to operations by name. A
 * fish carries its tap box, animator and movement on the outer node and its picture on a child, so
 * the wiggle can turn the picture without turning the box.
 */
#include "scene/living_kit.h"

#include "props/ambient_props.h"
#include "props/fish_movement.h"
#include "scene/area_kit.h"
#include "scene/art.h"
#include "scene/sounds.h"

namespace ts::scene {

namespace {
constexpr float kHintX = kRosterButtonX + 62, kHintY = kRosterButtonY + 92;  // reference pixels
constexpr float kHintPixelsPerUnit = 100;  // so that the hand's bob of 0.05 shows as 5 pixels
// With the pivot's scale of 100, 0.8 comes out as 80 reference pixels.
constexpr float kHintSize = 0.8f;          // in those units
}  // namespace

TapButton& tap_to(eng::Object& obj, eng::Object* target, std::string op, bool on_down) {
  TapButton& t = obj.add<TapButton>();
  if (target) t.targetObject = target->ref();
  (on_down ? t.TouchDown : t.TouchUp) = std::move(op);
  t.buttonDownSound = std::string(clips::kBlip);
  return t;
}

eng::Object& swimming_fish(Builder& b, eng::Object& parent, const FishDef& def) {
  Node fish = b.obj(def.name, parent).at(def.x, def.y);
  fish->set_local_scale(def.scale);
  const eng::PictureRef pic = art::emoji(def.name, def.glyph, def.size);
  // Must stay the fish's first child, because FishWiggle turns child(0).
  b.obj("Body", fish).sprite({.picture = pic, .order = def.order, .layer = def.layer});
  // The tap box matches the picture; the fish's own sprite is on its body.
  fish.box({.size = {pic->width, pic->height, kTapBoxDepth}});
  fish.add<eng::Animator>();
  fish.add<FishWiggle>();
  // The fish is its own target and reacts on touch, not on lift.
  tap_to(fish, &fish.get(), "FishClick", true);
  fish.add<FishMovement>();
  return fish;
}

// Returns the pivot, not the hand: the pivot holds the place and scale while HandMove works on the
// child, and hiding the pivot hides both.
eng::Object& roster_hint(Builder& b, eng::Object& canvas) {
  Node pivot = b.obj("HintHand", canvas).at(kHintX, kHintY).scale(kHintPixelsPerUnit);
  Node hand = b.image("Hand", pivot, {.w = kHintSize, .h = kHintSize, .picture = art::emoji("PointingHand", "👇", 1),
                                      .raycast = false});
  hand.add<HandMove>();
  return pivot;
}

}  // namespace ts::scene
