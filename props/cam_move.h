// Camera pan: one member per area. A press anywhere on the screen followed by a sideways swipe
// slides the area's camera opposite to the finger, within the area's bounds, while the area's
// camera lock `CamMove` is true. The drag handlers of the area clear the lock at their press
// and set it at their release, so dragging a thing never pans the camera.
//
// The component moves its own object (the area's camera) along x only; y stays, z is forced
// to -10 on every panning frame. The beach member also switches the beach's sounds between
// the open beach and the music stage at its far left end.
#pragma once

#include <string_view>

#include "common/camera_locks.h"
#include "platform/input/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace ts {

// What sets one pan member apart.
struct CamPanBounds {
  float min_x;
  float max_x;
};

inline constexpr float kCamPanDepth = -10.0f;   // camera z on every panning frame
inline constexpr float kCamPanFollow = 18.0f;   // smoothing: share of the gap closed per second
inline constexpr float kBeachStageX = -56.0f;   // camera x below this is the music stage

// The shared pan. `Self` is the member class; `Lock` holds its static `CamMove`.
template <class Self, class Lock>
class CamPan : public eng::Behaviour, public Lock {
 public:
  eng::Ref<eng::Camera> myCamera;
  bool press = false;
  eng::Vec3 TouchStartingPosition;
  eng::Vec3 currentTouchPosition;
  eng::Vec3 CameraStartingPostion;

  void start() override {
    press = false;
    Lock::CamMove = true;
    static_cast<Self*>(this)->reset_extra();
    myCamera = find_main_camera();
  }

  void update() override;

 protected:
  void reset_extra() {}
  void after_pan() {}

 private:
  eng::Ref<eng::Camera> find_main_camera() const;
  eng::Camera* camera();
};

class CamEntranceMove : public CamPan<CamEntranceMove, CamEntranceMoveLock> {
  ENG_COMPONENT(CamEntranceMove)
 public:
  static constexpr CamPanBounds kBounds{-3.88f, 3.9f};
};

class CamClothMove : public CamPan<CamClothMove, CamClothMoveLock> {
  ENG_COMPONENT(CamClothMove)
 public:
  static constexpr CamPanBounds kBounds{-3.39f, 3.37f};
};

class CamUnderWaterMove : public CamPan<CamUnderWaterMove, CamUnderWaterMoveLock> {
  ENG_COMPONENT(CamUnderWaterMove)
 public:
  static constexpr CamPanBounds kBounds{-2.37f, 2.39f};
};

// The beach pans far to the left, onto the music stage. Leaving the stage pauses whatever the
// stage plays and brings back the background sound; coming back resumes exactly the stage
// sounds that were interrupted. The switch is made only on panning frames.
class CamBeachMove : public CamPan<CamBeachMove, CamBeachMoveLock> {
  ENG_COMPONENT(CamBeachMove)
 public:
  static constexpr CamPanBounds kBounds{-74.785f, 6.56f};

  // The guitar, the drums, the music system were paused by this component on leaving the
  // stage and are due to be played again on coming back.
  bool GuiSound = false;
  bool DrumSound = false;
  bool Music_Sound = false;

 private:
  friend class CamPan<CamBeachMove, CamBeachMoveLock>;
  void reset_extra() { GuiSound = DrumSound = Music_Sound = false; }
  void after_pan();
};

extern template class CamPan<CamEntranceMove, CamEntranceMoveLock>;
extern template class CamPan<CamClothMove, CamClothMoveLock>;
extern template class CamPan<CamBeachMove, CamBeachMoveLock>;
extern template class CamPan<CamUnderWaterMove, CamUnderWaterMoveLock>;

}  // namespace ts
