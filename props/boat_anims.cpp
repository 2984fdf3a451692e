#include "props/boat_anims.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/sound.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"
#include "props/tap_button.h"

namespace ts {

void BoatAnims::start() {
  eng::Object& me = object();
  // Floating things sit in the unturned beach container, so the local angle is the world one.
  const float span = std::fabs(kRockDegrees - me.local_euler().z);
  world().tweens().ping_pong_rotate(me, eng::Axis::Z, kRockDegrees, span / kRockDegreesPerSecond);
  Right = true;
  rest_ = me.position();
}

eng::Vec3 BoatAnims::away_from_rest(const eng::Object& vehicle) {
  const BoatAnims* b = vehicle.get<BoatAnims>();
  if (!b || !b->rest_) return {};
  return vehicle.position() - *b->rest_;
}

std::function<void()> BoatAnims::board(eng::Object& vehicle, eng::Object& rider) {
  leave_deck(rider);
  BoatAnims* b = vehicle.get<BoatAnims>();
  if (!b) return [] {};
  const std::uint64_t serial = ++b->boardings_;
  eng::Object* parent = rider.parent();
  b->deck_.push_back({rider.ref(), parent ? parent->ref() : eng::Ref<eng::Object>{}, vehicle.position().x, serial});
  return [self = b->ref<BoatAnims>(), serial] {
    BoatAnims* b = self.get();
    if (!b) return;
    for (Rider& r : b->deck_)
      if (r.serial == serial) r.landed = true;
    b->carry_riders();
  };
}

void BoatAnims::leave_deck(eng::Object& rider) {
  for (BoatAnims* b : rider.world().find_components<BoatAnims>(true))
    std::erase_if(b->deck_, [&](const Rider& r) { return r.who.get() == &rider; });
}

bool BoatAnims::carries(const eng::Object& rider) const {
  return std::any_of(deck_.begin(), deck_.end(), [&](const Rider& r) { return r.who.get() == &rider; });
}

void BoatAnims::update() { carry_riders(); }

void BoatAnims::carry_riders() {
  if (deck_.empty()) return;
  std::erase_if(deck_, [](const Rider& r) {
    const eng::Object* o = r.who.get();
    return !o || o->destroyed() || o->parent() != r.parent.get();
  });
  const float x = object().position().x;
  for (Rider& r : deck_) {
    if (!r.landed || r.from_x == x) continue;
    eng::Object& o = *r.who.get();
    const eng::Vec3 p = o.position();
    o.set_position({p.x + (x - r.from_x), p.y, p.z});
    r.from_x = x;
  }
}

void BoatAnims::stop_rocking(eng::Object& obj) { obj.world().tweens().cancel_ping_pong(obj); }

bool BoatAnims::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<BoatAnims> ops[] = {{"JetSkiClick", &BoatAnims::JetSkiClick},
                                               {"BoatClick", &BoatAnims::BoatClick},
                                               {"SubmarineClick", &BoatAnims::SubmarineClick}};
  return eng::dispatch_op(*this, ops, op, arg) || Behaviour::receive(op, arg);
}

eng::ParticleSystem* BoatAnims::spray_of(std::size_t child) {
  eng::Object* c = object().child(child);
  eng::ParticleSystem* ps = c ? c->get<eng::ParticleSystem>() : nullptr;
  if (!ps) world().log().warn_once("beach: no spray at child " + std::to_string(child) + " of " + object().name());
  return ps;
}

eng::AudioSource* BoatAnims::sound(std::string_view name) {
  eng::AudioSource* s = sound_source(world(), name);
  if (!s) world().log().warn_once("beach: no sound " + std::string(name));
  return s;
}

// ---- jet ski and boat ----

void BoatAnims::JetSkiClick() { ride(jet_, JetSki.get(), 0, kJetSkiSound, kJetSkiRightX, kJetSkiLeftX); }
void BoatAnims::BoatClick() { ride(boat_, Boat.get(), 1, kBoatSound, kBoatRightX, kBoatLeftX); }

void BoatAnims::ride(Ride& r, eng::Object* vehicle, std::size_t spray_child, std::string_view name, float right_x,
                     float left_x) {
  if (!vehicle) {
    world().log().warn_once("beach: a ride without its vehicle (" + object().name() + ")");
    return;
  }
  if (eng::ParticleSystem* ps = spray_of(spray_child)) {
    ps->play();
    r.spray = ps->ref<eng::ParticleSystem>();
  }
  if (eng::AudioSource* s = sound(name)) {
    if (!s->is_playing()) s->play();
    r.sound = s->ref<eng::AudioSource>();
  }
  // A vehicle resting at the end its flag names already (the scene may start it there) rides
  // to the other end, so that every tap moves it.
  bool right = Right;
  if (std::fabs(vehicle->local_position().x - (right ? right_x : left_x)) < kAtEnd) right = !right;
  // A tap during a ride carries the vehicle on to the same end, from where it is.
  eng::TweenManager& tw = world().tweens();
  tw.kill(r.turn);
  tw.kill(r.move);
  r.turn = tw.local_rotate_axis(*vehicle, eng::Axis::Y, right ? kFacingRight : kFacingLeft, kTurnSeconds).id();
  eng::Ref<BoatAnims> self = ref<BoatAnims>();
  Ride* which = &r;
  r.move = tw.local_move_x(*vehicle, right ? right_x : left_x, kRideSpeed)
               .speed_based()
               .on_step([hull = vehicle->ref()] {
                 // The deck's riders go along in the same frame, shown where the boat is.
                 if (eng::Object* h = hull.get())
                   if (BoatAnims* b = h->get<BoatAnims>()) b->carry_riders();
               })
               .on_complete([self, which, right] {
                 if (BoatAnims* b = self.get()) b->arrive(*which, right);
               })
               .id();
}

