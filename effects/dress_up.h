// Dress-up: a character's shirt and trousers are parts of the character (a body part and two
// sleeves, an upper part and two legs) that show garment looks. A loose garment is a flat
// object named after its garment; carried onto a character it is exchanged: the character's
// parts take the new garment's looks, and the object turns into the garment worn before and
// falls to the floor beside its wearer, folded.
//
// The catalogue `ClothsControl` holds every garment's looks and folded picture, all named by
// the garment's name. A garment has no sleeve or leg look when it has none of them: that part
// of the wearer turns transparent.
#pragma once

#include <string>
#include <vector>

#include "common/names.h"
#include "platform/render/picture.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace eng {
class BoxCollider;
}

namespace ts {

inline constexpr std::string_view kDressSound = "DressSound";
inline constexpr float kThrowOffY = -2.98f;  // local y the garment worn before lands on
inline constexpr float kThrowOffJump = 1.0f;
inline constexpr float kThrowOffSeconds = 0.5f;
inline constexpr int kThrownOffOrder = 5;

using PictureList = std::vector<eng::PictureRef>;

// The wardrobe catalogue, one per scene.
class ClothsControl : public eng::Behaviour {
  ENG_COMPONENT(ClothsControl)
 public:
  PictureList Body_Shirt, Leftarm_Shirt, Rightarm_Shirt;
  PictureList Upper_Pant, Left_Pant, Right_Pant;
  PictureList FoldedShirts, FoldedPants;
  static inline eng::Ref<ClothsControl> instance;

  void start() override;
  void on_destroy() override;
};

// The parts one changer dresses and where it notes the garment taken off.
struct DressParts {
  eng::SpriteMesh* main;
  eng::SpriteMesh* left;
  eng::SpriteMesh* right;
  std::string* prev;
};

// The catalogue's lists one changer reads: the main part's looks, the left and right limbs'
// looks and the folded pictures.
struct CatalogueLists {
  PictureList ClothsControl::*main;
  PictureList ClothsControl::*left;
  PictureList ClothsControl::*right;
  PictureList ClothsControl::*folded;
};

// Shared steps of both changers.
class DressCore : public eng::Behaviour {
 public:
  bool onetime = true;  // ready: no thrown-off garment is still on its way down

  void on_enable() override { onetime = true; }

 protected:
  void change(eng::BoxCollider& other, int layer, const DressParts& parts, const CatalogueLists& lists);

 private:
  eng::Routine ready_after_landing();
};

// Traits, named fields: `Fields` (the member's named parts and `Prev...`, with `parts()`),
// `layer` (the object layer of the garments it takes), `lists` (its CatalogueLists).
template <class Self, class Traits>
class DressChange : public DressCore, public Traits::Fields {
 public:
  void trigger_enter(eng::BoxCollider& other) override {
    change(other, Traits::layer, Traits::Fields::parts(), Traits::lists);
  }
};

struct ShirtFields {
  eng::Ref<eng::SpriteMesh> Shirt, LeftArm, RightArm;
  std::string PrevShirt;
  DressParts parts() { return {Shirt.get(), LeftArm.get(), RightArm.get(), &PrevShirt}; }
};
struct PantFields {
  eng::Ref<eng::SpriteMesh> PantUpper, LeftLeg, RightLeg;
  std::string PrevPant;
  DressParts parts() { return {PantUpper.get(), LeftLeg.get(), RightLeg.get(), &PrevPant}; }
};

struct ShirtChangeTraits {
  using Fields = ShirtFields;
  static constexpr int layer = kObjLayerShirt;
  static constexpr CatalogueLists lists{&ClothsControl::Body_Shirt, &ClothsControl::Leftarm_Shirt,
                                        &ClothsControl::Rightarm_Shirt, &ClothsControl::FoldedShirts};
};
struct PantChangeTraits {
  using Fields = PantFields;
  static constexpr int layer = kObjLayerTrousers;
  static constexpr CatalogueLists lists{&ClothsControl::Upper_Pant, &ClothsControl::Left_Pant,
                                        &ClothsControl::Right_Pant, &ClothsControl::FoldedPants};
};

class ShirtChange : public DressChange<ShirtChange, ShirtChangeTraits> {
  ENG_COMPONENT(ShirtChange)
};

class PantChange : public DressChange<PantChange, PantChangeTraits> {
  ENG_COMPONENT(PantChange)
};

}  // namespace ts
