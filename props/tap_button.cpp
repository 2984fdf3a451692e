/*
 * Turns presses on an object's box collider into messages to another object. update() looks for a
 * press that begins on the button with hit_first() and hands it to the routine press_sequence(),
 * which then runs across frames, reading the pointer and testing it with the looser hit_own()
 * until release. buttonDown keeps a second press out for the whole sequence, while pressed_ tells
 * whether a release now would count as a tap. The sequence scales from press_scale_, which
 * on_disable() also needs when the object is hidden halfway. start() has to run first, since it
 * supplies the camera, the collider and the picture indices.
 */
#include "props/tap_button.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/ui.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/time/pause.h"

namespace ts {

// A press cut off by hiding the object leaves buttonDown set, as on_disable() does not clear it;
// without this reset update() would refuse presses from then on.
void TapButton::on_enable() { buttonDown = false; }

// A hidden button's press sequence ends with its object: put the scale back, so that the next
// press does not start from the grown size.
void TapButton::on_disable() {
  // If only the component was switched off, the object is still active, and the scale and flags
  // are left for the running press_sequence() to restore.
  if (!running_ || object().active_in_hierarchy()) return;
  running_ = false;
  pressed_ = false;
  object().set_local_scale(press_scale_);
  show(buttonUpSpriteId);
}

void TapButton::start() {
  // The nearest camera on the object itself or its ancestors wins over the world's main camera.
  if (!viewCamera) {
    for (eng::Object* o = &object(); o && !viewCamera; o = o->parent())
      if (eng::Camera* c = o->get<eng::Camera>()) viewCamera = c->ref<eng::Camera>();
    if (!viewCamera)
      if (eng::Camera* c = world().main_camera()) viewCamera = c->ref<eng::Camera>();
  }
  if (eng::SpriteRenderer* s = object().get<eng::SpriteRenderer>()) {
    sprite = s->ref<eng::SpriteRenderer>();
    // With a sprite renderer present, the names overwrite whatever indices were set before; an
    // empty or unknown name gives -1.
    buttonDownSpriteId = picture_index(buttonDownSprite);
    buttonUpSpriteId = picture_index(buttonUpSprite);
    buttonPressedSpriteId = picture_index(buttonPressedSprite);
  }
  if (!object().get<eng::BoxCollider>()) {
    // Sized to the sprite's picture when there is one, so that the whole picture takes taps.
    eng::BoxCollider& box = object().add<eng::BoxCollider>();
    if (sprite && sprite->sprite) box.size = {sprite->sprite->width, sprite->sprite->height, 1};
    // Replaces the depth of 1 set just above, and also applies when there is no picture to size
    // from.
    box.size.z = kTapBoxDepth;
  }
  const bool any_sound = !buttonDownSound.empty() || !buttonUpSound.empty() || !buttonPressedSound.empty();
  if (any_sound && !object().get<eng::AudioSource>()) object().add<eng::AudioSource>().play_on_awake = false;
}

// A frozen game (a prompt is up) and a screen button over the point keep the press for
// themselves: what lies behind them is not tapped.
void TapButton::update() {
  if (buttonDown || world().pause().frozen()) return;
  eng::Input& in = world().input();
  // The first touch that began on the button is taken and ends the search; if none did, the mouse
  // is still tried below.
  if (in.multi_touch_enabled()) {
    for (int i = 0; i < in.touch_count(); ++i) {
      const eng::Touch& t = in.touch_at(i);
      if (t.phase != eng::TouchPhase::Began || !hit_first(t.position)) continue;
      start_routine(press_sequence(t.id));
      return;
    }
  }
  if (in.mouse_button_down(0) && hit_first(in.mouse_position())) start_routine(press_sequence(std::nullopt));
}

eng::Routine TapButton::press_sequence(Finger finger) {
  buttonDown = true;
  running_ = true;
  // Taken before any growth. Each later scale is computed from this value, not from the current
  // one, so sliding on and off repeatedly cannot make the button drift in size.
  press_scale_ = object().local_scale();
  pressed_ = true;
  const bool scales = targetScale != 1;
  // The pointer is not read while the button grows, so a tap shorter than scaleTime still sends
  // TouchDown and then, with pressed_ still true, TouchUp.
  if (scales)
    for (const double t0 = world().clock().real_time(); !scale_step(1, targetScale, t0);) co_await eng::next_frame();
  sound(buttonDownSound);
  show(buttonDownSpriteId);
  send(TouchDown);

  for (;;) {
    const std::optional<eng::Vec3> at = pointer(finger);
    if (!at) break;
    const bool on = hit_own(*at);
    if (pressed_ && !on) {
      if (scales)
        for (const double t0 = world().clock().real_time(); !scale_step(targetScale, 1, t0);) co_await eng::next_frame();
      sound(buttonUpSound);
      show(buttonUpSpriteId);
      pressed_ = false;
    } else if (!pressed_ && on) {
      if (scales)
        for (const double t0 = world().clock().real_time(); !scale_step(1, targetScale, t0);) co_await eng::next_frame();
      sound(buttonDownSound);
      show(buttonDownSpriteId);
      pressed_ = true;
    }
    co_await eng::next_frame();
  }

  // A finger lifted off the button skips this block: its up picture and scale were restored when
  // it slid off, and TouchUp is not sent.
  if (pressed_) {
    if (scales)
      for (const double t0 = world().clock().real_time(); !scale_step(targetScale, 1, t0);) co_await eng::next_frame();
    sound(buttonPressedSound);
    show(buttonPressedSpriteId);
    send(TouchUp);
    // The receiver of TouchUp may have hidden this object; then there is no wait and the state is
    // put back at once.
    if (object().active_in_hierarchy()) co_await eng::wait_real(pressedWaitTime);
    show(buttonUpSpriteId);
  }
  pressed_ = false;
  running_ = false;
  buttonDown = false;
}

// Blends linearly by real time: from 1 to 1.1 over 0.05 s, a call at 0.025 s sets 1.05 times
// press_scale_. The last step uses b itself, so no rounding remains, and a scaleTime of 0 or less
// finishes on the first call without dividing by it.
bool TapButton::scale_step(float a, float b, double t0) {
  const float t = static_cast<float>(world().clock().real_time() - t0);
  const bool done = !(scaleTime > 0) || t >= scaleTime;
  const float k = done ? b : a + (b - a) * std::min(1.0f, t / scaleTime);
  object().set_local_scale(press_scale_ * k);
  return done;
}

std::optional<eng::Vec3> TapButton::pointer(Finger finger) const {
  const eng::Input& in = world().input();
  if (!finger) {
    if (!in.mouse_button(0)) return std::nullopt;
    return in.mouse_position();
  }
  // The finger is found by id because its place in the touch list may change between frames; an id
  // no longer listed counts as released.
  for (int i = 0; i < in.touch_count(); ++i) {
    const eng::Touch& t = in.touch_at(i);
    if (t.id != *finger) continue;
    if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled) return std::nullopt;
    return t.position;
  }
  return std::nullopt;
}

