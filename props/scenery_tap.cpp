#include "props/scenery_tap.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/render/renderers.h"
#include "platform/render/ui.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/time/pause.h"
#include "platform/tween/tween.h"

namespace ts {

float reaction_seconds(SceneryMove m) {
  switch (m) {
    case SceneryMove::Wiggle: return 0.4f;
    case SceneryMove::Bounce: return 0.3f;
    case SceneryMove::Open: return 1.2f;
    case SceneryMove::Chime: return 1.2f;
    case SceneryMove::Spin: return 0.8f;
    case SceneryMove::Hop: return 0.6f;
    case SceneryMove::Lap: return 2.0f;
  }
  return 0.4f;
}

void SceneryTap::start() { bind(); }

void SceneryTap::bind() {
  bound_ = true;
  live_.clear();
  eng::Object* group = scenery.get();
  if (!group) return;
  for (std::size_t i = 0; i < group->child_count(); ++i) {
    eng::Object* o = group->child(i);
    if (!o) continue;
    for (const SceneryReaction& r : reactions)
      if (r.name == o->name()) {
        live_.push_back({o->ref(), &r, o->local_position(), o->local_scale(), o->local_euler()});
        break;
      }
  }
}

bool SceneryTap::playing(const eng::Object& target) const {
  const double now = world().clock().time();
  for (const Live& l : live_)
    if (l.obj.get() == &target) return l.until >= now;
  return false;
}

std::size_t SceneryTap::playing_count() const {
  const double now = world().clock().time();
  return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [&](const Live& l) { return l.until >= now; }));
}

SceneryTap::Live* SceneryTap::at_screen(eng::Vec3 screen) {
  eng::Camera* cam = world().main_camera();
  if (!cam) return nullptr;
  const eng::Vec3 p = cam->screen_to_world(screen);
  Live* best = nullptr;
  int best_order = 0;
  for (Live& l : live_) {
    eng::Object* o = l.obj.get();
    if (!o || !o->active_in_hierarchy()) continue;
    const auto* s = o->get<eng::SpriteRenderer>();
    if (!s || !s->sprite) continue;
    // The resting picture's rectangle, so a moving reaction keeps its spot.
    const eng::Vec3 c = o->position(), sc = o->lossy_scale();
    const float hw = s->sprite->width * std::abs(sc.x) / 2, hh = s->sprite->height * std::abs(sc.y) / 2;
    if (std::abs(p.x - c.x) > hw || std::abs(p.y - c.y) > hh) continue;
    if (!best || s->sorting_order >= best_order) {
      best = &l;
      best_order = s->sorting_order;
    }
  }
  return best;
}

void SceneryTap::update() {
  if (!bound_) bind();
  const double now = world().clock().time();
  for (Live& l : live_)
    if (l.until >= 0 && l.until < now) settle(l);
  eng::World& w = world();
  eng::Input& in = w.input();
  if (!in.pointer_went_down() || w.pause().frozen()) return;
  // Only a press nothing took: no button, no prop, character or tap button.
  if (w.pressed_object() || eng::ui_button_at(w, in.pointer_position())) return;
  if (Live* l = at_screen(in.pointer_position())) {
    if (eng::Object* o = l->obj.get()) react(*o);
  }
}

void SceneryTap::settle(Live& l) {
  if (l.tween) world().tweens().kill(l.tween);
  l.tween = 0;
  l.until = -1;
  if (eng::Object* o = l.obj.get()) {
    o->set_local_position(l.pos);
    o->set_local_scale(l.scale);
    o->set_local_euler(l.euler);
  }
}

bool SceneryTap::react(eng::Object& target) {
  auto it = std::find_if(live_.begin(), live_.end(), [&](const Live& l) { return l.obj.get() == &target; });
  if (it == live_.end()) return false;
  Live& l = *it;
  const double now = world().clock().time();
  if (l.until >= now) return false;  // a reaction still playing ignores the tap
  const SceneryReaction& r = *l.reaction;
  const float secs = reaction_seconds(r.move);
  eng::TweenManager& tw = world().tweens();
  const eng::Vec3 s = l.scale, e = l.euler, p = l.pos;
  eng::Tween* t = nullptr;
  switch (r.move) {
    case SceneryMove::Wiggle:
      t = &tw.local_rotate(target, {e.x, e.y, e.z + 5}, secs / 4).loops(4, eng::LoopType::Yoyo).ease(eng::Ease::InOutSine);
      break;
    case SceneryMove::Bounce:
      t = &tw.scale(target, {s.x * 1.08f, s.y * 0.9f, s.z}, secs / 2).loops(2, eng::LoopType::Yoyo).ease(eng::Ease::OutQuad);
      break;
    case SceneryMove::Open:
      t = &tw.scale_x(target, s.x * 0.12f, secs / 2).loops(2, eng::LoopType::Yoyo).ease(eng::Ease::InOutQuad);
      break;
    case SceneryMove::Chime:
      t = &tw.local_rotate(target, {e.x, e.y, e.z + 9}, secs / 6).loops(6, eng::LoopType::Yoyo).ease(eng::Ease::InOutSine);
      break;
    case SceneryMove::Spin:
      t = &tw.local_rotate(target, {e.x, e.y, e.z + 360}, secs, eng::RotateMode::Linear).ease(eng::Ease::InOutQuad);
      break;
    case SceneryMove::Hop:
      t = &tw.local_jump(target, p, 0.35f, 1, secs);
      break;
    case SceneryMove::Lap:
      t = &tw.local_move_x(target, p.x + 1.2f, secs / 2).loops(2, eng::LoopType::Yoyo).ease(eng::Ease::InOutSine);
      break;
  }
  l.tween = t ? t->id() : 0;
  l.until = now + secs;
  if (auto* a = object().get<eng::AudioSource>(); a && !r.sound.empty()) a->play_one_shot(r.sound);
  if (!r.effect.empty())
    if (eng::Object* fx = target.find_child(r.effect))
      if (auto* ps = fx->get<eng::ParticleSystem>()) ps->play();
  return true;
}

}  // namespace ts
