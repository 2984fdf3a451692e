// Pointer (mouse button 0 and touches), the back key and the cursor's visibility.
// Positions are viewport pixels, origin at the bottom left, y up. The host feeds events before
// World::step; positions are kept within one view's size around the view (a point far off it,
// or not a number, would make every conversion to the world meaningless). The edges ("down this frame", "up this frame") last for that one frame.
#pragma once

#include <array>
#include <vector>

#include "platform/scene/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  Vec3 position;
  TouchPhase phase = TouchPhase::Began;
};

enum class Key { Back };

class Input {
 public:
  // Host side.
  void set_view_size(int w, int h);  // World::set_screen_size keeps it
  void mouse_press(Vec3 pos);
  void mouse_move(Vec3 pos);
  void mouse_release();
  void touch(int id, TouchPhase phase, Vec3 pos);
  void key_press(Key k);
  void key_release(Key k);
  void end_frame();  // clears this frame's edges; ended touches leave the list

  // Game side.
  bool mouse_button_down(int button) const { return button == 0 && mouse_down_; }
  bool mouse_button(int button) const { return button == 0 && mouse_held_; }
  bool mouse_button_up(int button) const { return button == 0 && mouse_up_; }
  Vec3 mouse_position() const { return mouse_pos_; }
  int touch_count() const { return static_cast<int>(touches_.size()); }
  const Touch& touch_at(int index) const { return touches_[static_cast<std::size_t>(index)]; }
  bool multi_touch_enabled() const { return multi_touch_; }
  void set_multi_touch_enabled(bool on) { multi_touch_ = on; }
  bool key_down(Key k) const { return keys_down_[index(k)]; }
  bool key(Key k) const { return keys_held_[index(k)]; }
  bool key_up(Key k) const { return keys_up_[index(k)]; }
  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor_visible(bool on) { cursor_visible_ = on; }

  // The primary pointer as per-object dispatch sees it: mouse button 0, else the first touch.
  bool pointer_went_down() const;
  bool pointer_held() const;
  bool pointer_went_up() const;
  Vec3 pointer_position() const;

 private:
  static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
  // Near the view; a coordinate that is not a number keeps the last one seen.
  Vec3 clamped(Vec3 p, Vec3 last) const;

  bool mouse_down_ = false, mouse_held_ = false, mouse_up_ = false;
  Vec3 mouse_pos_;
  std::vector<Touch> touches_;
  bool first_touch_down_ = false, first_touch_up_ = false;
  Vec3 first_touch_pos_;
  bool first_touch_held_ = false;
  std::array<bool, 1> keys_down_{}, keys_held_{}, keys_up_{};
  bool multi_touch_ = true;
  bool cursor_visible_ = true;
  float view_w_ = 1200, view_h_ = 800;
};

}  // namespace eng
