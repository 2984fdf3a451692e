#include "objects/obj_drags.h"

#include "objects/obj_drag_impl.h"

namespace ts {

// The family's shared code, compiled once for every member.
template class ObjDrag<Entrance_ObjDrag, EntranceObjDragTraits>;
template class ObjDrag<ClothEntrance_ObjDrag, ClothEntranceObjDragTraits>;
template class ObjDrag<ClothCScene_ObjDrag, ClothCSceneObjDragTraits>;
template class ObjDrag<BeachScene_ObjDrag, BeachSceneObjDragTraits>;
template class ObjDrag<ClothDup_ObjDrag, ClothDupObjDragTraits>;
template class ObjDrag<BeachDup_ObjDrag, BeachDupObjDragTraits>;
template class ObjDrag<BeachDup2_ObjDrag, BeachDupObjDragTraits>;
template class ObjDrag<UW_ObjDrag, UWObjDragTraits>;

bool BeachDup2_ObjDrag::carry_allowed() const { return object().position().x < kKeepLeftOfX; }

// Whatever Dragging_Bool says: a prop let go right of the far-left end goes back into it.
void BeachDup2_ObjDrag::release_before_table() {
  eng::Object& me = object();
  const eng::Vec3 p = me.position();
  if (p.x > kKeepLeftOfX) me.set_position({kPutBackX, p.y, 0});
}

}  // namespace ts
