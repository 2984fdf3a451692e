// Must not compile: a prop drag whose drop table is misspelt.
#include "objects/obj_drags.h"

namespace ts {

class Misspelt_ObjDrag : public ObjDrag<Misspelt_ObjDrag, UWObjDragTraits> {
  ENG_COMPONENT(Misspelt_ObjDrag)
 protected:
  void drop_tabel() override {}
};

}  // namespace ts