void BoatAnims::arrive(Ride& r, bool went_right) {
  Right = !went_right;
  r.move = r.turn = 0;
  if (eng::ParticleSystem* ps = r.spray.get()) ps->stop();
  if (eng::AudioSource* s = r.sound.get()) s->stop();
}

// ---- submarine ----

void BoatAnims::submarine_button(bool on) {
  eng::Object* sub = Submarine.get();
  TapButton* b = sub ? sub->get<TapButton>() : nullptr;
  if (!b) b = object().get<TapButton>();
  if (b) b->set_enabled(on);
}

void BoatAnims::SubmarineClick() {
  eng::Object* sub = Submarine.get();
  if (!sub) {
    world().log().warn_once("beach: a dive without its submarine (" + object().name() + ")");
    return;
  }
  if (eng::AudioSource* s = sound(kSubmarineSound)) {
    if (!s->is_playing()) s->play();
    sub_sound_ = s->ref<eng::AudioSource>();
  }
  humming_ = true;
  submarine_button(false);
  diving_ = true;
  if (Right)
    dive();
  else
    surface();
}

void BoatAnims::dive() {
  eng::TweenManager& tw = world().tweens();
  if (eng::Object* cap = SubCap.get()) tw.local_rotate_axis(*cap, eng::Axis::Z, kHatchShut, kHatchShutSeconds);
  eng::Object* seat = Sub_Child.get();
  if (!seat) world().log().warn_once("beach: the submarine has no seat");
  // The passenger cannot be taken out until the seat is up again.
  eng::Object* passenger = seat ? seat->child(0) : nullptr;
  eng::BoxCollider* box = passenger ? passenger->get<eng::BoxCollider>() : nullptr;
  passenger_ = box ? box->ref<eng::BoxCollider>() : nullptr;
  if (box) box->set_enabled(false);

  eng::Ref<BoatAnims> self = ref<BoatAnims>();
  auto down = [self] {
    BoatAnims* b = self.get();
    eng::Object* sub = b ? b->Submarine.get() : nullptr;
    if (!sub) return;
    b->world().tweens().local_move_y(*sub, kSubDownY, kSubSeconds).on_complete([self] {
      BoatAnims* b = self.get();
      if (!b) return;
      if (eng::AudioSource* s = b->sub_sound_.get()) s->stop();
      b->humming_ = false;
      b->Right = false;
      b->SubmarineClick();
    });
  };
  if (seat)
    tw.local_move_y(*seat, kSeatDownY, kSeatSeconds).on_complete(down);
  else
    down();
}

void BoatAnims::surface() {
  eng::Ref<BoatAnims> self = ref<BoatAnims>();
  world().tweens().local_move_y(*Submarine.get(), kSubUpY, kSubSeconds).delay(kSubPause).on_complete([self] {
    BoatAnims* b = self.get();
    if (!b) return;
    eng::TweenManager& tw = b->world().tweens();
    if (eng::Object* cap = b->SubCap.get()) tw.local_rotate_axis(*cap, eng::Axis::Z, kHatchOpen, kHatchOpenSeconds);
    if (eng::AudioSource* s = b->sub_sound_.get()) s->stop();
    b->humming_ = false;
    if (eng::Object* seat = b->Sub_Child.get())
      tw.local_move_y(*seat, kSeatUpY, kSeatSeconds).delay(kSubPause).on_complete([self] {
        if (BoatAnims* b = self.get()) b->seat_up_done();
      });
    else
      b->seat_up_done();
  });
}

void BoatAnims::seat_up_done() {
  // Whoever sits in the seat now can be taken out, and so can the passenger of the trip,
  // wherever it went: no character stays untouchable.
  if (eng::BoxCollider* box = passenger_.get()) box->set_enabled(true);
  passenger_.reset();
  if (eng::Object* seat = Sub_Child.get())
    if (eng::Object* p = seat->child(0))
      if (eng::BoxCollider* box = p->get<eng::BoxCollider>()) box->set_enabled(true);
  Right = true;
  diving_ = false;
  submarine_button(true);
}

// Hiding the beach stops the sprays and the engines (their objects are hidden with it); the
// rides go on as tweens, so showing it again starts them for whatever still moves, a frame
// later, once the sound objects are back.
void BoatAnims::on_enable() {
  // A ride that ended while the beach was hidden took the deck along: its riders catch up now.
  carry_riders();
  if (riding() || diving_) start_routine(resume_effects());
}

eng::Routine BoatAnims::resume_effects() {
  co_await eng::next_frame();
  for (Ride* r : {&jet_, &boat_}) {
    if (r->move == 0) continue;
    if (eng::ParticleSystem* ps = r->spray.get()) ps->play();
    if (eng::AudioSource* s = r->sound.get(); s && !s->is_playing()) s->play();
  }
  if (humming_)
    if (eng::AudioSource* s = sub_sound_.get(); s && !s->is_playing()) s->play();
}

}  // namespace ts
