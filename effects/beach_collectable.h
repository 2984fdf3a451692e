// The beach's collectable: what a carried beach prop does when it meets a place on a character
// or a bin. A ball is held in both hands, a guitar is played, food and drinks are eaten and come
// back to where they started, rubbish goes into the bin of its kind, hats are worn and hand-held
// items given. The rules go by the prop's object name; there is no leave handler on the beach:
// only the beach's drop rules free a prop again.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/beach_flags.h"
#include "effects/collectable.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace ts {

class BeachSceneObj;

// The props the rules know, by object name.
inline constexpr std::string_view kBeachBall = "Ball";
inline constexpr std::string_view kBeachHandHeld = "Collecter";
inline constexpr std::string_view kBeachFood = "Eat";
inline constexpr std::string_view kBeachOrganic = "Organic";
inline constexpr std::string_view kBeachMetal = "Metal";
inline constexpr std::string_view kBeachGuitar = "Guitar";
inline constexpr std::string_view kBeachHat = "Hats";

// Named objects: the bins, the hand markers, the drum seat, the sounds.
inline constexpr std::string_view kOrganicBin = "OrgCol";
inline constexpr std::string_view kMetalBin = "MetalCol";
inline constexpr std::string_view kGuitarMarker = "Dumm";    // in the free hand of a guitarist
inline constexpr std::string_view kBallMarkerL = "DummL";    // in the hands of a ball holder
inline constexpr std::string_view kBallMarkerR = "DummR";
inline constexpr std::string_view kDrumSeat = "DrumsObj";
inline constexpr std::string_view kRightLowerArm = "RightLowerArm";  // the right hand's bone
inline constexpr std::string_view kGuitarSound = "GuitarSound";
inline constexpr std::string_view kDrinkingSound = "DrinkingSound";
inline constexpr std::string_view kTrashSound = "TrashSound";

// The sorting layer of the beach's props, loose or carried.
inline constexpr std::string_view kBeachPropLayer = "DLayer";

inline constexpr int kBeachWearerUp = 6;   // levels from a place up to the character
inline constexpr int kBeachAnchorUp = 3;   // from the right hand's place up to the chest
inline constexpr float kBeachKnockOffY = -2.8f;
inline constexpr float kBeachKnockJump = 0.7f;
inline constexpr float kBeachKnockSeconds = 0.4f;
inline constexpr float kBallFallSpeed = 15.0f;  // units per second
inline constexpr float kBallBounceHeight = 0.7f;
inline constexpr float kBallBounceSeconds = 0.2f;
inline constexpr eng::Vec3 kBeachHandHeldAt{0, -0.05f, 0};
inline constexpr eng::Vec3 kBeachMouthAt{0, 0.1f, 0};
inline constexpr eng::Vec3 kBeachGuitarAt{1.97f, -0.55f, 0};
inline constexpr float kBeachGuitarTurn = 81.0f;  // degrees about z, in the player's hand
inline constexpr eng::Vec3 kBeachHatAt{0, -0.08f, 0};
inline constexpr eng::Vec3 kBinDropAt{0, 0.5f, 0};
inline constexpr float kBinJumpHeight = 1.0f;
inline constexpr float kBinJumpSeconds = 0.7f;
inline constexpr float kBinShrinkSeconds = 1.2f;

// The ball: moves down to `end` (local) at 15 units a second, then takes `order` (if any) and
// bounces once on the spot. Shared with the beach's drop rules, which let a ball fall the same way.
void ball_fall(eng::Object& ball, eng::Vec3 end, std::optional<int> order);

// A point of the plane.
struct PlanePoint {
  float x = 0, y = 0;
};

class BeachScene_CollectableObj : public CollectableCore, public BeachGuitarFlag {
  ENG_COMPONENT(BeachScene_CollectableObj)
 public:
  eng::Ref<eng::Object> MainParent;  // the other hand's place, found on the last ball or guitar check
  PlanePoint orignalPos;             // local (x, y) at start: where food comes back to
  std::int32_t OrgSort = 0;          // the resting sorting order at start

  void start() override;
  void trigger_enter(eng::BoxCollider& other) override;

 private:
  void ball(eng::Object& place);
  void hand_held(eng::Object& place);
  void eat(eng::Object& place);
  void throw_away(eng::Object& bin);
  void guitar(eng::Object& place);
  void hat(eng::Object& place);
  void knock_off(eng::Object& displaced, eng::Object& place);
  // Steps every attachment shares: listed as picked, taken from the finger, switched off, its
  // body gone.
  void take_from_finger(bool listed);
  // The prop under `parent` at `local`, drawn on the wearer's layer.
  void put_on(eng::Object& parent, eng::Vec3 local, const eng::Object* wearer);
};

}  // namespace ts
