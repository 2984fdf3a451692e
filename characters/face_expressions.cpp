/*
 * Turns one private clock into the visibility of three face overlays. Each update advances that
 * clock, moves the blink and happiness deadlines when a beat is due or a gift is seen, then sets
 * the overlays' alpha from them. Starting first records what the character holds and wears, so
 * only later changes count.
 */
#include "characters/face_expressions.h"

#include "characters/puppet.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace ts {

namespace {

void show(eng::SpriteMesh* m, bool on) {
  if (!m) return;
  const float a = on ? 1.0f : 0.0f;
  if (m->color.a != a) m->color.a = a;
}

}  // namespace

void FaceExpressions::start() {
  rng_.seed(seed == 0 ? 1 : seed);
  period_ = std::uniform_real_distribution<float>(kBlinkEveryMin, kBlinkEveryMax)(rng_);
  next_blink_ = next_gap();
  got_something();  // what it holds and wears now is no gift
  happy_until_ = -1;
}

// A period of 3 s, for example, gives gaps from 2.4 to 3.6 s.
float FaceExpressions::next_gap() {
  // Around the character's own period, never twice the same gap.
  return period_ * std::uniform_real_distribution<float>(0.8f, 1.2f)(rng_);
}

// Compares with the last snapshot and overwrites it in the same pass, so each change is reported
// once; a second call in the same frame would find nothing.
bool FaceExpressions::got_something() {
  bool got = false;
  gift_counts_.resize(gift_places.size(), 0);
  for (std::size_t i = 0; i < gift_places.size(); ++i) {
    const eng::Object* p = gift_places[i].get();
    const std::size_t n = p ? p->child_count() : 0;
    if (n > gift_counts_[i]) got = true;
    gift_counts_[i] = n;
  }
  outfit_seen_.resize(outfit.size(), nullptr);
  for (std::size_t i = 0; i < outfit.size(); ++i) {
    const eng::SpriteMesh* m = outfit[i].get();
    const void* pic = m ? m->mesh.get() : nullptr;
    // The old picture must be non-null, so a part that shows its first picture does not count.
    if (pic != outfit_seen_[i] && outfit_seen_[i]) got = true;
    outfit_seen_[i] = pic;
  }
  return got;
}

bool FaceExpressions::receive(std::string_view op, std::optional<int>) {
  if (op != "Blink") return false;
  blink_until_ = t_ + kBlinkSeconds;
  return true;
}

void FaceExpressions::update() {
  t_ += world().clock().delta();
  if (t_ >= next_blink_) {
    blink_until_ = t_ + kBlinkSeconds;
    next_blink_ = t_ + next_gap();
  }
  // Checked before the overlays are set, so the beam shows in the very frame the gift arrives.
  if (got_something()) happy_until_ = t_ + kHappySeconds;
  const auto* drag = object().get<CarryState>();
  const bool carried = drag && drag->carried();
  const bool beaming = happy();
  show(joy.get(), beaming);
  show(blink.get(), blinking() && !beaming);
  show(smile.get(), carried || beaming);
}

}  // namespace ts
