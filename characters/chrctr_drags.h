// The four character drags and their settings.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "areas/area_controllers.h"
#include "characters/beach_landings.h"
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
// carried prop, hiding the swim ring) and its own release: back into the roster, onto the
// submarine's or the boat's seat, the drum kit, one of four zones or the ground line.
class BeachScene_ChrctrDrag : public ChrctrDrag<BeachScene_ChrctrDrag, BeachDragTraits> {
  ENG_COMPONENT(BeachScene_ChrctrDrag)
 public:
  bool Guitar = false;  // it carries a prop ("Guitar", "Collecter", "Metal", "Organic", "Ball")
  float Boat_Dis = 0;   // world distance to the boat's seat at the release
  float Sub_Dis = 0;    // world distance to the submarine's seat at the release

  void start() override;
  void release() override;

  // The case the last release applied.
  beach_chrctr::Landing landing() const { return landing_; }

 protected:
  void pick_up_clear_flags() override;
  void pick_up_leave_seat() override;
  void pick_up_straighten() override;
  void pick_up_look_at_hierarchy() override;
  void roster_pose() override;
  void roster_let_go() override;

 private:
  beach_chrctr::Landing choose(bool open, bool near_roster, eng::Object* sub, eng::Object* boat, eng::Object* drums);
  void land(beach_chrctr::Landing how, eng::Object* sub, eng::Object* boat, eng::Object* drums);
  // The landing's layer on every part, and the held props' colliders on again.
  void placed_on(std::string_view layer);
  // Onto a seat: smaller, its child, and a hop into it.
  void sit(eng::Object& seat, std::function<void()> done);
  // A resting spot local to the parent, moved sideways where the child could not reach it.
  eng::Vec3 at_rest(eng::Vec3 local);
  // A hop to a spot local to "BeachController", kept where the child can reach it.
  void hop_to(eng::Vec3 local, std::function<void()> done);
  // Sets the sorting order of the character's own sprite, if it has one, to `Sort`.
  std::function<void()> sort_at_end();
  void drop_guitar(eng::Object& guitar, eng::Object& container);
  void drop_ball(eng::Object& ball, eng::Object& container);
  void skip(std::string_view what);

  beach_chrctr::Landing landing_ = beach_chrctr::Landing::None;
  std::vector<std::uint64_t> landing_tweens_;  // the running landing, cut short by a pick-up
};

extern template class ChrctrDrag<Entrance_ChrctrDrag, EntranceDragTraits>;
extern template class ChrctrDrag<ClothCScene_ChrctrDrag, ClothDragTraits>;
extern template class ChrctrDrag<UW_ChrctrDrag, UnderWaterDragTraits>;
extern template class ChrctrDrag<BeachScene_ChrctrDrag, BeachDragTraits>;

}  // namespace ts
