// The eight prop drags and their settings.
#pragma once

#include "areas/area_controllers.h"
#include "common/camera_locks.h"
#include "common/names.h"
#include "effects/collectables.h"
#include "objects/obj_drag.h"

namespace ts {

// The settings most members share (the fields are described at ObjDrag); each member's traits
// derive from them and from its area, and name what is its own.
struct ObjDragDefaults {
  static constexpr bool press_sets_dragging = true;
  static constexpr int carried_order = kOrderCarriedProp;
  static constexpr float floor_y = -2.7f;
  static constexpr PickUpSound pick_up_sound = PickUpSound::Second;
  static constexpr ReleaseSound release_sound = ReleaseSound::Always;
};

struct EntranceObjDragTraits : AtEntrance, ObjDragDefaults {
  using Collectable = Entrance_CollectableObj;
};
struct ClothEntranceObjDragTraits : AtEntrance, ObjDragDefaults {
  using Collectable = void;
  static constexpr bool press_sets_dragging = false;
  static constexpr float floor_y = -2.98f;
};
struct ClothCSceneObjDragTraits : AtWardrobe, ObjDragDefaults {
  using Collectable = void;
  static constexpr bool press_sets_dragging = false;
  static constexpr float floor_y = -2.98f;
};
struct BeachSceneObjDragTraits : AtWardrobe, ObjDragDefaults {
  using Collectable = void;
  static constexpr bool press_sets_dragging = false;
  static constexpr int carried_order = kOrderCarriedGarment;
  static constexpr float floor_y = -2.98f;
  static constexpr PickUpSound pick_up_sound = PickUpSound::None;
  static constexpr ReleaseSound release_sound = ReleaseSound::None;
};
struct ClothDupObjDragTraits : AtWardrobe, ObjDragDefaults {
  using Collectable = ClothCScene_CollectableObj;
  static constexpr ReleaseSound release_sound = ReleaseSound::WhenTableRan;
};
struct BeachDupObjDragTraits : AtBeach, ObjDragDefaults {
  using Collectable = BeachScene_CollectableObj;
  static constexpr float floor_y = -2.8f;
  static constexpr PickUpSound pick_up_sound = PickUpSound::Last;
};
struct UWObjDragTraits : AtUnderWater, ObjDragDefaults {
  using Collectable = UW_CollectableObj;
};

// Entrance props with a collectable; entrance_drop.cpp's table says where each one lands.
class Entrance_ObjDrag : public ObjDrag<Entrance_ObjDrag, EntranceObjDragTraits> {
  ENG_COMPONENT(Entrance_ObjDrag)
 protected:
  void press_extra() override;
  void drop_table() override;
};

// Entrance props without a collectable: set at once onto the cloth spot or the floor line.
class ClothEntrance_ObjDrag : public ObjDrag<ClothEntrance_ObjDrag, ClothEntranceObjDragTraits> {
  ENG_COMPONENT(ClothEntrance_ObjDrag)
 protected:
  void drop_table() override;
};

// Wardrobe garments from the two collections (wardrobe_drop.cpp): carried they show their open
// picture; let go over the collection of their kind they are filed back, elsewhere they lie
// folded on the floor line.
class ClothCScene_ObjDrag : public ObjDrag<ClothCScene_ObjDrag, ClothCSceneObjDragTraits> {
  ENG_COMPONENT(ClothCScene_ObjDrag)
 protected:
  void press_extra() override;
  void drop_table() override;
};

// Wardrobe garments, the quiet form: no sounds, carried at 50, which they keep on the floor,
// never filed back.
class BeachScene_ObjDrag : public ObjDrag<BeachScene_ObjDrag, BeachSceneObjDragTraits> {
  ENG_COMPONENT(BeachScene_ObjDrag)
 protected:
  void press_extra() override;
  void drop_table() override;
};

// Wardrobe shelf props with a collectable: the four shelves, the side surface, the towel's own
// spot, else the floor line. A shoe's child 0 (the other shoe) and the towel's (hanging open)
// show only while worn or carried.
class ClothDup_ObjDrag : public ObjDrag<ClothDup_ObjDrag, ClothDupObjDragTraits> {
  ENG_COMPONENT(ClothDup_ObjDrag)
 protected:
  void press_after_sound() override;
  void release_before_table() override;
  void drop_table() override;
};

// Beach props (beach_drop.cpp): burger and collector spots, the cone's stand, the boat (where
// they rock), home from the bay, the ice creams' and the watermelon's heights, else the floor
// line, down which a ball glides and bounces. Picking one up undoes what holding it meant: the
// rocking stops, a guitar stops playing, a ball leaves its holder's hands.
class BeachDup_ObjDrag : public ObjDrag<BeachDup_ObjDrag, BeachDupObjDragTraits> {
  ENG_COMPONENT(BeachDup_ObjDrag)
 protected:
  void press_after_sound() override;
  void press_extra() override;
  void release_before_table() override;
  void drop_table() override;
};

// Beach props kept at the far left end: carried only while left of x -54, and put back to x -55
// when let go further right (unless a character holds it by then).
class BeachDup2_ObjDrag : public ObjDrag<BeachDup2_ObjDrag, BeachDupObjDragTraits> {
  ENG_COMPONENT(BeachDup2_ObjDrag)
 public:
  static constexpr float kKeepLeftOfX = -54.0f;
  static constexpr float kPutBackX = -55.0f;

 protected:
  void press_after_sound() override;
  void press_extra() override;
  bool carry_allowed() const override;
  void release_before_table() override;
  void drop_table() override;
};

// Underwater props: three rock surfaces, else the floor line.
class UW_ObjDrag : public ObjDrag<UW_ObjDrag, UWObjDragTraits> {
  ENG_COMPONENT(UW_ObjDrag)
 protected:
  void drop_table() override;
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
