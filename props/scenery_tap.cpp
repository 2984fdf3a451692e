/*
 * Makes named pieces of scenery answer taps with a short animation, then puts them back as they
 * were. Binding pairs children of the scenery group with their reactions and records their resting
 * local pose. On a press nothing else took, update finds the front-most piece under the pointer
 * and react starts its tween, storing an end time on the world clock. That end time ties the steps
 * together: until it has passed further taps are refused, and afterwards update settles the piece
 * into its recorded pose.
 */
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
#include "props/tap_button.h"

namespace ts {

namespace {
constexpr float kLapDistance = 1.2f;  // world units out before turning round
}  // namespace

// The whole length of a reaction, all legs together. The caller divides it: a wiggle's 0.4 s
// becomes four swings of 0.1 s.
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

// Rebuilds the list from the pieces' present poses, so it has to run while they are at rest. The
// first reaction bearing a child's name wins; children sharing a name get an entry apiece.
void SceneryTap::bind() {
  // Set even when there is no group, so update does not search again on later frames.
  bound_ = true;
  live_.clear();
  eng::Object* group = scenery.get();
  if (!group) return;
  for (std::size_t i = 0; i < group->child_count(); ++i) {
    eng::Object* o = group->child(i);
    if (!o) continue;
    for (const SceneryReaction& r : reactions)
      if (r.name == o->name()) {
        // The entry points into `reactions`, which must not be resized or replaced while `live_`
        // is in use.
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

namespace {

// The front-most resting picture of `o` and its parts holding the world point, as the renderer
// sorts them (layer, order); parts that answer taps themselves are left out.
struct Front {
  bool found = false;
  std::pair<int, int> key{};
};

void front_at(const eng::Object& o, eng::Vec3 p, bool is_root, Front& best) {
  if (!o.active_in_hierarchy()) return;
  // Returning here leaves out the part's own children as well. The root is exempt because
  // at_screen has already tested it.
  if (!is_root && (o.get<eng::BoxCollider>() || o.get<TapButton>())) return;
  if (const auto* s = o.get<eng::SpriteRenderer>(); s && s->sprite && s->is_active_and_enabled()) {
    const eng::Vec3 c = o.position(), sc = o.lossy_scale();
    // A mirrored piece has a negative scale, and a negative half-size would hold no point: width 2
    // at scale -1.5 gives 1.5. Rotation is ignored.
    const float hw = s->sprite->width * std::abs(sc.x) / 2, hh = s->sprite->height * std::abs(sc.y) / 2;
    if (std::abs(p.x - c.x) <= hw && std::abs(p.y - c.y) <= hh) {
      // Pairs compare the layer first: (2, 0) beats (1, 50).
      const std::pair<int, int> k{o.world().sorting_layers().rank(s->sorting_layer), s->sorting_order};
      if (!best.found || k > best.key) best = {true, k};
    }
  }
  for (const auto& child : o.children()) front_at(*child, p, false, best);
}

}  // namespace

SceneryTap::Live* SceneryTap::at_screen(eng::Vec3 screen) {
  eng::Camera* cam = world().main_camera();
  if (!cam) return nullptr;
  const eng::Vec3 p = cam->screen_to_world(screen);
  Live* best = nullptr;
  Front best_front;
  for (Live& l : live_) {
    eng::Object* o = l.obj.get();
    if (!o || !o->active_in_hierarchy()) continue;
    // A piece that answers taps itself (a tap button) keeps them.
    if (o->get<eng::BoxCollider>() || o->get<TapButton>()) continue;
    Front f;
    front_at(*o, p, true, f);
    if (!f.found) continue;
    // On equal keys the later entry wins, that is, the later child of the group.
    if (!best || f.key >= best_front.key) {
      best = &l;
      best_front = f;
    }
  }
  return best;
}

eng::Object* SceneryTap::target_at(eng::Vec3 screen) {
  if (!bound_) bind();
  Live* l = at_screen(screen);
  return l ? l->obj.get() : nullptr;
}

void SceneryTap::update() {
  if (!bound_) bind();
  const double now = world().clock().time();
  // Settled before the press is read, so a piece whose time has just run out can react again this
  // frame from its resting pose.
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

// The tween is killed first, or it could move the piece again after the pose is written. The pose
// matters even after a finished tween: a lap ends mirrored.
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

// At the far end of a lap: face the other way and swim back to the resting spot.
void SceneryTap::turn_back(std::size_t index, float seconds) {
  // The list may have been rebuilt since the lap began, and an end time below zero means the piece
  // is already settled.
  if (index >= live_.size()) return;
  Live& l = live_[index];
  eng::Object* o = l.obj.get();
  if (!o || l.until < 0) return;
  o->set_local_scale({-l.scale.x, l.scale.y, l.scale.z});
  // Replaces the outward leg's id, so that settling stops the way back.
  l.tween = world().tweens().local_move_x(*o, l.pos.x, seconds).ease(eng::Ease::InOutSine).id();
}

// Returns true only if a reaction started. It does not bind, so before binding any target is
// refused.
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
      // An even number of yoyo legs ends where it began: 0, 5, 0, 5, 0 degrees from rest.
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
    case SceneryMove::Lap: {
      const std::size_t index = static_cast<std::size_t>(it - live_.begin());
      t = &tw.local_move_x(target, p.x - kLapDistance, secs / 2).ease(eng::Ease::InOutSine);
      // Holds a reference and an index, not a pointer to the entry, which a new binding would
      // leave dangling.
      t->on_complete([self = ref<SceneryTap>(), index, secs] {
        if (SceneryTap* me = self.get()) me->turn_back(index, secs / 2);
      });
      break;
    }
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
