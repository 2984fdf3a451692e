// What a carried prop's drag offers the rest of the game, whatever its area: the fields that
// collectables and the dump read and write, and the hop that a knock-off shares with the drop
// tables. The prop drag family (objects/) derives from it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"

namespace ts {

// Jumps the prop's local position to `end` (one jump of `height`, `seconds`, default easing)
// and runs `landed` when it arrives. While it runs the prop's drag counts it as hopping, so a
// press takes the prop out of the hop instead of fighting it.
void hop(eng::Object& prop, eng::Vec3 end, float height, float seconds, std::function<void()> landed);

class ObjDragCore : public eng::Behaviour {
 public:
  eng::Vec3 screenPoint;  // z: the depth of the pointer's screen position; nothing sets it
  eng::Vec3 offset;       // prop minus pointer, world units, at the press
  eng::Vec3 Pos;          // local position when the component started (home hops)
  eng::Vec3 Oscal;        // local scale when the component started
  std::int32_t Sort = 0;  // the sprite's resting sorting order, read at start
  bool Dragging_Bool = true;  // the prop is free: carrying moves it, the release places it

  // A pointer pressed on this prop and not released yet.
  bool held() const { return held_; }
  bool hopping() const { return hop_tween_ != 0; }

 protected:
  // The pointer's world position at the depth of `screenPoint`.
  std::optional<eng::Vec3> pointer() const;
  // The same, kept to the view's width while carrying.
  std::optional<eng::Vec3> carrying_pointer() const;
  // Ends a running hop at once (its landing action does not run).
  void stop_hop();

  bool held_ = false;

 private:
  friend void hop(eng::Object&, eng::Vec3, float, float, std::function<void()>);
  std::uint64_t hop_tween_ = 0;  // id of the running hop's tween, 0 when none
};

}  // namespace ts
