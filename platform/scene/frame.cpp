// One frame of the world, in the order world.h documents.
#include <memory>

#include "platform/audio/audio.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/input/pick.h"
#include "platform/net/http.h"
#include "platform/physics/physics.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/time/pause.h"
#include "platform/time/scheduler.h"
#include "platform/tween/tween.h"

namespace eng {

namespace {
constexpr int kMaxFixedStepsPerFrame = 8;  // a long frame must not snowball into more work
}

// Down is handled before up, so a press and a release reported in the same frame still pair up.
void World::dispatch_pointer_edges() {
  Input& in = *input_;
  if (in.pointer_went_down()) {
    pressed_.reset();
    pressed_button_.reset();
    const Vec3 screen = in.pointer_position();
    // UI in front takes the press: a button, or a picture covering the world behind it.
    if (Button* b = ui_button_at(*this, screen)) {
      // A button that has not settled still ends the chain here, so the press does not fall
      // through to the world behind it.
      if (b->settled()) pressed_button_ = b->ref<Button>();  // a press on a button just shown is swallowed
    } else if (ui_covers(*this, screen) || pause_->frozen()) {
    } else if (Camera* cam = main_camera()) {
      if (BoxCollider* hit = press_target(*this, *cam, screen)) {
        Object& obj = hit->object();
        // Recorded before the hooks run, so a pointer_down hook that leads to end_press_within
        // finds the press and can end it.
        pressed_ = obj.ref();
        send_pointer(obj, &Component::pointer_down);
      }
    }
  }
  if (in.pointer_went_up()) {
    if (Button* b = pressed_button_.get()) {
      pressed_button_.reset();
      // A click needs the release to land on the button that took the press; sliding off before
      // letting go cancels it.
      if (ui_button_at(*this, in.pointer_position()) == b) b->click();
    }
    if (Object* o = pressed_.get()) {
      // Holds the object through its hooks. pressed_ is cleared first, so a hook that calls
      // end_press_within finds nothing and pointer_up is not sent twice.
      std::shared_ptr<Object> keep = o->shared_from_this();
      pressed_.reset();
      send_pointer(*o, &Component::pointer_up);
    }
  }
}

// Sends pointer_up early when the pressed object is root or lies under it. The real release then
// finds pressed_ empty and sends nothing.
void World::end_press_within(Object& root) {
  Object* o = pressed_.get();
  if (!o || !o->is_descendant_of(root)) return;
  std::shared_ptr<Object> keep = o->shared_from_this();
  pressed_.reset();
  send_pointer(*o, &Component::pointer_up);
}

void World::dispatch_pointer_drag() {
  if (!input_->pointer_held() || pause_->frozen()) return;
  if (Object* o = pressed_.get()) send_pointer(*o, &Component::pointer_drag);
}

// Walks by index and copies each pointer because a hook may add components and reallocate the
// vector. The size is read again each turn, so a component added by a hook can get the same event.
void World::send_pointer(Object& obj, void (Component::*hook)()) {
  std::shared_ptr<Object> keep = obj.shared_from_this();
  for (std::size_t i = 0; i < obj.components_.size(); ++i) {
    std::shared_ptr<Component> c = obj.components_[i];
    if (c->is_active_and_enabled()) ((*c).*hook)();
  }
}

void World::run_updates() {
  // Components registered during this phase start with the next frame.
  const std::uint64_t limit = next_component_order_;
  starting_.walk([&](Component& c) {
    // Inactive or disabled components stay in starting_ and are tried again next frame.
    if (c.creation_order_ >= limit || !c.is_active_and_enabled()) return;
    std::shared_ptr<Component> keep = c.shared_from_this();
    // Marked and moved between the lists before start() runs, so a start hook that steps the world
    // does not start it again. Since updating_ is walked afterwards, its first update normally
    // follows in this same frame.
    c.started_ = true;
    starting_.remove(c);
    if (c.phases_ & Component::kUpdatePhase) updating_.insert(c);
    c.start();
  });
  updating_.walk([](Component& c) {
    if (!c.is_active_and_enabled()) return;
    std::shared_ptr<Component> keep = c.shared_from_this();
    c.update();
  });
}

void World::post_completion(std::function<void()> done) {
  if (!done) return;
  const std::lock_guard lock(completions_mutex_);
  completions_.push_back(std::move(done));
}

std::size_t World::pending_completions() const {
  const std::lock_guard lock(completions_mutex_);
  return completions_.size();
}

// Swaps the queue out under the lock and runs it unlocked, so a callback can itself post. What it
// posts lands in completions_ and waits for the next call.
void World::run_completions() {
  {
    const std::lock_guard lock(completions_mutex_);
    if (completions_.empty()) return;
    running_.swap(completions_);
  }
  for (auto& done : running_) done();
  running_.clear();
}

void World::step(float real_dt) {
  clock_->advance(real_dt);
  dispatch_pointer_edges();
  fixed_acc_ += clock_->delta();
  int steps = 0;
  // The small slack counts a step that float rounding left just short. Time worth two and a half
  // steps runs two and carries the half over.
  while (fixed_acc_ + 1e-6f >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
    fixed_acc_ -= kFixedStep;
    physics_->step(kFixedStep);
    ++steps;
  }
  // At the cap the backlog is dropped: a frame worth 20 steps runs 8 and forgets 12, so physics
  // falls behind instead of catching up.
  if (steps == kMaxFixedStepsPerFrame) fixed_acc_ = 0;
  run_updates();
  dispatch_pointer_drag();
  reachability_.refresh(clock_->real_time());
  http_->poll(reachability_.online());
  // Runs after the updates and the poll, so completions posted by either are delivered in this
  // frame.
  run_completions();
  scheduler_->tick();
  tweens_->tick(clock_->delta(), clock_->unscaled_delta());
  audio_->update(real_dt);
  flush_destroys();
  input_->end_frame();
}

}  // namespace eng