bool TapButton::hit_first(eng::Vec3 screen) const {
  const eng::Camera* cam = camera();
  const eng::BoxCollider* own = collider();
  if (!cam || !own || eng::ui_covers(world(), screen)) return false;
  const eng::Ray ray = cam->screen_point_to_ray(screen);
  const std::optional<eng::RayHit> hit = eng::Physics::raycast(*own, ray, kTapRayReach);
  if (!hit) return false;
  // The search stops just short of the button's own hit: for a hit at 10 it reaches 9.99, so the
  // button does not block itself but a nearer collider does.
  if (world().physics().raycast(ray, hit->distance - kTapInFrontMargin)) return false;
  return !tied_with_front_button(ray, hit->distance);
}

namespace {

// Where an object's picture draws, as the renderer sorts: its own renderer, else the first one
// below it (a fish draws on its body). Larger draws in front.
struct DrawKey {
  int rank = -1, order = 0;
  float z = 0;
  std::uint64_t serial = 0;
  // The first field that differs decides: rank 2 with order 0 is in front of rank 1 with order 50.
  bool operator<(const DrawKey& o) const {
    if (rank != o.rank) return rank < o.rank;
    if (order != o.order) return order < o.order;
    if (z != o.z) return z > o.z;  // nearer the camera draws later
    return serial < o.serial;
  }
};

DrawKey draw_key(const eng::Object& o) {
  const eng::Renderer* r = o.get<eng::Renderer>();
  if (!r) {
    const std::vector<eng::Renderer*> below = o.get_all_in_children<eng::Renderer>();
    if (!below.empty()) r = below.front();
  }
  if (!r) return {};
  const eng::Object& ro = r->object();
  // Depth and serial come from the object that draws, which may be a child with a z of its own.
  return {o.world().sorting_layers().rank(r->sorting_layer), r->sorting_order, ro.position().z, ro.serial()};
}

}  // namespace

