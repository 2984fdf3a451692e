#include "platform/render/renderers.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace eng {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// How each kind moves: gravity in units of speed / lifetime per second (so the shape of an arc
// stays the same whatever the effect's speed and lifetime; negative pulls down), drag (1/s)
// and particle size.
struct KindTraits {
  float gravity;
  float drag;
  float size_min, size_max;
  float size_end;  // size at the end of life, as a share of the start size
  float fade_in, fade_out;  // shares of the life spent fading in and out
};

constexpr KindTraits traits(ParticleSystem::Kind k) {
  using K = ParticleSystem::Kind;
  switch (k) {
    case K::Bubbles: return {0.0f, 0.0f, 0.06f, 0.14f, 1.25f, 0.1f, 0.25f};
    case K::Sparkles: return {0.0f, 2.0f, 0.05f, 0.12f, 0.4f, 0.05f, 0.4f};
    case K::Sand: return {-4.0f, 0.3f, 0.03f, 0.06f, 1.0f, 0.0f, 0.2f};
    case K::Spray: return {-3.0f, 0.2f, 0.04f, 0.09f, 0.7f, 0.0f, 0.3f};
    case K::Water: return {-1.5f, 0.0f, 0.03f, 0.06f, 1.0f, 0.05f, 0.2f};
    case K::Notes: return {0.0f, 0.5f, 0.16f, 0.24f, 1.1f, 0.15f, 0.35f};
  }
  return {0, 0, 0.05f, 0.1f, 1, 0, 0.3f};
}

std::uint32_t fnv1a(std::string_view s) {
  std::uint32_t h = 2166136261u;
  for (char c : s) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

}  // namespace

float ParticleSystem::random01() {
  // xorshift32; never reaches state 0 from a non-zero seed.
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

std::size_t ParticleSystem::capacity_needed() const {
  if (!(rate > 0) || !(lifetime > 0)) return 0;
  return static_cast<std::size_t>(std::ceil(rate * lifetime)) + 4;
}

void ParticleSystem::play() {
  if (!seeded_) {
    seed_ = seed != 0 ? seed : fnv1a(object().name());
    if (seed_ == 0) seed_ = 12345;
    seeded_ = true;
  }
  if (playing_) return;
  playing_ = true;
  emitted_for_ = 0;
  emit_acc_ = 1;  // the first particle appears at once rather than after 1 / rate seconds
  const std::size_t cap = capacity_needed();
  if (particles_.capacity() < cap) particles_.reserve(cap);
}

void ParticleSystem::stop() {
  playing_ = false;
  emit_acc_ = 0;
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::on_enable() {
  if (play_on_awake) play();
}

void ParticleSystem::on_disable() {
  stop();
  clear();
}

void ParticleSystem::emit() {
  const KindTraits t = traits(kind);
  Particle p{};
  p.age = 0;
  p.life = lifetime * (0.7f + 0.3f * random01());
  p.phase = kTwoPi * random01();
  p.size = t.size_min + (t.size_max - t.size_min) * random01();
  p.alpha = t.fade_in > 0 ? 0.0f : 1.0f;
  const float r1 = random01();
  const float r2 = random01();
  switch (kind) {
    case Kind::Bubbles:
      p.x = spread * (2 * r1 - 1);
      p.y = 0.2f * spread * (2 * r2 - 1);
      p.vx = 0;
      p.vy = speed * (0.6f + 0.4f * random01());
      break;
    case Kind::Sparkles: {
      const float angle = kTwoPi * r1;
      const float radius = 0.3f * spread * r2;
      const float v = speed * (0.4f + 0.6f * random01());
      p.x = radius * std::cos(angle);
      p.y = radius * std::sin(angle);
      p.vx = v * std::cos(angle);
      p.vy = v * std::sin(angle);
      break;
    }
    case Kind::Sand:
      p.x = spread * (2 * r1 - 1);
      p.y = 0.3f * spread * r2;
      p.vx = 0.6f * speed * (2 * random01() - 1);
      p.vy = speed * (0.2f + 0.8f * random01());
      break;
    case Kind::Spray: {
      // Up and over: within 40 degrees of straight up.
      const float angle = (2 * r1 - 1) * 0.7f;
      const float v = speed * (0.8f + 0.4f * random01());
      p.x = 0.3f * spread * (2 * r2 - 1);
      p.y = 0;
      p.vx = v * std::sin(angle);
      p.vy = v * std::cos(angle);
      break;
    }
    case Kind::Water:
      p.x = spread * (2 * r1 - 1);
      p.y = 0.1f * spread * r2;
      p.vx = 0.05f * speed * (2 * random01() - 1);
      p.vy = -speed * (0.8f + 0.4f * random01());
      break;
    case Kind::Notes:
      p.x = spread * (2 * r1 - 1);
      p.y = 0.3f * spread * r2;
      p.vx = 0.3f * speed * (2 * random01() - 1);
      p.vy = speed * (0.7f + 0.3f * random01());
      break;
  }
  particles_.push_back(p);
}

void ParticleSystem::update() {
  const float dt = world().clock().delta();
  if (dt <= 0) return;
  const KindTraits t = traits(kind);
  const float gravity = lifetime > 0 ? t.gravity * speed / lifetime : 0.0f;

  std::erase_if(particles_, [&](Particle& p) {
    p.age += dt;
    if (p.age >= p.life) return true;
    p.vy += gravity * dt;
    if (t.drag > 0) {
      const float k = std::exp(-t.drag * dt);
      p.vx *= k;
      p.vy *= k;
    }
    float vx = p.vx;
    if (kind == Kind::Bubbles) vx += 0.25f * speed * std::cos(5.0f * p.age + p.phase);  // wobble
    if (kind == Kind::Notes) vx += 0.4f * speed * std::cos(3.0f * p.age + p.phase);     // sway
    p.x += vx * dt;
    p.y += p.vy * dt;
    if (t.size_end != 1) p.size *= std::pow(t.size_end, dt / p.life);  // start size to end size

    const float u = p.age / p.life;
    float a = 1;
    if (t.fade_in > 0 && u < t.fade_in) a = u / t.fade_in;
    if (t.fade_out > 0 && u > 1 - t.fade_out) a = std::min(a, (1 - u) / t.fade_out);
    if (kind == Kind::Sparkles) a *= 0.55f + 0.45f * std::sin(18.0f * p.age + p.phase);  // twinkle
    p.alpha = std::clamp(a, 0.0f, 1.0f);
    return false;
  });

  if (!playing_) return;
  if (duration > 0) {
    emitted_for_ += dt;
    if (emitted_for_ > duration) {  // a burst ends by itself; its particles age out
      stop();
      return;
    }
  }
  const std::size_t cap = capacity_needed();
  if (particles_.capacity() < cap) particles_.reserve(cap);  // only when the settings grew
  emit_acc_ += rate * dt;
  while (emit_acc_ >= 1 && particles_.size() < cap) {
    emit_acc_ -= 1;
    emit();
  }
  if (emit_acc_ >= 1) emit_acc_ = 0;  // full: a burst after a long frame does not pile up
}

}  // namespace eng
