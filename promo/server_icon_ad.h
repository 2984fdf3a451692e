// The icon-ad manager, one per run. Its scene object carries the icon-ad canvas, which the main
// menu shows and hides through the canvas's enabled flag.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace ts {

class ServerIconAD : public eng::Behaviour {
  ENG_COMPONENT(ServerIconAD)
 public:
  // The single live component; empty before the scene made it, or once it is gone.
  static inline eng::Ref<ServerIconAD> serverAdInstance;

  template <class V>
  static void visit_statics(V& v) {
    v.handle("ServerIconAD.serverAdInstance", serverAdInstance);
  }

  void awake() override;
  void on_destroy() override;
};

}  // namespace ts
