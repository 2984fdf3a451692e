// The eight prop drags. Each member's settings:
//
// | member                | container             | lock              | collectable                | press sets Dragging_Bool | carried | floor  | pick-up | release        |
// |-----------------------|-----------------------|-------------------|----------------------------|--------------------------|---------|--------|---------|----------------|
// | Entrance_ObjDrag      | EntranceController    | CamEntranceMove   | Entrance_CollectableObj    | yes                      | 758     | -2.7   | second  | always         |
// | ClothEntrance_ObjDrag | EntranceController    | CamEntranceMove   | none                       | no                       | 758     | -2.98  | second  | always         |
// | ClothCScene_ObjDrag   | ClothCSceneController | CamClothMove      | none                       | no                       | 758     | -2.98  | second  | always         |
// | BeachScene_ObjDrag    | ClothCSceneController | CamClothMove      | none                       | no                       | 50      | -2.98  | none    | none           |
// | ClothDup_ObjDrag      | ClothCSceneController | CamClothMove      | ClothCScene_CollectableObj | yes                      | 758     | -2.7   | second  | when table ran |
// | BeachDup_ObjDrag      | BeachController       | CamBeachMove      | BeachScene_CollectableObj  | yes                      | 758     | -2.8   | last    | always         |
// | BeachDup2_ObjDrag     | BeachController       | CamBeachMove      | BeachScene_CollectableObj  | yes                      | 758     | -2.8   | last    | always         |
// | UW_ObjDrag            | UnderWaterController  | CamUnderWaterMove | UW_CollectableObj          | yes                      | 758     | -2.7   | second  | always         |
//
// The members without a collectable always run their drop table (and set Dragging_Bool first);
// the others only while the prop is free.
#pragma once

#include "areas/area_controllers.h"
#include "common/camera_locks.h"
#include "common/names.h"
#include "effects/collectables.h"
#include "objects/obj_drag.h"

