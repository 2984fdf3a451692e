// Keeps its scene object as the one live copy for the whole run; later copies remove their
// objects with the end of the frame, before they start.
#pragma once

#include "common/single_instance.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ts {

class NAScript : public eng::Behaviour {
  ENG_COMPONENT(NAScript)
 public:
  static inline eng::Ref<NAScript> instance;

  template <class V>
  static void visit_statics(V& v) {
    v.handle("NAScript.instance", instance);
  }

  void awake() override { claim_single_instance(instance, *this); }
  void on_destroy() override { release_single_instance(instance, *this); }
};

}  // namespace ts
