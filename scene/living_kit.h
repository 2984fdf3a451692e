// Shared pieces of the areas' living props: a tap button wired to an operation by name, a
// swimming fish, the bobbing hand that points at the roster button until the roster is first
// opened, and the wiggle that a fish's swimming animation drives.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/render/ui.h"
#include "platform/scene/object.h"
#include "props/tap_button.h"
#include "scene/builder.h"

namespace ts::scene {

// Adds a tap button to `obj` that sends `op` to `target` when the finger is lifted on it (or,
// with `on_down`, as soon as it touches), with the press and tap blips.
TapButton& tap_to(eng::Object& obj, eng::Object* target, std::string op, bool on_down = false);

// A swimming fish under `parent` at its local spot: an emoji sprite on a child that wiggles
// with the fish's animation, its tap button (`FishClick`) and its movement.
struct FishDef {
  std::string name;
  std::string glyph;
  float size = 0.5f;
  float x = 0, y = 0;
  int order = 5;
  std::string_view layer = "Background";
  eng::Vec3 scale{1, 1, 1};  // the fish's own scale (to undo a squashed parent's)
};
eng::Object& swimming_fish(Builder& b, eng::Object& parent, const FishDef& def);

// The hand that bobs over the area's roster button until the roster is opened for the first
// time (its controller's `Pop` goes false), then goes for good.
eng::Object& roster_hint(Builder& b, eng::Object& canvas);

// Turns the fish's body to and fro with its animator's clock, so that a dart (animation speed
// 3) wiggles three times as fast.
class FishWiggle : public eng::Component {
 public:
  std::string_view type_name() const override { return "FishWiggle"; }
  std::shared_ptr<eng::Component> clone() const override { return std::make_shared<FishWiggle>(*this); }

  void update() override {
    const eng::Animator* a = object().get<eng::Animator>();
    eng::Object* body = object().child(0);
    if (!a || !body) return;
    body->set_local_euler({0, 0, kDegrees * std::sin(kPerSecond * a->play_time())});
  }

 private:
  static constexpr float kDegrees = 8;
  static constexpr float kPerSecond = 9;  // radians
};

// Hides its object once the controller's roster has been opened.
template <class Ctl>
class HideWhenRosterOpens : public eng::Component {
 public:
  std::string_view type_name() const override { return "HideWhenRosterOpens"; }
  std::shared_ptr<eng::Component> clone() const override { return std::make_shared<HideWhenRosterOpens>(*this); }
  void update() override {
    if (!Ctl::Pop) object().set_active(false);
  }
};

}  // namespace ts::scene
