// Tweens: animate one property of a scene object over time.
//
//   world.tweens().local_move_y(panel, -3.02f, 0.4f).on_complete([this] { Pop = false; });
//
// Defaults: out-quad easing, no delay, one loop, game time. The start value is read when the
// tween starts (after its delay, at the first tick after creation), so tweens queued with
// delays chain; speed-based tweens work out their duration from the distance then. The delay
// runs once, before the first loop; time left over at a loop's end carries into the next one.
// A yoyo loop plays the way back as the forward curve in reverse time. Axis tweens write only
// their axis, so tweens of different axes of one property combine.
// The completion action runs once, after the last loop (never for endless tweens); it may start
// and kill tweens. A tween whose target is destroyed ends silently; one on an inactive object
// keeps running. Stopping a tween never runs its completion action. The returned reference
// is valid until the next TweenManager::tick.
// A tween created before a tick advances by that tick's whole time; one created during a tick
// (from a completion action) starts with the next tick.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/tween/easing.h"

namespace eng {

class Object;

enum class LoopType { Restart, Yoyo };
enum class RotateMode { Shortest, Linear };  // Linear interpolates the Euler angles as given
enum class Axis { X, Y, Z };

enum class TweenProperty {
  Position,       // world position
  LocalPosition,
  Scale,          // local scale
  LocalRotation,
  Rotation,       // world rotation
  LocalJump,      // local position along a straight line plus jump arcs
  Jump,           // world position along a straight line plus jump arcs
};

class Tween {
 public:
  Tween& ease(Ease e) { ease_ = e; return *this; }
  Tween& delay(float seconds) { delay_ = seconds; return *this; }
  // count -1: endless.
  Tween& loops(int count, LoopType type = LoopType::Restart) { loops_ = count; loop_type_ = type; return *this; }
  Tween& on_complete(std::function<void()> f) { on_complete_ = std::move(f); return *this; }
  // Runs after every tick that wrote the target, the last one included (before on_complete).
  Tween& on_step(std::function<void()> f) { on_step_ = std::move(f); return *this; }
  Tween& real_time(bool on = true) { real_time_ = on; return *this; }
  // The duration given at creation is a speed in units (or degrees) per second; the
  // duration is distance / speed, worked out when the tween starts. A speed of 0 or less
  // ends the tween at its end value on its first tick.
  Tween& speed_based(bool on = true) { speed_based_ = on; return *this; }
  Tween& rotate_mode(RotateMode m) { rotate_mode_ = m; return *this; }

  bool alive() const { return alive_; }
  std::uint64_t id() const { return id_; }
  // Seconds per loop; for a speed-based tween that has not started yet, the speed.
  float duration() const { return duration_; }
  const Ref<Object>& target() const { return target_; }

 private:
  friend class TweenManager;

