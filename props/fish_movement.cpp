#include "props/fish_movement.h"

#include "platform/anim/animator.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"
#include "props/tap_button.h"

namespace ts {

void FishMovement::start() {
  if (TapButton* b = object().get<TapButton>()) b->targetObject = object().ref();
  random_.seed(object().path());
  speed = random_.real(kFishSlowest, kFishFastest);
  Pos = object().local_position();
  started_ = true;
  swim();
}

// A dart cut short by leaving the area would keep the fish fast for good: it ends when the
// area is shown again.
void FishMovement::on_enable() {
  if (!started_ || Press) return;
  if (eng::Animator* a = object().get<eng::Animator>()) a->speed = 1;
  Press = true;
}

void FishMovement::swim() {
  const eng::Vec3 to{static_cast<float>(random_.range(kFishMinX, kFishMaxXExclusive)), random_.real(0, kFishMaxY), 0};
  eng::Ref<FishMovement> self = ref<FishMovement>();
  world().tweens().local_move(object(), to, speed).speed_based().on_complete([self] {
    FishMovement* f = self.get();
    if (!f || f->destroyed()) return;
    if (f->Press) f->speed = f->random_.real(kFishSlowest, kFishFastest);
    f->swim();
  });
}

void FishMovement::update() {
  eng::Object& o = object();
  const eng::Vec3 now = o.local_position();
  const float want = now.x > Pos.x ? kFishFacingRight : 0.0f;
  // Asked again only when the wanted side changes: the same turn restarted every frame
  // would end at the same angle.
  if (want != facing_) {
    eng::TweenManager& tw = world().tweens();
    tw.kill(turn_);
    turn_ = tw.local_rotate_axis(o, eng::Axis::Y, want, kFishTurnSeconds).id();
    facing_ = want;
  }
  Pos = now;
}

void FishMovement::FishClick() { start_routine(dart()); }

eng::Routine FishMovement::dart() {
  Press = false;
  world().tweens().kill(object());
  facing_ = -1;  // the turn was stopped too
  if (eng::Animator* a = object().get<eng::Animator>()) a->speed = kFishDartSpeed;
  speed = kFishDartSpeed;
  swim();
  co_await eng::wait(kFishDartSeconds);
  if (eng::Animator* a = object().get<eng::Animator>()) a->speed = 1;
  Press = true;
}

bool FishMovement::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<FishMovement> ops[] = {{"FishClick", &FishMovement::FishClick}};
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

}  // namespace ts
