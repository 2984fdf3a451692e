#include "effects/food_return.h"

#include "common/carried_prop.h"
#include "effects/collectable.h"
#include "platform/audio/audio.h"
#include "platform/render/renderers.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/tween/tween.h"

namespace ts {

namespace {

// Still a food a child can eat: there, not eaten (an eaten food shrinks away in a mouth).
bool still_there(const eng::Object* o) {
  if (!o) return false;
  const CollectableCore* c = o->get<CollectableCore>();
  return !c || c->onetime;
}

void set_alpha(eng::Object& o, float a) {
  if (auto* s = o.get<eng::SpriteRenderer>()) s->color.a = a;
}

}  // namespace

void FoodReturn::start() {
  eng::Object& holder = world().create("FoodTemplates", &object());
  holder.set_active(false);
  holder_ = holder.ref();
  for (const auto& f : foods) {
    eng::Object* o = f.get();
    if (!o || !o->parent()) continue;
    eng::Object& t = world().instantiate(*o, &holder);
    t.set_name(o->name());
    spots_.push_back({f, o->parent()->ref(), t.ref(), o->local_position(), o->local_scale()});
  }
}

void FoodReturn::update() {
  const float dt = world().clock().delta();
  for (Spot& s : spots_) {
    if (s.pop_frames > 0) pop(s);
    if (s.pop_tween != 0 && world().clock().time() > s.pop_until) s.pop_tween = 0;
    if (eng::Object* o = s.live.get(); o && s.pop_tween != 0) {
      // Taken up mid-pop: it is at its full size in the finger.
      if (const auto* d = o->get<ObjDragCore>(); d && d->held()) {
        world().tweens().kill(s.pop_tween);
        s.pop_tween = 0;
        o->set_local_scale(s.scale);
      }
    }
    if (still_there(s.live.get())) {
      s.gone_for = -1;
      continue;
    }
    s.gone_for = s.gone_for < 0 ? 0 : s.gone_for + dt;
    // Wait until the eaten one is gone too, so there never are two.
    if (s.gone_for >= kFoodReturnSeconds && !s.live.get()) respawn(s);
  }
}

void FoodReturn::respawn(Spot& s) {
  eng::Object* t = s.templ.get();
  eng::Object* parent = s.original_parent.get();
  if (!t || !parent) return;
  eng::Object& copy = world().instantiate(*t, parent);
  copy.set_name(t->name());
  copy.set_local_position(s.at);
  copy.set_local_scale(s.scale);  // its drag takes this as its size when it starts
  set_alpha(copy, 0);             // hidden for the frame before its pop
  s.live = copy.ref();
  s.gone_for = -1;
  s.pop_frames = 2;
}

void FoodReturn::pop(Spot& s) {
  eng::Object* o = s.live.get();
  if (!o) {
    s.pop_frames = 0;
    return;
  }
  if (--s.pop_frames > 0) return;  // its components start this frame, at the full size
  set_alpha(*o, 1);
  o->set_local_scale(s.scale * kFoodPopFrom);
  s.pop_tween = world().tweens().scale(*o, s.scale, kFoodPopSeconds).ease(eng::Ease::OutQuad).id();
  s.pop_until = world().clock().time() + kFoodPopSeconds + 0.05;
  if (auto* a = object().get<eng::AudioSource>(); a && !pop_sound.empty()) a->play_one_shot(pop_sound);
}

}  // namespace ts
