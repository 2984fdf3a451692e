// The progress overlay family: a loading bar over the whole screen while an area switch
// happens behind it. One class per overlay (CRTP), so each member has statics of its own.
// ExitBox1 runs once; ExitBox3 (entrance to beach) and ExitBox2 (beach to wardrobe) run again
// each time the navigation shows their canvas and raises their static `ok`.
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
