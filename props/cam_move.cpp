#include "props/cam_move.h"

#include <algorithm>
#include <cmath>

#include "common/sound.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/time/pause.h"

namespace ts {

template <class Self, class Traits>
eng::Ref<eng::Camera> CamPan<Self, Traits>::find_main_camera() const {
  eng::Camera* cam = world().main_camera();
  return cam ? cam->template ref<eng::Camera>() : eng::Ref<eng::Camera>();
}

// The camera taken at start; looked up again if it has gone (a scene without one pans nothing).
template <class Self, class Traits>
eng::Camera* CamPan<Self, Traits>::camera() {
  if (!myCamera) myCamera = find_main_camera();
  return myCamera.get();
}

template <class Self, class Traits>
void CamPan<Self, Traits>::update() {
  eng::Input& in = world().input();
  if (Lock::skip_press) {
    Lock::skip_press = false;
    press = false;
  }
  // A freezing panel takes every press, and nothing pans behind it.
  const bool frozen = world().pause().frozen();
  if (in.pointer_went_down() && !frozen) {
    TouchStartingPosition = in.pointer_position();
    CameraStartingPostion = object().position();
    press = true;
  }
  if (in.pointer_went_up() || !in.pointer_held()) {
    press = false;
    return;
  }
  if (!press || !Lock::CamMove || frozen) return;
  eng::Camera* cam = camera();
  if (!cam) return;

  currentTouchPosition = in.pointer_position();
  // Both points through the camera where it is now: only their difference counts.
  const float now_x = cam->screen_to_world({currentTouchPosition.x, currentTouchPosition.y, 0}).x;
  const float start_x = cam->screen_to_world({TouchStartingPosition.x, TouchStartingPosition.y, 0}).x;
  // Worked out afresh from the press's start values each frame, never accumulated.
  const float target_x = CameraStartingPostion.x - (now_x - start_x);
  const float t = std::clamp(world().clock().delta() * kCamPanFollow, 0.0f, 1.0f);
  const eng::Vec3 here = object().position();
  float x = here.x + (target_x - here.x) * t;
  // Points too far apart to subtract (or a camera already off the map) never make a position
  // that is not a number: the pan keeps to its bounds whatever it is fed.
  if (!std::isfinite(x)) x = std::isfinite(here.x) ? here.x : CameraStartingPostion.x;
  if (!std::isfinite(x)) x = kBounds.min_x;
  x = std::clamp(x, kBounds.min_x, kBounds.max_x);
  object().set_position({x, here.y, kCamPanDepth});
  after_pan();
}

void CamBeachMove::after_pan() {
  struct Pair {
    bool CamBeachMove::*flag;
    std::string_view name;
  };
  static constexpr Pair kStage[] = {{&CamBeachMove::GuiSound, "GuitarSound"},
                                    {&CamBeachMove::DrumSound, "DrumSound"},
                                    {&CamBeachMove::Music_Sound, "MusicSound"}};
  eng::World& w = world();
  eng::AudioSource* bg = sound_source(w, "BGSound");
  if (object().position().x < kBeachStageX) {
    if (bg) {
      bg->stop();
      bg_stopped_ = true;
    }
    for (const Pair& p : kStage) {
      if (!(this->*p.flag)) continue;
      if (eng::AudioSource* s = sound_source(w, p.name)) s->play();
      this->*p.flag = false;
    }
  } else {
    bg_stopped_ = false;
    if (bg && !bg->is_playing()) bg->play();
    for (const Pair& p : kStage) {
      eng::AudioSource* s = sound_source(w, p.name);
      if (s && s->is_playing()) {
        this->*p.flag = true;
        s->pause();
      }
    }
  }
}

void CamBeachMove::on_hidden() {
  if (!bg_stopped_) return;
  bg_stopped_ = false;
  if (eng::AudioSource* bg = sound_source(world(), "BGSound"); bg && !bg->is_playing()) bg->play();
}

// The family's shared code, compiled once for every member.
template class CamPan<CamEntranceMove, CamEntrancePanTraits>;
template class CamPan<CamClothMove, CamClothPanTraits>;
template class CamPan<CamBeachMove, CamBeachPanTraits>;
template class CamPan<CamUnderWaterMove, CamUnderWaterPanTraits>;

}  // namespace ts
