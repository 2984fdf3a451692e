/*
 * Turns mouse, touch and key events into state that is read once a frame. A press sets a held
 * flag, which lasts until release, and an edge flag, which lasts until end_frame clears it, so a
 * press and release between two frames still show as both. Incoming positions pass through
 * clamped. The touch at the front of the list is mirrored in fields of its own, which the pointer_
 * methods combine with the mouse.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Input::set_view_size(int w, int h) {
  // A negative size becomes 0, because std::clamp in clamped needs its low bound, -size, to be no
  // higher than 2 * size.
  view_w_ = static_cast<float>(std::max(w, 0));
  view_h_ = static_cast<float>(std::max(h, 0));
}

Vec3 Input::clamped(Vec3 p, Vec3 last) const {
  // A view's size of slack on each side: a mouse held outside the window or a finger in a
  // letterbox bar still reads as off the view, as the reach rules expect.
  const auto one = [](float v, float size, float fallback) {
    // With a width of 1200, x stays within -1200 to 2400 and an infinite x lands on a bound. NaN
    // is tested first, as std::clamp would not replace it.
    return std::isnan(v) ? fallback : std::clamp(v, -size, 2 * size);
  };
  return {one(p.x, view_w_, last.x), one(p.y, view_h_, last.y), std::isfinite(p.z) ? p.z : 0.0f};
}

void Input::mouse_press(Vec3 pos) {
  pos = clamped(pos, mouse_pos_);
  mouse_pos_ = pos;
  if (!mouse_held_) mouse_down_ = true;
  mouse_held_ = true;
}

void Input::mouse_move(Vec3 pos) { mouse_pos_ = clamped(pos, mouse_pos_); }

void Input::mouse_release() {
  if (mouse_held_ || mouse_down_) mouse_up_ = true;
  mouse_held_ = false;
}

void Input::touch(int id, TouchPhase phase, Vec3 pos) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
  pos = clamped(pos, it == touches_.end() ? Vec3{} : it->position);
  if (it == touches_.end()) {
    if (phase != TouchPhase::Began) return;  // a move or end of a touch we never saw begin
    // With multi-touch off, a lifted finger still in the list blocks a new one until end_frame.
    if (!multi_touch_ && !touches_.empty()) return;
    touches_.push_back({id, pos, phase});
    if (touches_.size() == 1) {
      first_touch_down_ = true;
      first_touch_held_ = true;
      first_touch_pos_ = pos;
    }
    return;
  }
  const bool first = it == touches_.begin();
  // An edge seen this frame stays visible until end_frame.
  if (it->phase != TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
    it->phase = phase;
  it->position = pos;
  if (first) {
    first_touch_pos_ = pos;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
      first_touch_up_ = true;
      first_touch_held_ = false;
    }
  }
}

void Input::key_press(Key k) {
  if (!keys_held_[index(k)]) keys_down_[index(k)] = true;
  keys_held_[index(k)] = true;
}

void Input::key_release(Key k) {
  if (keys_held_[index(k)]) keys_up_[index(k)] = true;
  keys_held_[index(k)] = false;
}

void Input::end_frame() {
  mouse_down_ = mouse_up_ = false;
  first_touch_down_ = first_touch_up_ = false;
  keys_down_.fill(false);
  keys_up_.fill(false);
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
}

bool Input::pointer_went_down() const { return mouse_down_ || first_touch_down_; }
bool Input::pointer_held() const { return mouse_held_ || first_touch_held_; }
bool Input::pointer_went_up() const { return mouse_up_ || first_touch_up_; }
Vec3 Input::pointer_position() const {
  // The mouse wins over touches, and the release frame counts too, so the position read then is
  // where the button came up.
  if (mouse_held_ || mouse_down_ || mouse_up_) return mouse_pos_;
  if (first_touch_held_ || first_touch_down_ || first_touch_up_) return first_touch_pos_;
  return mouse_pos_;
}

}  // namespace eng