// Two tap buttons whose boxes the ray meets at the same distance (a vehicle passing over the
// submarine, boxes of equal depth) would both take one press: only the one drawn in front does.
bool TapButton::tied_with_front_button(const eng::Ray& ray, float distance) const {
  std::optional<DrawKey> mine;
  for (TapButton* other : world().find_components<TapButton>()) {
    // A switched-off button takes no presses, so it must not hold this one back even when drawn in
    // front.
    if (other == this || !other->enabled()) continue;
    const eng::BoxCollider* box = other->collider();
    if (!box) continue;
    // For a hit at 10, boxes met from 9.99 to 10.01 count as tied.
    const std::optional<eng::RayHit> h = eng::Physics::raycast(*box, ray, distance + kTapInFrontMargin);
    if (!h || h->distance < distance - kTapInFrontMargin) continue;
    // Worked out once, and only when a rival is found, since it may walk the children.
    if (!mine) mine = draw_key(object());
    if (*mine < draw_key(other->object())) return true;
  }
  return false;
}

// Ignores screen buttons and colliders in front, so something passing over a held button does not
// break the press.
bool TapButton::hit_own(eng::Vec3 screen) const {
  const eng::Camera* cam = camera();
  const eng::BoxCollider* own = collider();
  return cam && own && eng::Physics::raycast(*own, cam->screen_point_to_ray(screen));
}

eng::Camera* TapButton::camera() const {
  // Falls back to the current main camera if the reference is empty.
  if (eng::Camera* c = viewCamera.get()) return c;
  return world().main_camera();
}

eng::BoxCollider* TapButton::collider() const { return object().get<eng::BoxCollider>(); }

int TapButton::picture_index(const std::string& name) const {
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < pictures.size(); ++i)
    if (pictures[i] && pictures[i]->name == name) return static_cast<int>(i);
  return -1;
}

void TapButton::show(std::int32_t id) {
  eng::SpriteRenderer* s = sprite.get();
  // The indices are public fields, so the range is checked here; an index outside the set keeps
  // the current picture.
  if (!s || id < 0 || static_cast<std::size_t>(id) >= pictures.size()) return;
  s->sprite = pictures[static_cast<std::size_t>(id)];
}

void TapButton::sound(const std::string& clip) {
  if (clip.empty()) return;
  if (eng::AudioSource* src = object().get<eng::AudioSource>()) src->play_one_shot(clip, 1);
}

void TapButton::send(const std::string& op) {
  eng::Object* target = targetObject.get();
  if (!target || op.empty()) return;
  if (ObjectNumber != 0)
    target->send_message(op, ObjectNumber);
  else
    target->send_message(op);
}

}  // namespace ts
