#include "props/beach_props.h"

#include "common/camera_locks.h"
#include "common/carried_prop.h"
#include "common/names.h"
#include "common/sound.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"
#include "props/tap_button.h"

namespace ts {

// ---- shower ----

void ShowerObj::start() {
  Show = true;
  started_ = true;
}

bool ShowerObj::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<ShowerObj> ops[] = {{"ShowerClick", &ShowerObj::ShowerClick}};
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

void ShowerObj::button(bool on) {
  if (TapButton* b = object().get<TapButton>()) b->set_enabled(on);
}

void ShowerObj::water(bool on) {
  for (std::size_t i = 0; i < 2; ++i) {
    eng::Object* c = object().child(i);
    eng::ParticleSystem* ps = c ? c->get<eng::ParticleSystem>() : nullptr;
    if (!ps) {
      world().log().warn_once("beach: the shower has no water at child " + std::to_string(i));
      continue;
    }
    if (on)
      ps->play();
    else
      ps->stop();
  }
}

void ShowerObj::ShowerClick() {
  button(false);
  eng::Ref<ShowerObj> self = ref<ShowerObj>();
  eng::AudioSource* s = sound_source(world(), kShowerSound);
  if (!s) world().log().warn_once("beach: no sound " + std::string(kShowerSound));
  if (Show) {
    water(true);
    if (s) s->play();
    world().tweens().scale_y(object(), kShowerSquashY, kShowerOnSeconds).on_complete([self] {
      if (ShowerObj* sh = self.get()) sh->button(true);
    });
    Show = false;
  } else {
    water(false);
    world().tweens().scale_y(object(), 1, kShowerOffSeconds).on_complete([self] {
      ShowerObj* sh = self.get();
      if (!sh) return;
      sh->button(true);
      if (eng::AudioSource* s = sound_source(sh->world(), kShowerSound)) s->stop();
      sh->Show = true;
    });
  }
}

// A running shower left behind keeps running: its water and sound come back with the beach.
void ShowerObj::on_enable() {
  if (started_ && !Show) start_routine(resume());
}

eng::Routine ShowerObj::resume() {
  co_await eng::next_frame();
  if (Show) co_return;
  water(true);
  if (eng::AudioSource* s = sound_source(world(), kShowerSound); s && !s->is_playing()) s->play();
}

// ---- sand pile ----

void SandCave::trigger_enter(eng::BoxCollider& other) {
  if (digging_ || other.object().name() != kPanCol) return;
  eng::Object* spade = other.object().parent();
  if (!spade) return;
  obj1 = spade->ref();
  digging_ = true;
  // The spade is no longer the child's: its collectable, its drag and its box go.
  for (const auto& c : spade->components())
    if (!c->destroyed() && c->type_name() == kSpadeCollectable) world().destroy(*c);
  if (ObjDragCore* drag = spade->get<ObjDragCore>()) world().destroy(*drag);
  if (eng::BoxCollider* box = spade->get<eng::BoxCollider>()) world().destroy(*box);
  // The drag's release will not come any more; the finger still down does not pan, the next
  // press does.
  CamBeachMoveLock::give_back_mid_press();
  eng::TweenManager& tw = world().tweens();
  tw.kill(*spade);
  tw.local_move(*spade, kSpadeAtPile, kSpadeMoveSeconds);
  if (eng::SpriteRenderer* s = spade->get<eng::SpriteRenderer>()) s->sorting_order = kSpadeOrder;
  start_routine(dig());
}

// A dig cut short by leaving the beach starts its cycle again when the beach is shown.
void SandCave::on_enable() {
  if (digging_ && obj1) start_routine(dig());
}

eng::Routine SandCave::dig() {
  eng::TweenManager& tw = world().tweens();
  eng::Object& pile = object();
  for (;;) {
    // The spade may be gone by the time a wait ends: look it up again after each.
    if (eng::Object* spade = obj1.get()) tw.local_rotate_axis(*spade, eng::Axis::Z, kDigAngle, kDigSeconds);
    co_await eng::wait(kDigWait);
    if (eng::Object* par = world().find(kSandPar)) {
      if (eng::ParticleSystem* ps = par->get<eng::ParticleSystem>()) ps->play();
    } else {
      world().log().warn_once("beach: no " + std::string(kSandPar));
    }
    const eng::Vec3 sc = pile.local_scale();
    tw.scale(pile, {sc.x - kPileShrink, sc.y - kPileShrink, 0}, kPileShrinkSeconds);
    co_await eng::wait(kPileWait);
    if (eng::Object* spade = obj1.get()) tw.local_rotate_axis(*spade, eng::Axis::Z, 0, kDigBackSeconds);
    co_await eng::wait(kDigBackWait);
    if (pile.local_scale().x > kPileLeft) continue;
    digging_ = false;
    if (eng::Object* spade = obj1.get()) world().destroy(*spade);
    pile.set_active(false);  // ends this sequence too
    co_return;
  }
}

// ---- the beach shown again ----

void BeachEnable::start() {
  if (eng::Object* c = canvas3.get()) c->set_active(true);
}

void BeachEnable::on_enable() {
  if (eng::Object* seat = DrumsObj.get())
    if (eng::Object* drummer = seat->child(0))
      if (eng::Animator* a = drummer->get<eng::Animator>()) a->set_bool(kDrumPose, true);
  eng::Object* guitar = Guitar.get();
  if (!guitar || !guitar->parent() || guitar->parent()->name() == kBeachContainer) return;
  eng::Object* player = guitar;
  for (int i = 0; i < kGuitarPlayerLevels && player; ++i) player = player->parent();
  if (eng::Animator* a = player ? player->get<eng::Animator>() : nullptr) a->set_bool(kGuitarPose, true);
}

}  // namespace ts
