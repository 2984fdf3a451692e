// One live component of a kind for the whole run (the ad manager, the icon-ad manager, the
// music): the first copy to wake takes the handle, every later copy removes its own object.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace ts {

// How a later copy goes: with the end of the frame, or at once.
enum class CopyRemoval { EndOfFrame, Now };

// For awake(): makes `self` the live instance in `slot` and keeps a root object across scene
// loads; returns false when another instance is live and this copy's object is being removed.
template <class T>
bool claim_single_instance(eng::Ref<T>& slot, T& self, CopyRemoval removal = CopyRemoval::EndOfFrame) {
  if (slot && slot.get() != &self) {
    if (removal == CopyRemoval::Now) {
      self.world().destroy_immediate(self.object());
    } else {
      self.world().destroy(self.object());
    }
    return false;
  }
  slot = self.template ref<T>();
  if (!self.object().parent()) self.object().dont_destroy_on_load();
  return true;
}

// For on_destroy(): empties `slot` if it still holds `self`.
template <class T>
void release_single_instance(eng::Ref<T>& slot, const T& self) {
  if (slot.get() == &self) slot.reset();
}

}  // namespace ts