namespace ts {

template <class C, class L, class Coll, const std::string_view& Container, bool SetsDragging, int Carried,
          PickUpSound Pick, ReleaseSound Rel>
struct ObjDragTraits {
  using Controller = C;
  using Lock = L;
  using Collectable = Coll;
  static constexpr std::string_view container = Container;
  static constexpr bool press_sets_dragging = SetsDragging;
  static constexpr int carried_order = Carried;
  static constexpr PickUpSound pick_up_sound = Pick;
  static constexpr ReleaseSound release_sound = Rel;
  static constexpr bool always_runs_table = std::is_void_v<Coll>;
};

struct EntranceObjDragTraits : ObjDragTraits<EntranceObj, CamEntranceMoveLock, Entrance_CollectableObj,
                                             kEntranceContainer, true, kOrderCarriedProp, PickUpSound::Second,
                                             ReleaseSound::Always> {
  static constexpr float floor_y = -2.7f;
};
struct ClothEntranceObjDragTraits : ObjDragTraits<EntranceObj, CamEntranceMoveLock, void, kEntranceContainer,
                                                  false, kOrderCarriedProp, PickUpSound::Second,
                                                  ReleaseSound::Always> {
  static constexpr float floor_y = -2.98f;
};
struct ClothCSceneObjDragTraits : ObjDragTraits<ClothCSceneObj, CamClothMoveLock, void, kClothContainer, false,
                                                kOrderCarriedProp, PickUpSound::Second, ReleaseSound::Always> {
  static constexpr float floor_y = -2.98f;
};
struct BeachSceneObjDragTraits : ObjDragTraits<ClothCSceneObj, CamClothMoveLock, void, kClothContainer, false,
                                               kOrderCarriedGarment, PickUpSound::None, ReleaseSound::None> {
  static constexpr float floor_y = -2.98f;
};
struct ClothDupObjDragTraits : ObjDragTraits<ClothCSceneObj, CamClothMoveLock, ClothCScene_CollectableObj,
                                             kClothContainer, true, kOrderCarriedProp, PickUpSound::Second,
                                             ReleaseSound::WhenTableRan> {
  static constexpr float floor_y = -2.7f;
};
struct BeachDupObjDragTraits : ObjDragTraits<BeachSceneObj, CamBeachMoveLock, BeachScene_CollectableObj,
                                             kBeachContainer, true, kOrderCarriedProp, PickUpSound::Last,
                                             ReleaseSound::Always> {
  static constexpr float floor_y = -2.8f;
};
struct UWObjDragTraits : ObjDragTraits<UnderWaterObj, CamUnderWaterMoveLock, UW_CollectableObj,
                                       kUnderWaterContainer, true, kOrderCarriedProp, PickUpSound::Second,
                                       ReleaseSound::Always> {
  static constexpr float floor_y = -2.7f;
};

// Entrance props that characters can use: surfaces A to C, the fish zone and the spots of the
// drink cans and the glass.
class Entrance_ObjDrag : public ObjDrag<Entrance_ObjDrag, EntranceObjDragTraits> {
  ENG_COMPONENT(Entrance_ObjDrag)
 public:
  void press_extra();
  void drop_table();
};

// Entrance props without a collectable: set at once onto the cloth spot or the floor line.
class ClothEntrance_ObjDrag : public ObjDrag<ClothEntrance_ObjDrag, ClothEntranceObjDragTraits> {
  ENG_COMPONENT(ClothEntrance_ObjDrag)
 public:
  void drop_table();
};

// Wardrobe garments from the two collections.
class ClothCScene_ObjDrag : public ObjDrag<ClothCScene_ObjDrag, ClothCSceneObjDragTraits> {
  ENG_COMPONENT(ClothCScene_ObjDrag)
};

// Wardrobe garments, the quiet form: no sounds, carried at 50, which they keep on the floor.
class BeachScene_ObjDrag : public ObjDrag<BeachScene_ObjDrag, BeachSceneObjDragTraits> {
  ENG_COMPONENT(BeachScene_ObjDrag)
 public:
  void drop_table();
};

// Wardrobe shelf props with a collectable.
class ClothDup_ObjDrag : public ObjDrag<ClothDup_ObjDrag, ClothDupObjDragTraits> {
  ENG_COMPONENT(ClothDup_ObjDrag)
};

// Beach props.
class BeachDup_ObjDrag : public ObjDrag<BeachDup_ObjDrag, BeachDupObjDragTraits> {
  ENG_COMPONENT(BeachDup_ObjDrag)
};

// Beach props kept at the far left end: carried only while left of x -54, and put back to x -55
// when let go further right.
class BeachDup2_ObjDrag : public ObjDrag<BeachDup2_ObjDrag, BeachDupObjDragTraits> {
  ENG_COMPONENT(BeachDup2_ObjDrag)
 public:
  static constexpr float kKeepLeftOfX = -54.0f;
  static constexpr float kPutBackX = -55.0f;

  bool carry_allowed() const;
  void release_before_table();
};

// Underwater props: three rock surfaces, else the floor line.
class UW_ObjDrag : public ObjDrag<UW_ObjDrag, UWObjDragTraits> {
  ENG_COMPONENT(UW_ObjDrag)
 public:
  void drop_table();
};

extern template class ObjDrag<Entrance_ObjDrag, EntranceObjDragTraits>;
extern template class ObjDrag<ClothEntrance_ObjDrag, ClothEntranceObjDragTraits>;
extern template class ObjDrag<ClothCScene_ObjDrag, ClothCSceneObjDragTraits>;
extern template class ObjDrag<BeachScene_ObjDrag, BeachSceneObjDragTraits>;
extern template class ObjDrag<ClothDup_ObjDrag, ClothDupObjDragTraits>;
extern template class ObjDrag<BeachDup_ObjDrag, BeachDupObjDragTraits>;
extern template class ObjDrag<BeachDup2_ObjDrag, BeachDupObjDragTraits>;
extern template class ObjDrag<UW_ObjDrag, UWObjDragTraits>;

}  // namespace ts
