#include "platform/input/input.h"

#include <algorithm>

namespace eng {

void Input::mouse_press(Vec3 pos) {
  mouse_pos_ = pos;
  if (!mouse_held_) mouse_down_ = true;
  mouse_held_ = true;
}

void Input::mouse_move(Vec3 pos) { mouse_pos_ = pos; }

void Input::mouse_release() {
  if (mouse_held_ || mouse_down_) mouse_up_ = true;
  mouse_held_ = false;
}

void Input::touch(int id, TouchPhase phase, Vec3 pos) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == id; });
  if (it == touches_.end()) {
    if (phase != TouchPhase::Began) return;  // a move or end of a touch we never saw begin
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
  if (mouse_held_ || mouse_down_ || mouse_up_) return mouse_pos_;
  if (first_touch_held_ || first_touch_down_ || first_touch_up_) return first_touch_pos_;
  return mouse_pos_;
}

}  // namespace eng
