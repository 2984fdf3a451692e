// The four character drags and their settings.
#pragma once

#include "areas/area_controllers.h"
#include "characters/chrctr_drag.h"
#include "common/names.h"

namespace ts {

// The settings most members share (the fields are described at ChrctrDrag); each member's
// traits derive from them and from its area, and name what is its own.
struct ChrctrDragDefaults {
  static constexpr float ground_y = -2.72f;
  static constexpr std::string_view placed_layer = kLayerDefault;
  static constexpr bool underwater = false;
  static constexpr bool beach = false;
  static constexpr bool strict_close = false;
};
struct EntranceDragTraits : AtEntrance, ChrctrDragDefaults {
  static constexpr float return_dist = 1.2f;
  static constexpr bool strict_close = true;
};
struct ClothDragTraits : AtWardrobe, ChrctrDragDefaults {
  static constexpr float return_dist = 0.8f;
};
struct UnderWaterDragTraits : AtUnderWater, ChrctrDragDefaults {
  static constexpr float return_dist = 1.0f;
  static constexpr bool underwater = true;
};
struct BeachDragTraits : AtBeach, ChrctrDragDefaults {
  static constexpr float return_dist = 0.8f;
  static constexpr float ground_y = -2.46f;
  static constexpr std::string_view placed_layer = kLayerD;
  static constexpr bool beach = true;
};

class Entrance_ChrctrDrag : public ChrctrDrag<Entrance_ChrctrDrag, EntranceDragTraits> {
  ENG_COMPONENT(Entrance_ChrctrDrag)
};

class ClothCScene_ChrctrDrag : public ChrctrDrag<ClothCScene_ChrctrDrag, ClothDragTraits> {
  ENG_COMPONENT(ClothCScene_ChrctrDrag)
};

class UW_ChrctrDrag : public ChrctrDrag<UW_ChrctrDrag, UnderWaterDragTraits> {
  ENG_COMPONENT(UW_ChrctrDrag)
};

// The beach's drag: its own pick-up steps (leaving the drums, standing upright, noting a
// carried prop, hiding the shadow); its release lands on the beach's ground line.
class BeachScene_ChrctrDrag : public ChrctrDrag<BeachScene_ChrctrDrag, BeachDragTraits> {
  ENG_COMPONENT(BeachScene_ChrctrDrag)
 public:
  bool Guitar = false;  // it carries a prop ("Guitar", "Collecter", "Metal", "Organic", "Ball")
  float Boat_Dis = 0;
  float Sub_Dis = 0;

  void start() override;

 protected:
  void pick_up_clear_flags() override { Guitar = false; }
  void pick_up_leave_seat() override;
  void pick_up_straighten() override;
  void pick_up_look_at_hierarchy() override;
};

extern template class ChrctrDrag<Entrance_ChrctrDrag, EntranceDragTraits>;
extern template class ChrctrDrag<ClothCScene_ChrctrDrag, ClothDragTraits>;
extern template class ChrctrDrag<UW_ChrctrDrag, UnderWaterDragTraits>;
extern template class ChrctrDrag<BeachScene_ChrctrDrag, BeachDragTraits>;

}  // namespace ts