  std::uint64_t id_ = 0;
  Ref<Object> target_;
  TweenProperty property_ = TweenProperty::Position;
  std::uint8_t axis_mask_ = 0b111;  // which of x, y, z the tween writes
  Vec3 from_, to_;
  Quat from_q_, to_q_;
  float jump_height_ = 0;
  int jumps_ = 1;
  float duration_ = 0;
  float delay_ = 0;
  float delay_elapsed_ = 0;  // time spent waiting out the delay
  float elapsed_ = 0;        // time in the current loop, after the delay
  int loops_ = 1;
  int loops_done_ = 0;       // for endless tweens only its parity is kept
  LoopType loop_type_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  RotateMode rotate_mode_ = RotateMode::Shortest;
  bool real_time_ = false;
  bool speed_based_ = false;
  bool started_ = false;
  bool alive_ = true;
  std::function<void()> on_complete_;
  std::function<void()> on_step_;
};

class TweenManager {
 public:
  TweenManager() = default;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  Tween& move(Object& obj, Vec3 to, float duration);
  Tween& move_axis(Object& obj, Axis axis, float to, float duration);
  Tween& local_move(Object& obj, Vec3 to, float duration);
  Tween& local_move_axis(Object& obj, Axis axis, float to, float duration);
  Tween& local_move_x(Object& obj, float to, float d) { return local_move_axis(obj, Axis::X, to, d); }
  Tween& local_move_y(Object& obj, float to, float d) { return local_move_axis(obj, Axis::Y, to, d); }
  Tween& local_move_z(Object& obj, float to, float d) { return local_move_axis(obj, Axis::Z, to, d); }
  Tween& move_x(Object& obj, float to, float d) { return move_axis(obj, Axis::X, to, d); }
  Tween& move_y(Object& obj, float to, float d) { return move_axis(obj, Axis::Y, to, d); }
  Tween& scale(Object& obj, Vec3 to, float duration);
  Tween& scale_axis(Object& obj, Axis axis, float to, float duration);
  Tween& scale_x(Object& obj, float to, float d) { return scale_axis(obj, Axis::X, to, d); }
  Tween& scale_y(Object& obj, float to, float d) { return scale_axis(obj, Axis::Y, to, d); }
  Tween& local_rotate(Object& obj, Vec3 to_euler, float duration, RotateMode mode = RotateMode::Shortest);
  Tween& rotate(Object& obj, Vec3 to_euler, float duration, RotateMode mode = RotateMode::Shortest);
  // The local angle about one axis alone, linear in angle and time; the other two angles are
  // left to whatever else turns the object (a rocking about z under a turn about y).
  Tween& local_rotate_axis(Object& obj, Axis axis, float degrees, float duration);
  // Rotations: Shortest slerps between the start and end orientations; Linear interpolates
  // the Euler angles (so 0 -> 720 spins twice). Speed-based rotations count degrees/s.
  // Straight move to `end` with `jumps` up-and-down arcs of `height` on top. The straight
  // part follows the easing; each arc spans an equal share of linear time. The end is exact.
  Tween& local_jump(Object& obj, Vec3 end, float height, int jumps, float duration);
  Tween& jump(Object& obj, Vec3 end, float height, int jumps, float duration);

  // Stops every tween of the object (not of its children) without running completion actions.
  // Returns how many. Safe inside completion actions.
  int kill(const Object& obj);
  // Stops the one tween with this id, if it still runs; false otherwise. Safe inside completion
  // actions.
  bool kill(std::uint64_t id);
  bool is_tweening(const Object& obj) const;  // running or waiting out its delay
  std::size_t count() const;                  // live tweens, ping-pongs not included

  // The second kind: an endless linear ping-pong rotation of the local angle about one axis
  // between its current value and `to_degrees`, `seconds` each way, in game time. Stopped per
  // object. A new ping-pong on the same object and axis replaces the old one.
  std::uint64_t ping_pong_rotate(Object& obj, Axis axis, float to_degrees, float seconds);
  int cancel_ping_pong(const Object& obj);  // returns how many were stopped
  std::size_t ping_pong_count() const { return ping_pongs_.size(); }

  // Advances game-time tweens by `game_dt` and real-time ones by `real_dt`.
  void tick(float game_dt, float real_dt);

 private:
  Tween& add(Object& obj, TweenProperty prop, float duration);
  Tween& add_to(Object& obj, TweenProperty prop, Vec3 to, float duration);
  Tween& add_axis(Object& obj, TweenProperty prop, Axis axis, float to, float duration);
  Tween& add_jump(Object& obj, TweenProperty prop, Vec3 end, float height, int jumps, float duration);
  void start(Tween& t, Object& obj);
  void advance(Tween& t, Object& obj, float dt);
  // Writes the value at `eased` progress of the straight part; `linear` drives jump arcs.
  void apply(Tween& t, Object& obj, float eased, float linear);
  void apply_end(Tween& t, Object& obj);  // exact value after the last loop
  void tick_ping_pongs(float dt);
  void compact();

  struct PingPong {
    Ref<Object> target;
    Axis axis;
    float from, to, seconds, elapsed;
    std::uint64_t id;
  };

  // Creation order, which is also the order completion actions run in a tick. Finished and
  // killed tweens stay in place (dead) until the end of a tick, then move to the pool, so
  // callbacks can add and kill while the list is walked and references stay valid.
  std::vector<std::unique_ptr<Tween>> tweens_;
  std::vector<std::unique_ptr<Tween>> pool_;  // finished tweens kept for reuse
  std::vector<PingPong> ping_pongs_;
  std::uint64_t next_id_ = 1;
  bool ticking_ = false;
};

}  // namespace eng
