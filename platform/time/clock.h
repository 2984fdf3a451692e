// Game time and real time. Game time advances by the real frame time times the time scale,
// so it stands still at time scale 0; real time always advances.
#pragma once

namespace eng {

constexpr float kFixedStep = 0.02f;  // seconds of game time per physics step

class Clock {
 public:
  // Advances one frame of `real_dt` seconds.
  void advance(float real_dt) {
    unscaled_delta_ = real_dt;
    delta_ = real_dt * time_scale_;
    real_time_ += real_dt;
    time_ += delta_;
    ++frame_;
  }

  float delta() const { return delta_; }                   // game seconds this frame
  float unscaled_delta() const { return unscaled_delta_; } // real seconds this frame
  double time() const { return time_; }                    // game seconds since start
  double real_time() const { return real_time_; }          // real seconds since start
  float time_scale() const { return time_scale_; }
  void set_time_scale(float s) { time_scale_ = s < 0 ? 0 : s; }
  long frame() const { return frame_; }

 private:
  float delta_ = 0;
  float unscaled_delta_ = 0;
  double time_ = 0;
  double real_time_ = 0;
  float time_scale_ = 1;
  long frame_ = 0;
};

}  // namespace eng
