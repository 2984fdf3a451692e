// The collectables of the entrance, the wardrobe and the underwater world (rows over the shared
// mechanism), and the beach's, which has rules of its own (beach_collectable.h).
#pragma once

#include "areas/area_controllers.h"
#include "common/names.h"
#include "effects/beach_collectable.h"
#include "effects/collectable.h"

namespace ts {

inline constexpr int kUWCoinLooseOrder = 6;  // an underwater coin knocked out of a hand

// Each member's settings (the fields are described at CollectableObj), with its area's.
// Entrance: necklace, food, hand-held item, hat, glasses.
struct EntranceCollectableTraits : AtEntrance {
  static constexpr float knock_jump = 0.4f;
  static constexpr std::optional<int> knock_order = std::nullopt;
  static constexpr EffectRow rows[] = {
      {"Mala", kNeckPlace, true, {0, 0, 0}, OrderFrom::NeckPart, 0, 1, 5, Look::Worn},
      {"Food", kMouthPlace, false, {0, 0.1f, 0}, OrderFrom::Unchanged, 0, 0, 0, Look::Eaten},
      {"Collecter", kHandPlace, true, {1.5f, 0, 0}, OrderFrom::Part, 4, 4, 6, Look::None},
      {"Hat", kHatPlace, true, {0, -0.08f, 0}, OrderFrom::Part, 0, 4, 6, Look::None},
      {"Glass", kGlassesPlace, true, {0, -0.014f, 0}, OrderFrom::Part, 0, 10, 6, Look::None},
  };
};

// Wardrobe: hand-held item, hat, glasses, shoes.
struct ClothCollectableTraits : AtWardrobe {
  static constexpr float knock_jump = 0.7f;
  static constexpr std::optional<int> knock_order = std::nullopt;
  static constexpr EffectRow rows[] = {
      {"Collecter", kHandPlace, true, {1.5f, 0, 0}, OrderFrom::Part, 4, 10, 6, Look::None},
      {"Hat", kHatPlace, true, {0, -0.08f, 0}, OrderFrom::Part, 0, 2, 6, Look::None},
      {"Glass", kGlassesPlace, true, {0, -0.014f, 0}, OrderFrom::Part, 0, 10, 6, Look::None},
      {"Shoe", kShoePlace, true, {0, 0, 0}, OrderFrom::Part, 8, 1, 3, Look::SecondShoe},
  };
};

// Underwater: a coin in the hand, a crown on the head (never knocking anything off).
struct UnderWaterCollectableTraits : AtUnderWater {
  static constexpr float knock_jump = 0.7f;
  static constexpr std::optional<int> knock_order = kUWCoinLooseOrder;
  static constexpr EffectRow rows[] = {
      {"GoldCoin", kHandPlace, true, {0, 0, 0}, OrderFrom::Fixed, 0, kOrderEatenProp, 0, Look::None},
      {"Crown", kHatPlace, false, {0, 0, 0}, OrderFrom::Part, 0, 1, 6, Look::None},
  };
};

class Entrance_CollectableObj : public CollectableObj<Entrance_CollectableObj, EntranceCollectableTraits> {
  ENG_COMPONENT(Entrance_CollectableObj)
};

class ClothCScene_CollectableObj : public CollectableObj<ClothCScene_CollectableObj, ClothCollectableTraits> {
  ENG_COMPONENT(ClothCScene_CollectableObj)
};

class UW_CollectableObj : public CollectableObj<UW_CollectableObj, UnderWaterCollectableTraits> {
  ENG_COMPONENT(UW_CollectableObj)
};

extern template class CollectableObj<Entrance_CollectableObj, EntranceCollectableTraits>;
extern template class CollectableObj<ClothCScene_CollectableObj, ClothCollectableTraits>;
extern template class CollectableObj<UW_CollectableObj, UnderWaterCollectableTraits>;

}  // namespace ts
