// The character rig: every character of the game is built here to one hierarchy, which is what
// the drags, the collectables and the dress-up expect (child indices, place depths, the part
// group, the other-hand anchor, the beach's last two children):
//
//   Character            own box collider (first in the hierarchy), animator, puppet
//   ├─ 0 Parts           sprite-mesh parts: 0 Head 1 ShirtBody 2 LeftSleeve 3 LeftHand
//   │                    4 RightHand 5 PantUpper 6 RightSleeve 7 LeftLeg 8 RightLeg
//   ├─ 1 NeckGroup       child 0: Collar, the necklace's reference part
//   ├─ 2 Hip ─ 0 Spine ─ Chest ─ 0 RightUpperArm ─ RightLowerArm ─ CollectablePlace
//   │        │                 ├ 1 LeftUpperArm  ─ LeftLowerArm  ─ CollectablePlace
//   │        │                 └ 2 Neck ─ 0 MalaPlace, 1 Head ─ HatPlace, GlassesPlace, FoodPlace
//   │        ├─ 1 LeftLeg
//   │        └─ 2 RightLeg ─ ShoePlace
//   ├─ Bubbles           (underwater) particle effect
//   ├─ BallHolder        (beach) second-to-last: where a held ball sits
//   └─ SwimRing          (beach) last, with a sprite shown while swimming
//
// The character's origin is at its feet. Pointer priority comes from box depth along the
// camera ray: props' boxes are the deepest (kPropBoxDepth), then the character's own box,
// then the places, so pressing a head picks up the character and not its HatPlace.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "characters/puppet.h"
#include "platform/render/picture.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "scene/builder.h"

namespace ts::scene {

inline constexpr float kPropBoxDepth = 2.0f;
inline constexpr float kCharacterBoxDepth = 1.2f;
inline constexpr float kPlaceBoxDepth = 0.3f;
inline constexpr float kCharacterHeight = 2.3f;  // at scale 1, feet to the top of the hair
// The beach rig's second-to-last child, where a held ball sits.
inline constexpr std::string_view kBallHolder = "BallHolder";
// The beach rig's last child: a swim ring round the chest, seen while the character swims.
inline constexpr std::string_view kSwimRing = "SwimRing";
inline constexpr float kSwimRingY = 1.3f;

// Authored sorting orders of one character's parts. They start above the resting orders of
// loose props (1, and 6 for the underwater ones), so that even the first character of an area,
// whose band adds nothing, stands in front of what lies about. With what props add when worn
// (glasses +10 on the head) they span fewer than 42, the smallest sorting stride of the areas.
enum PartOrder : int {
  kOrderBareLeg = 9,  // skin and shoe, under the trouser leg
  kOrderLeg = 10,
  kOrderPantUpper = 11,
  kOrderShirtBody = 13,
  kOrderCollar = 14,
  kOrderBareArm = 15,  // skin, under the sleeve
  kOrderSleeve = 16,
  kOrderHand = 17,
  kOrderSwimRing = 18,  // round the chest, in front of the arms, under the chin
  kOrderHead = 19,
  kOrderBubbles = 20,
};

enum class Hair { Short, Spiky, Bob, Long, Ponytail, Buns, Curly, Braids };
enum class Pattern { Plain, Stripes, Dots, Star, Heart };
enum class Bottom { Trousers, Shorts, Skirt };
enum class Mouth { Smile, Grin, Open };

struct Look {
  eng::Color skin{};
  eng::Color hair{};
  Hair hair_style = Hair::Short;
  eng::Color eyes{0.35f, 0.22f, 0.12f, 1};
  Mouth mouth = Mouth::Smile;
  bool freckles = false;
  bool goggles = false;  // swimming goggles pushed up on the forehead
  // Clothes. The garment names are the names of the part meshes (the dress-up matches them).
  std::string shirt_name = "Tee";
  eng::Color shirt{};
  eng::Color shirt_trim{1, 1, 1, 1};
  Pattern pattern = Pattern::Plain;
  bool sleeveless = false;
  std::string pants_name = "Jeans";
  eng::Color pants{};
  Bottom bottom = Bottom::Trousers;
  eng::Color shoes{0.95f, 0.3f, 0.3f, 1};
};

enum class RigKind { Plain, Beach, Underwater };

struct CharacterDef {
  std::string name{};
  Look look{};
  RigKind kind = RigKind::Plain;
  // Bool parameters of the animator (the beach's "DrumPos", "BallPos", "GuitarPos").
  std::vector<std::string> params{};
  float sway_phase = 0;  // seconds: characters of one area do not sway in step
  bool dresses = false;  // changes shirts and trousers (ShirtChange, PantChange)
};

struct Rig {
  eng::Object* root = nullptr;
  eng::Object* parts = nullptr;
  eng::Object* head = nullptr;  // the Head bone
  eng::Object* right_place = nullptr;
  eng::Object* left_place = nullptr;
};

// Builds a character under `parent` (a roster slot) at its origin, animator disabled, at scale 1.
// The area adds its drag component.
Rig build_character(Builder& b, eng::Object& parent, const CharacterDef& def);

// Garment pictures, named after the garment, for the rig and the wardrobe's catalogue.
struct ShirtMeshes {
  eng::PictureRef body, left_sleeve, right_sleeve;
};
struct PantMeshes {
  eng::PictureRef upper, left_leg, right_leg;
};
ShirtMeshes shirt_meshes(const Look& look);
PantMeshes pant_meshes(const Look& look);
eng::PictureRef head_picture(const Look& look, const std::string& name);

// The object at a child path of `root` ("Hip/Spine/Chest"), or null.
using ts::child_path;

}  // namespace ts::scene
