/*
 * Takes the ball through one throw per showing. Enabling centres it on its parent and schedules
 * BallWork, which detaches it and gives it physics; disabling undoes both, so the next showing
 * starts from the same state. The interstitial wait runs beside this from start() and does not
 * depend on the ball.
 */
#include "shell/loading_script.h"

#include "ads/mob_ads_network.h"
#include "common/scene_util.h"
#include "platform/anim/animator.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace ts {

void LoadingScript::set_loading(bool on) {
  if (eng::Object* c = Charac.get())
    if (auto* anim = c->get<eng::Animator>()) anim->set_bool("Loadi", on);
}

void LoadingScript::on_enable() {
  // The ball sits under its resting parent again (see on_disable).
  if (eng::Object* ball = Ball.get()) ball->set_local_position({0, 0, 0});
  set_loading(true);
  invoke("BallWork", kThrowDelay);
}

void LoadingScript::start() {
  force_landscape(world());
  start_routine(ShowAdLater());
}

// Ends with the loading screen: hidden before the wait is over, no interstitial is asked for.
eng::Routine LoadingScript::ShowAdLater() {
  co_await eng::wait(kInterstitialDelay);
  if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) ads->ShowInterstitial();
}

void LoadingScript::BallWork() {
  if (eng::Object* ball = Ball.get()) {
    ball->set_parent(nullptr, true);
    eng::Body& body = ball->get_or_add<eng::Body>();
    body.use_gravity = true;
    // The force is fixed, so the mass varies the throw: at 0.9 the ball gets a third more speed
    // than at 1.2.
    body.mass = world().random_real(kMassMin, kMassMax);
    body.add_force(kThrowForce);
  }
  set_loading(false);
}

void LoadingScript::on_disable() {
  eng::Object* ball = Ball.get();
  if (!ball) return;
  if (eng::Object* rest = BallPre.get()) ball->set_parent(rest, true);
  // A resting ball must not keep falling; BallWork adds a body again for the next throw.
  if (auto* body = ball->get<eng::Body>()) world().destroy(*body);
}

bool LoadingScript::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<LoadingScript> ops[] = {{"BallWork", &LoadingScript::BallWork}};
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

}  // namespace ts
