// The camera pan family: one member per area (CRTP over a traits struct). While the area's
// lock `CamMove` is true, a press and a sideways swipe move the component's object (the area's
// camera) along x, opposite to the finger and within the member's bounds; z is pinned to
// `kCamPanDepth` on every panning frame. Drags clear the lock between their press and release.
#pragma once

#include <string>
#include <string_view>

#include "common/camera_locks.h"
#include "platform/input/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace ts {

inline constexpr float kCamPanDepth = -10.0f;   // camera z on every panning frame
inline constexpr float kCamPanFollow = 18.0f;   // smoothing: share of the gap closed per second
inline constexpr float kBeachStageX = -56.0f;   // camera x below this is the music stage

// Traits, named fields: `Lock` (the camera lock holder, a base of the member, so the lock reads
// as `CamEntranceMove::CamMove`). The pan's bounds are the lock's, which the landing rules read too.
template <class Self, class Traits>
class CamPan : public eng::Behaviour, public Traits::Lock {
 public:
  using Lock = typename Traits::Lock;
  static constexpr CamPanBounds kBounds = Lock::kBounds;

  eng::Ref<eng::Camera> myCamera;
  bool press = false;
  eng::Vec3 TouchStartingPosition;
  eng::Vec3 currentTouchPosition;
  eng::Vec3 CameraStartingPostion;

  void start() override {
    press = false;
    Lock::CamMove = true;
    reset_extra();
    myCamera = find_main_camera();
  }

  void update() override;
  // A hidden area forgets its press: the release may come while it is hidden (a button that
  // switches screens acts on release), and a press kept over would pan with no finger down.
  void on_disable() override {
    press = false;
    on_hidden();
  }

  // The member's statics (common/statics.h): its camera lock.
  template <class V>
  static void visit_statics(V& v) {
    v.value(std::string(Self::kTypeName) + ".CamMove", Lock::CamMove, false);
    v.internal(Lock::skip_press, false);
  }

 protected:
  // ---- hooks; a member overrides the ones it needs ----
  // At the end of the start, before the camera is looked up.
  virtual void reset_extra() {}
  // On every panning frame, after the camera has moved.
  virtual void after_pan() {}
  // When the area is hidden, after the press has been forgotten.
  virtual void on_hidden() {}

 private:
  eng::Ref<eng::Camera> find_main_camera() const;
  eng::Camera* camera();
};

// Each member's settings.
struct CamEntrancePanTraits {
  using Lock = CamEntranceMoveLock;
};
struct CamClothPanTraits {
  using Lock = CamClothMoveLock;
};
struct CamUnderWaterPanTraits {
  using Lock = CamUnderWaterMoveLock;
};
struct CamBeachPanTraits {
  using Lock = CamBeachMoveLock;
};

class CamEntranceMove : public CamPan<CamEntranceMove, CamEntrancePanTraits> {
  ENG_COMPONENT(CamEntranceMove)
};

class CamClothMove : public CamPan<CamClothMove, CamClothPanTraits> {
  ENG_COMPONENT(CamClothMove)
};

class CamUnderWaterMove : public CamPan<CamUnderWaterMove, CamUnderWaterPanTraits> {
  ENG_COMPONENT(CamUnderWaterMove)
};

// The beach member also keeps the stage's sounds to the stage: panning off it (camera x at or
// right of `kBeachStageX`) pauses the stage sounds that play and lets the background sound
// play; panning back resumes the paused ones and stops the background. The switch runs on
// panning frames only.
class CamBeachMove : public CamPan<CamBeachMove, CamBeachPanTraits> {
  ENG_COMPONENT(CamBeachMove)
 public:
  // Paused by this component off the stage, to be resumed on it.
  bool GuiSound = false;
  bool DrumSound = false;
  bool Music_Sound = false;

 protected:
  void reset_extra() override {
    GuiSound = DrumSound = Music_Sound = false;
    bg_stopped_ = false;
  }
  void after_pan() override;
  // The stage's switch holds only while the beach is shown: leaving it brings the music back.
  void on_hidden() override;

 private:
  bool bg_stopped_ = false;  // "BGSound" was stopped by the stage switch
};

extern template class CamPan<CamEntranceMove, CamEntrancePanTraits>;
extern template class CamPan<CamClothMove, CamClothPanTraits>;
extern template class CamPan<CamBeachMove, CamBeachPanTraits>;
extern template class CamPan<CamUnderWaterMove, CamUnderWaterPanTraits>;

}  // namespace ts
