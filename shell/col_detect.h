// The loading screen's catch object: the thrown ball landing on it opens the entrance.
#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

namespace ts {

class ColDetect : public eng::Behaviour {
  ENG_COMPONENT(ColDetect)
 public:
  eng::Ref<eng::Object> LoadingScene;
  eng::Ref<eng::Object> EntranceScene;

  void collision_enter(eng::BoxCollider& other) override;
};

}  // namespace ts
