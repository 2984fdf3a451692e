// The progress overlay family: a full-screen overlay with a loading bar, shown while the next
// area opens behind it. One class per overlay (CRTP), so a member's statics are its own:
// ExitBox1 runs once, at its first start; ExitBox3 covers the way from the entrance to the
// beach and ExitBox2 the way from the beach to the wardrobe, each started again whenever the
// navigation activates its canvas and raises its static `ok`.
#pragma once

#include <string>
#include <type_traits>

#include "platform/render/ui.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace ts {

template <class Self>
class ProgressOverlay : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> loadingScene;  // the overlay shown while the bar fills
  eng::Ref<eng::Image> bar;            // the loading bar, filled from 0 to 1
  bool showAd = true;                  // the interstitial is still due in this run

  // The member's statics (common/statics.h): its run flag, when that is a static.
  template <class V>
  static void visit_statics(V& v) {
    if constexpr (std::is_same_v<decltype(&Self::ok), bool*>) v.value(std::string(Self::kTypeName) + ".ok", Self::ok, false);
  }
};

class ExitBox1 : public ProgressOverlay<ExitBox1> {
  ENG_COMPONENT(ExitBox1)
 public:
  bool ok = false;  // true: a run is going on
};

class ExitBox2 : public ProgressOverlay<ExitBox2> {
  ENG_COMPONENT(ExitBox2)
 public:
  static inline bool ok = false;  // true: a run is going on
};

class ExitBox3 : public ProgressOverlay<ExitBox3> {
  ENG_COMPONENT(ExitBox3)
 public:
  static inline bool ok = false;  // true: a run is going on
};

}  // namespace ts
