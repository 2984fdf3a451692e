// The tap button: how a tappable prop (a vehicle, the shower, a fish) hears a tap. A press that
// starts on the button's own collider, with no other collider in front of it, is followed with
// that one finger (or the mouse) until it is released: the button grows while the finger is on
// it, shrinks when the finger slides off, and sends `TouchDown` at the press and `TouchUp` when
// the finger is lifted on the button, by name, to `targetObject`. Other components switch the
// button off (its enabled flag) to refuse new presses while they are busy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/camera.h"
#include "platform/physics/physics.h"
#include "platform/render/picture.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace ts {

inline constexpr float kTapBoxDepth = 0.2f;           // z size of a collider the button adds
inline constexpr float kTapRayReach = 100000000.0f;   // how far a press's ray looks for the button
inline constexpr float kTapInFrontMargin = 0.01f;     // a collider nearer than the hit by this is in front

class TapButton : public eng::Behaviour {
  ENG_COMPONENT(TapButton)
 public:
  eng::Ref<eng::Camera> viewCamera;  // found at start when not set
  std::int32_t ObjectNumber = 0;     // when not 0, the messages' one int argument
  // Pictures of the button's own sprite (names in `pictures`, the sprite's picture set), and
  // the same as indices, worked out at start; -1 leaves the picture as it is.
  std::string buttonDownSprite, buttonUpSprite, buttonPressedSprite;
  std::int32_t buttonDownSpriteId = -1, buttonUpSpriteId = -1, buttonPressedSpriteId = -1;
  // Clip names, played once on the button's audio source: press (and sliding back on),
  // sliding off, completed tap. Empty plays nothing.
  std::string buttonDownSound, buttonUpSound, buttonPressedSound;
  eng::Ref<eng::Object> targetObject;
  std::string TouchDown;  // sent when a press starts; empty sends nothing
  std::string TouchUp;    // sent when a press ends on the button; empty sends nothing
  eng::Ref<eng::SpriteRenderer> sprite;  // the button's own sprite, if it has one
  bool buttonDown = false;               // a press is being handled
  float targetScale = 1.1f;              // scale while pressed, relative to the scale at the press
  float scaleTime = 0.05f;               // real seconds per scale change
  float pressedWaitTime = 0.3f;          // real seconds showing the pressed picture after a tap
  std::vector<eng::PictureRef> pictures;  // the sprite's picture set

  // Whether the finger of the running press is on the button.
  bool counts_as_pressed() const { return pressed_; }

  void on_enable() override;
  void on_disable() override;
  void start() override;
  void update() override;

 private:
  // The finger being followed; none: the mouse.
  using Finger = std::optional<int>;
  eng::Routine press_sequence(Finger finger);
  // Whether a ray through the screen point meets the button first, nothing in front of it.
  bool hit_first(eng::Vec3 screen) const;
  // Whether another enabled tap button's box meets the ray as near as this one's and draws in front.
  bool tied_with_front_button(const eng::Ray& ray, float distance) const;
  // Whether a ray through the screen point meets the button's collider at all.
  bool hit_own(eng::Vec3 screen) const;
  // Where the followed pointer is; none once it was released.
  std::optional<eng::Vec3> pointer(Finger finger) const;
  // One frame of a scale change from s x a to s x b that began at real time `t0`; true when done.
  bool scale_step(float a, float b, double t0);
  void show(std::int32_t id);
  void sound(const std::string& clip);
  void send(const std::string& op);
  int picture_index(const std::string& name) const;
  eng::Camera* camera() const;
  eng::BoxCollider* collider() const;

  bool pressed_ = false;   // the press's finger is on the button
  bool running_ = false;   // a press sequence is under way
  eng::Vec3 press_scale_;  // s: the local scale at the press
};

}  // namespace ts
