/*
 * Runs timed changes of an object's position, scale and rotation, plus jumps and back-and-forth
 * turns. The creating calls for tweens fill in a Tween and queue it; tick() then hands each live
 * one to advance(), which waits out the delay, lets start() read the beginning from the object,
 * and writes values through apply(). Ending or killing a tween just clears alive_ and its
 * callbacks, because callbacks may call in here during the loop. compact() takes the dead ones out
 * at the end of the tick and returns them to a pool for add().
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/object.h"

namespace eng {

namespace {

constexpr std::uint8_t kAllAxes = 0b111;

// merge() reads bit 0 as x, bit 1 as y and bit 2 as z, so Axis has to number X, Y and Z from 0 in
// that order.
std::uint8_t mask_of(Axis a) { return static_cast<std::uint8_t>(1u << static_cast<int>(a)); }

float& component(Vec3& v, Axis a) {
  switch (a) {
    case Axis::X: return v.x;
    case Axis::Y: return v.y;
    case Axis::Z: return v.z;
  }
  return v.x;
}

Vec3 with_axis(Axis a, float value) {
  Vec3 v;
  component(v, a) = value;
  return v;
}

// Copies the masked components of `src` into `dst`.
Vec3 merge(Vec3 dst, Vec3 src, std::uint8_t mask) {
  if (mask & 0b001) dst.x = src.x;
  if (mask & 0b010) dst.y = src.y;
  if (mask & 0b100) dst.z = src.z;
  return dst;
}

// Like lerp, but exact at both ends (a + (b - a) * 1 is not always b in floats).
float mix(float a, float b, float t) {
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;
  return a + (b - a) * t;
}
Vec3 mix(Vec3 a, Vec3 b, float t) { return {mix(a.x, b.x, t), mix(a.y, b.y, t), mix(a.z, b.z, t)}; }

// Unmasked axes count as no distance: an x tween from (1, 5, 0) to x = 4 measures 3.
float masked_distance(Vec3 a, Vec3 b, std::uint8_t mask) {
  const Vec3 d = merge(Vec3{}, b - a, mask);
  return d.length();
}

// Height of the jump arcs at linear progress t: one 4·h·u·(1−u) hump per jump.
float jump_arc(float height, int jumps, float t) {
  if (jumps <= 0 || t <= 0.0f || t >= 1.0f) return 0.0f;
  // With height 2 and 2 jumps, t = 0.25 gives u = 0.5 and the full height 2; t = 0.5 gives u = 0,
  // the landing between the jumps.
  const float s = t * static_cast<float>(jumps);
  const float u = s - std::floor(s);
  return 4.0f * height * u * (1.0f - u);
}

float angle_between(Quat a, Quat b) {
  // q and -q are the same rotation, hence the absolute value; the cap keeps a dot product rounded
  // above 1 inside the range of acos.
  const float d = std::min(1.0f, std::fabs(dot(a.normalized(), b.normalized())));
  return 2.0f * std::acos(d) * kRadToDeg;
}

float safe_dt(float dt) { return dt > 0.0f ? dt : 0.0f; }  // also drops NaN

bool is_rotation(TweenProperty p) { return p == TweenProperty::LocalRotation || p == TweenProperty::Rotation; }

}  // namespace

// The reference stays good while tweens_ grows, since the vector holds pointers. It must not be
// used after the tween has ended: compact() resets the object and a later add() hands it out again
// under a new id.
Tween& TweenManager::add(Object& obj, TweenProperty prop, float duration) {
  std::unique_ptr<Tween> t;
  if (!pool_.empty()) {
    t = std::move(pool_.back());
    pool_.pop_back();
  } else {
    t = std::make_unique<Tween>();
  }
  t->id_ = next_id_++;
  t->target_ = obj.ref();
  t->property_ = prop;
  t->duration_ = duration;
  tweens_.push_back(std::move(t));
  return *tweens_.back();
}

Tween& TweenManager::add_to(Object& o, TweenProperty prop, Vec3 to, float d) {
  Tween& t = add(o, prop, d);
  t.to_ = to;
  return t;
}

Tween& TweenManager::add_axis(Object& o, TweenProperty prop, Axis axis, float to, float d) {
  Tween& t = add_to(o, prop, with_axis(axis, to), d);
  t.axis_mask_ = mask_of(axis);
  return t;
}

Tween& TweenManager::move(Object& o, Vec3 to, float d) { return add_to(o, TweenProperty::Position, to, d); }
Tween& TweenManager::move_axis(Object& o, Axis axis, float to, float d) {
  return add_axis(o, TweenProperty::Position, axis, to, d);
}
Tween& TweenManager::local_move(Object& o, Vec3 to, float d) { return add_to(o, TweenProperty::LocalPosition, to, d); }
Tween& TweenManager::local_move_axis(Object& o, Axis axis, float to, float d) {
  return add_axis(o, TweenProperty::LocalPosition, axis, to, d);
}
Tween& TweenManager::scale(Object& o, Vec3 to, float d) { return add_to(o, TweenProperty::Scale, to, d); }
Tween& TweenManager::scale_axis(Object& o, Axis axis, float to, float d) {
  return add_axis(o, TweenProperty::Scale, axis, to, d);
}

Tween& TweenManager::local_rotate(Object& o, Vec3 to_euler, float d, RotateMode mode) {
  return add_to(o, TweenProperty::LocalRotation, to_euler, d).rotate_mode(mode);
}

// Linear mode blends the angles themselves, so going from 0 to 720 degrees makes two whole turns,
// where quaternions would see no difference between start and end.
Tween& TweenManager::local_rotate_axis(Object& o, Axis axis, float degrees, float d) {
  return add_axis(o, TweenProperty::LocalRotation, axis, degrees, d).rotate_mode(RotateMode::Linear).ease(Ease::Linear);
}

Tween& TweenManager::rotate(Object& o, Vec3 to_euler, float d, RotateMode mode) {
  return add_to(o, TweenProperty::Rotation, to_euler, d).rotate_mode(mode);
}

Tween& TweenManager::add_jump(Object& o, TweenProperty prop, Vec3 end, float height, int jumps, float d) {
  Tween& t = add_to(o, prop, end, d);
  t.jump_height_ = height;
  t.jumps_ = jumps;
  return t;
}

Tween& TweenManager::local_jump(Object& o, Vec3 end, float height, int jumps, float d) {
  return add_jump(o, TweenProperty::LocalJump, end, height, jumps, d);
}

Tween& TweenManager::jump(Object& o, Vec3 end, float height, int jumps, float d) {
  return add_jump(o, TweenProperty::Jump, end, height, jumps, d);
}

int TweenManager::kill(const Object& obj) {
  int n = 0;
  for (const auto& t : tweens_) {
    if (!t->alive_ || !(t->target_ == &obj)) continue;
    t->alive_ = false;
    t->on_complete_ = nullptr;  // releases what the action captured; it never runs now
    t->on_step_ = nullptr;
    ++n;
  }
  return n;
}

bool TweenManager::kill(std::uint64_t id) {
  for (const auto& t : tweens_) {
    if (!t->alive_ || t->id_ != id) continue;
    t->alive_ = false;
    t->on_complete_ = nullptr;
    t->on_step_ = nullptr;
    return true;
  }
  return false;
}

bool TweenManager::is_tweening(const Object& obj) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return t->alive_ && t->target_ == &obj; });
}

std::size_t TweenManager::count() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->alive_; }));
}

// Runs when the delay is over, not at creation, so the tween sets out from wherever the object is
// by then.
void TweenManager::start(Tween& t, Object& o) {
  t.started_ = true;
  switch (t.property_) {
    case TweenProperty::Position:
    case TweenProperty::Jump: t.from_ = o.position(); break;
    case TweenProperty::LocalPosition:
    case TweenProperty::LocalJump: t.from_ = o.local_position(); break;
    case TweenProperty::Scale: t.from_ = o.local_scale(); break;
    case TweenProperty::LocalRotation:
      t.from_ = o.local_euler();
      t.from_q_ = o.local_rotation();
      break;
    case TweenProperty::Rotation:
      t.from_ = o.euler();
      t.from_q_ = o.rotation();
      break;
  }
  if (is_rotation(t.property_)) {
    if (t.axis_mask_ != 0b111) t.to_ = merge(t.from_, t.to_, t.axis_mask_);  // one axis: the others stay
    t.to_q_ = Quat::euler(t.to_);
  }

  // Until here duration_ holds a speed in units or degrees per second: a distance of 6 at speed 3
  // becomes 2 seconds. A speed of 0 or less becomes duration 0, which makes advance() show the end
  // at once.
  if (t.speed_based_) {
    float dist = 0;
    // From 0 to 350 degrees, Shortest measures 10 degrees of travel; otherwise the distance is
    // 350.
    if (is_rotation(t.property_))
      dist = t.rotate_mode_ == RotateMode::Shortest ? angle_between(t.from_q_, t.to_q_) : distance(t.from_, t.to_);
    else
      dist = masked_distance(t.from_, t.to_, t.axis_mask_);
    const float speed = t.duration_;
    t.duration_ = speed > 0.0f ? dist / speed : 0.0f;
  }
  if (!(t.duration_ > 0.0f)) t.duration_ = 0.0f;
}

void TweenManager::apply(Tween& t, Object& o, float eased, float linear) {
  switch (t.property_) {
    case TweenProperty::Position:
      // Merged into the current position, not the starting one, so tweens on other axes of this
      // object can run alongside.
      o.set_position(merge(o.position(), mix(t.from_, t.to_, eased), t.axis_mask_));
      break;
    case TweenProperty::LocalPosition:
      o.set_local_position(merge(o.local_position(), mix(t.from_, t.to_, eased), t.axis_mask_));
      break;
    case TweenProperty::Scale:
      o.set_local_scale(merge(o.local_scale(), mix(t.from_, t.to_, eased), t.axis_mask_));
      break;
    case TweenProperty::LocalJump:
    case TweenProperty::Jump: {
      Vec3 p = mix(t.from_, t.to_, eased);
      // The hump follows linear progress, so an ease changes the travel but not the timing of the
      // jumps.
      p.y += jump_arc(t.jump_height_, t.jumps_, linear);
      if (t.property_ == TweenProperty::Jump)
        o.set_position(p);
      else
        o.set_local_position(p);
      break;
    }
    case TweenProperty::LocalRotation:
    case TweenProperty::Rotation: {
      const bool local = t.property_ == TweenProperty::LocalRotation;
      // At the ends, write the Euler angles as given rather than a round trip through a quaternion.
      if (t.rotate_mode_ == RotateMode::Linear || eased == 0.0f || eased == 1.0f) {
        const Vec3 e = mix(t.from_, t.to_, eased);
        if (local)
          o.set_local_euler(t.axis_mask_ == 0b111 ? e : merge(o.local_euler(), e, t.axis_mask_));
        else
          o.set_euler(e);
      } else {
        const Quat q = slerp(t.from_q_, t.to_q_, eased);
        if (local)
          o.set_local_rotation(q);
        else
          o.set_rotation(q);
      }
      break;
    }
  }
}

void TweenManager::apply_end(Tween& t, Object& o) {
  // A yoyo with an even number of passes finishes where it began: 2 loops end at 0, 3 at 1.
  const bool back = t.loop_type_ == LoopType::Yoyo && t.loops_ > 0 && (t.loops_ - 1) % 2 == 1;
  const float p = back ? 0.0f : 1.0f;
  apply(t, o, p, p);
}

void TweenManager::advance(Tween& t, Object& o, float dt) {
  if (!t.started_) {
    t.delay_elapsed_ += dt;
    if (t.delay_elapsed_ < t.delay_) return;
    // With a delay of 0.5, 0.48 already waited and a dt of 0.1, the first pass starts 0.08 in. The
    // max stops a negative delay from adding time.
    dt = t.delay_elapsed_ - std::max(t.delay_, 0.0f);  // left over after the delay
    start(t, o);
  }

  const bool endless = t.loops_ < 0;
  const int loops = endless ? 0 : std::max(t.loops_, 1);
  bool done = false;
  if (t.duration_ <= 0.0f) {
    // Nothing to animate over: show the end at once; an endless one holds it.
    done = !endless;
    if (done)
      apply_end(t, o);
    else
      apply(t, o, 1.0f, 1.0f);
  } else {
    t.elapsed_ += dt;
    if (t.elapsed_ >= t.duration_) {
      const double whole = std::floor(static_cast<double>(t.elapsed_) / t.duration_);
      // The cap keeps the cast within int when a tiny duration fits huge numbers of passes into
      // one step.
      const int passes = static_cast<int>(std::min(whole, 1e9));
      if (!endless && passes >= loops - t.loops_done_) {
        t.loops_done_ = loops;
        done = true;
      } else {
        // An endless tween keeps just the parity of its passes, all that yoyo needs, so the count
        // cannot overflow.
        t.loops_done_ = endless ? (t.loops_done_ + passes % 2) % 2 : t.loops_done_ + passes;
        // A duration of 0.5 with 1.2 elapsed gives 2 passes and carries 0.2 into the next.
        t.elapsed_ = static_cast<float>(t.elapsed_ - whole * t.duration_);
        t.elapsed_ = std::clamp(t.elapsed_, 0.0f, t.duration_);
      }
    }
    if (done) {
      apply_end(t, o);
    } else {
      const float phase = std::min(t.elapsed_ / t.duration_, 1.0f);
      const bool back = t.loop_type_ == LoopType::Yoyo && t.loops_done_ % 2 == 1;
      const float p = back ? 1.0f - phase : phase;
      // Going back, the mirrored progress is what gets eased, so the return retraces the same
      // curve: phase 0.25 shows the value of 0.75.
      apply(t, o, eng::ease(t.ease_, p), p);
    }
  }

  if (t.on_step_) {
    // Held by a copy: the step may kill this tween, which releases what it captured.
    const std::function<void()> step = t.on_step_;
    step();
  }
  // If the step killed this tween on its last tick, on_complete_ is already empty and no action
  // runs.
  if (done) {
    t.alive_ = false;
    t.on_step_ = nullptr;
    // Moved out first: the action may start tweens, kill this object's tweens, or touch `t`.
    std::function<void()> action = std::move(t.on_complete_);
    t.on_complete_ = nullptr;
    if (action) action();
  }
}

std::uint64_t TweenManager::ping_pong_rotate(Object& obj, Axis axis, float to_degrees, float seconds) {
  // One ping-pong per object and axis: a new one replaces the old and starts from the angle
  // reached so far.
  std::erase_if(ping_pongs_, [&](const PingPong& p) { return p.axis == axis && p.target == &obj; });
  Vec3 e = obj.local_euler();
  const std::uint64_t id = next_id_++;
  ping_pongs_.push_back(PingPong{obj.ref(), axis, component(e, axis), to_degrees, seconds, 0.0f, id});
  return id;
}

int TweenManager::cancel_ping_pong(const Object& obj) {
  return static_cast<int>(std::erase_if(ping_pongs_, [&](const PingPong& p) { return p.target == &obj; }));
}

void TweenManager::tick_ping_pongs(float dt) {
  for (PingPong& p : ping_pongs_) {
    Object* o = p.target.get();
    if (!o || o->destroyed()) {
      p.target.reset();
      continue;
    }
    float value = p.to;
    if (p.seconds > 0.0f) {
      // The remainder keeps elapsed within one round trip: with 2 seconds a leg, 3 elapsed gives
      // leg 1.5, halfway back.
      p.elapsed = std::fmod(p.elapsed + dt, 2.0f * p.seconds);
      const float leg = p.elapsed / p.seconds;  // 0..2: there, then back
      value = leg < 1.0f ? mix(p.from, p.to, leg) : mix(p.to, p.from, leg - 1.0f);
    }
    Vec3 e = o->local_euler();
    component(e, p.axis) = value;
    o->set_local_euler(e);
  }
  std::erase_if(ping_pongs_, [](const PingPong& p) { return !p.target; });
}

void TweenManager::compact() {
  std::size_t w = 0;
  for (std::size_t r = 0; r < tweens_.size(); ++r) {
    if (tweens_[r]->alive_) {
      if (w != r) tweens_[w] = std::move(tweens_[r]);
      ++w;
    } else {
      *tweens_[r] = Tween{};
      pool_.push_back(std::move(tweens_[r]));
    }
  }
  tweens_.erase(tweens_.begin() + static_cast<std::ptrdiff_t>(w), tweens_.end());
}

void TweenManager::tick(float game_dt, float real_dt) {
  if (ticking_) return;  // a callback stepping the world again: ignore the nested tick
  ticking_ = true;
  // A destructor clears the flag, so a callback that throws does not block later ticks.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{ticking_};

  game_dt = safe_dt(game_dt);
  real_dt = safe_dt(real_dt);
  tick_ping_pongs(game_dt);

  // Tweens added by completion actions land past `n` and start with the next tick.
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A pointer to the tween itself: a callback may add tweens and make the vector move its slots.
    Tween* t = tweens_[i].get();
    if (!t->alive_) continue;
    // The shared pointer keeps the object's memory alive if a callback drops the last other owner.
    std::shared_ptr<Object> target = t->target_.weak().lock();
    if (!target || target->destroyed()) {
      t->alive_ = false;  // the target is gone: end silently
      t->on_complete_ = nullptr;
      t->on_step_ = nullptr;
      continue;
    }
    advance(*t, *target, t->real_time_ ? real_dt : game_dt);
  }
  compact();
}

}  // namespace eng
