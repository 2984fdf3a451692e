#include "characters/touch_feedback.h"

#include <algorithm>

#include "characters/puppet.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/render/ui.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/tween/tween.h"

namespace ts {

namespace {

const CarryState* carry_state(const eng::Object& o) { return o.get<CarryState>(); }

}  // namespace

void TouchFeedback::update() {
  eng::World& w = world();
  eng::Input& in = w.input();
  if (in.pointer_went_down()) {
    // The press was dispatched earlier this frame: the button it went to is still under it.
    if (eng::Button* b = eng::ui_button_at(w, in.pointer_position()); b && b->settled()) {
      play(button_clips);
      pop(b->object());
    } else if (eng::Object* o = w.pressed_object()) {
      if (const CarryState* c = carry_state(*o); c && c->carried() && carried_.get() != o) {
        play(lift_clips);
        carried_ = o->ref();
      }
    }
  }
  if (eng::Object* o = carried_.get()) {
    const CarryState* c = carry_state(*o);
    if (!o->active_in_hierarchy() || !c) {
      carried_ = {};  // taken out of play while carried: nothing landed
    } else if (!c->carried()) {
      play(land_clips);
      carried_ = {};
    }
  } else {
    carried_ = {};
  }
}

void TouchFeedback::play(const std::vector<std::string>& takes) {
  if (takes.empty()) return;
  eng::AudioSource* s = object().get<eng::AudioSource>();
  if (!s) return;
  // A different take from the last one whenever there is a choice.
  int i = static_cast<int>(rng_() % takes.size());
  if (takes.size() > 1 && i == last_take_) i = (i + 1) % static_cast<int>(takes.size());
  last_take_ = i;
  s->play_one_shot(takes[static_cast<std::size_t>(i)], volume);
}

void TouchFeedback::pop(eng::Object& button) {
  const double now = world().clock().real_time();
  std::erase_if(popping_, [now](const Popping& p) { return !p.button || p.until < now; });
  // A button already popping keeps the rest scale it had before its first pop.
  if (std::any_of(popping_.begin(), popping_.end(), [&](const Popping& p) { return p.button.get() == &button; }))
    return;
  const eng::Vec3 rest = button.local_scale();
  popping_.push_back({button.ref(), now + kButtonPopSeconds * 2.6 + 0.05});
  eng::TweenManager& tweens = world().tweens();
  const eng::Vec3 big{rest.x * kButtonPopScale.x, rest.y * kButtonPopScale.y, rest.z};
  tweens.scale(button, big, kButtonPopSeconds).ease(eng::Ease::OutQuad).real_time().on_complete(
      [&tweens, ref = button.ref(), rest] {
        if (eng::Object* b = ref.get())
          tweens.scale(*b, rest, kButtonPopSeconds * 1.6f).ease(eng::Ease::OutQuad).real_time();
      });
}

}  // namespace ts
