// Must not compile: a member of each family with a misspelt hook (one family per HOOK_FAMILY).
#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "objects/obj_drags.h"
#include "props/cam_move.h"

namespace ts {

#if HOOK_FAMILY == 1
// Each branch declares one class whose protected override names a function that its base does not
// declare, and the override keyword turns that into a compile error. HOOK_FAMILY selects a single
// branch, so each family needs its own compile run.
class Misspelt_ObjDrag : public ObjDrag<Misspelt_ObjDrag, UWObjDragTraits> {
  ENG_COMPONENT(Misspelt_ObjDrag)
 protected:
  // Without override this would compile as a new function of the derived class.
  void drop_tabel() override {}
};
#elif HOOK_FAMILY == 2
class Misspelt_ChrctrDrag : public ChrctrDrag<Misspelt_ChrctrDrag, UnderWaterDragTraits> {
  ENG_COMPONENT(Misspelt_ChrctrDrag)
 protected:
  void pick_up_straigthen() override {}
};
#elif HOOK_FAMILY == 3
struct MisspeltAreaTraits {
  static constexpr std::string_view container = kUnderWaterContainer;
  static constexpr int stride = 42;
};
class MisspeltObj : public AreaController<MisspeltObj, MisspeltAreaTraits> {
  ENG_COMPONENT(MisspeltObj)
 protected:
  void setup_start_value() override {}
};
#elif HOOK_FAMILY == 4
class CamMisspeltMove : public CamPan<CamMisspeltMove, CamUnderWaterPanTraits> {
  ENG_COMPONENT(CamMisspeltMove)
 protected:
  void after_pann() override {}
};
#endif

}  // namespace ts
