/*
 * Drives small looping animations, using tweens for movement and routines for timed colour
 * changes. The lights and the blinking sprite seed their random numbers in `start`, and `started_`
 * keeps `on_enable` from launching a routine before that. The ball instead chains its jumps
 * through completion callbacks, which `on_disable` has to break.
 */
#include "props/ambient_props.h"

#include <cmath>

#include "platform/render/renderers.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

namespace ts {

namespace {

void swing(eng::World& w, eng::Object* beam, float to) {
  if (!beam) return;
  const float from = beam->local_euler().z;
  // The time follows from the distance: from 0 to 30 degrees at 9 degrees per second takes about
  // 3.3 s.
  const float seconds = std::fabs(to - from) / kLightSwingSpeed;
  w.tweens().ping_pong_rotate(*beam, eng::Axis::Z, to, seconds);
}

}  // namespace

// ---- disco lights ----

void lightRotate::start() {
  swing(world(), light1.get(), kLightSwing);
  swing(world(), light2.get(), -kLightSwing);
  random_.seed(object().path());
  started_ = true;
  start_routine(colour_cycle());
}

// The cycle ends with the area's hiding; showing it again starts it anew (the swings are
// tweens, which run on).
void lightRotate::on_enable() {
  if (started_) start_routine(colour_cycle());
}

void lightRotate::colour(const eng::Ref<eng::Object>& light) {
  eng::Object* o = light.get();
  if (!o || LightColor.empty()) return;
  eng::SpriteRenderer* s = o->get<eng::SpriteRenderer>();
  if (!s) return;
  // With three colours the index must be 0, 1 or 2, so this relies on `range` leaving out its
  // upper bound.
  const int i = random_.range(0, static_cast<int>(LightColor.size()));
  s->color = LightColor[static_cast<std::size_t>(i)];
}

// One round lasts 3.2 s, with the second light always changing 0.2 s after the first.
eng::Routine lightRotate::colour_cycle() {
  for (;;) {
    colour(InnerLight1);
    co_await eng::wait(kLightSecondDelay);
    colour(InnerLight2);
    co_await eng::wait(kLightHold);
  }
}

// ---- bouncing ball ----

void BallPlay::on_enable() {
  invoke("Func", kBallFirstCall);
  pos = object().local_position();
}

void BallPlay::on_disable() {
  cancel_invoke();
  eng::TweenManager& tw = world().tweens();
  // The kill comes before the glide is created, since afterwards it would take the glide away too.
  tw.kill(object());
  tw.local_move(object(), pos, kBallReturnSeconds);
}

void BallPlay::Func() { jump(false); }

// Both jumps of a pair aim at the same point below `pos`, so the ball sinks only on the first and
// later bounces on the spot. Each takes 1.1 s with its wait. The callback holds a reference
// instead of `this` because the component may be gone by then.
void BallPlay::jump(bool second) {
  const eng::Vec3 end{pos.x, pos.y - kBallDrop, 0};
  eng::Ref<BallPlay> self = ref<BallPlay>();
  world()
      .tweens()
      .local_jump(object(), end, kBallJumpHeight, 1, kBallJumpSeconds)
      .delay(kBallWait)
      .on_complete([self, second] {
        BallPlay* b = self.get();
        if (!b || b->destroyed()) return;
        if (second)
          b->Func();
        else
          b->jump(true);
      });
}

bool BallPlay::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<BallPlay> ops[] = {{"Func", &BallPlay::Func}};
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

// ---- blinking sprite ----

void BlinkEffect::start() {
  random_.seed(object().path());
  started_ = true;
  start_routine(blink());
}

// Hiding the sprite's area ends the sequence; showing it again starts it anew.
void BlinkEffect::on_enable() {
  if (started_) start_routine(blink());
}

void BlinkEffect::set_alpha(float a) {
  // The whole colour is replaced, so any tint set on the sprite is lost.
  if (eng::SpriteRenderer* s = object().get<eng::SpriteRenderer>()) s->color = {1, 1, 1, a};
}

eng::Routine BlinkEffect::blink() {
  for (;;) {
    set_alpha(0);
    time = random_.real(kBlinkHiddenMin, kBlinkHiddenMax);
    co_await eng::wait(time);
    set_alpha(1);
    time = random_.real(kBlinkShownMin, kBlinkShownMax);
    co_await eng::wait(time);
  }
}

// ---- bobbing hand ----

void HandMove::start() {
  // The starting height is the top of the bob; 0.05 units at 0.15 per second gives a third of a
  // second each way.
  eng::Object& o = object();
  world()
      .tweens()
      .local_move_y(o, o.local_position().y - kHandBob, kHandBobSpeed)
      .speed_based()
      .ease(eng::Ease::Linear)
      .loops(-1, eng::LoopType::Yoyo);
}

}  // namespace ts
