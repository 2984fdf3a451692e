/*
 * Instantiates the drag templates for the members; the header declares the same instantiations
 * extern, so a member missing here would fail to link.
 */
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
// Shares its traits with the line above, but Self differs, making it a separate class.
template class ObjDrag<BeachDup2_ObjDrag, BeachDupObjDragTraits>;
template class ObjDrag<UW_ObjDrag, UWObjDragTraits>;

}  // namespace ts
