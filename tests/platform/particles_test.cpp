// Particle effects: each kind moves its own way, deterministically, and stopping lets the live
// particles age out.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace {

using eng::ParticleSystem;
using eng::World;
using Kind = ParticleSystem::Kind;

// Steps worlds at 60 frames a second and judges particle effects by the particles they hold.
// effect() adds a playing effect that emits 30 a second with a lifetime of one second, frames()
// advances the world, and measure() reduces the particles to averages. Expected counts follow from
// rate, lifetime and frame count, so a change to any of these constants shifts the limits used
// below.
constexpr float kFrame = 1.0f / 60.0f;

void frames(World& w, int n) {
  for (int i = 0; i < n; ++i) w.step(kFrame);
}

// Added to an active object, the effect plays at once (play on awake).
ParticleSystem& effect(World& w, Kind kind) {
  // The effect is already playing when add returns, but no step has run yet, so the settings below
  // are in place before time advances.
  auto& ps = w.create("Bubbles").add<ParticleSystem>();
  ps.kind = kind;
  ps.rate = 30;
  ps.lifetime = 1.0f;
  return ps;
}

// Averages over the live particles; mean_dist is the distance from the point (0, 0).
struct Motion {
  float mean_x = 0, mean_y = 0, mean_vy = 0, mean_dist = 0;
};

Motion measure(const ParticleSystem& ps) {
  Motion m;
  const auto& p = ps.particles();
  for (const auto& q : p) {
    m.mean_x += q.x;
    m.mean_y += q.y;
    m.mean_vy += q.vy;
    m.mean_dist += std::hypot(q.x, q.y);
  }
  const float n = static_cast<float>(p.size());
  // With no particles the sums stay zero instead of being divided by zero.
  if (n > 0) m.mean_x /= n, m.mean_y /= n, m.mean_vy /= n, m.mean_dist /= n;
  return m;
}

TEST(Particles, EachKindMovesItsOwnWay) {
  struct Case {
    Kind kind;
    const char* what;
    bool (*check)(const Motion&);
  };
  const Case cases[] = {
      {Kind::Bubbles, "bubbles rise", [](const Motion& m) { return m.mean_y > 0.2f && m.mean_vy > 0; }},
      {Kind::Sparkles, "sparkles spread outwards", [](const Motion& m) { return m.mean_dist > 0.15f; }},
      {Kind::Sand, "sand falls", [](const Motion& m) { return m.mean_vy < -0.5f; }},
      {Kind::Spray, "spray comes down after rising", [](const Motion& m) { return m.mean_vy < 0; }},
      {Kind::Water, "water falls", [](const Motion& m) { return m.mean_y < -0.3f && m.mean_vy < 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    ParticleSystem& ps = effect(w, c.kind);
    // Sixty frames are one second, a whole lifetime, so the effect is near its full 30 particles;
    // the limit of 35 allows five more.
    frames(w, 60);
    ASSERT_FALSE(ps.particles().empty());
    EXPECT_LE(ps.particles().size(), 35u) << "rate x lifetime, with room";
    EXPECT_TRUE(c.check(measure(ps)));
    for (const auto& p : ps.particles()) {
      EXPECT_GE(p.alpha, 0.0f);
      EXPECT_LE(p.alpha, 1.0f);
      EXPECT_GT(p.size, 0.0f);
      EXPECT_LT(p.age, p.life);
    }
  }
}

TEST(Particles, SprayArcsAndBubblesWobble) {
  World w;
  ParticleSystem& spray = effect(w, Kind::Spray);
  // At one a second the next particle is due 60 frames after the first. The test ends after 36, so
  // index 0 is the same particle throughout.
  spray.rate = 1;  // one particle to follow
  frames(w, 1);
  ASSERT_EQ(spray.particles().size(), 1u);
  float top = 0;
  for (int i = 0; i < 35; ++i) {  // shorter than the shortest life (0.7 s)
    frames(w, 1);
    top = std::max(top, spray.particles()[0].y);
  }
  ASSERT_EQ(spray.particles().size(), 1u);
  EXPECT_GT(top, 0.05f) << "rises first";
  EXPECT_LT(spray.particles()[0].y, top) << "then comes down";

  World w2;
  ParticleSystem& bubbles = effect(w2, Kind::Bubbles);
  bubbles.rate = 1;
  frames(w2, 1);
  std::vector<float> xs;
  for (int i = 0; i < 35; ++i) {
    frames(w2, 1);
    ASSERT_EQ(bubbles.particles().size(), 1u);
    xs.push_back(bubbles.particles()[0].x);
  }
  // The width of the path is measured, not its direction, so it does not matter which way the sway
  // starts.
  float left = xs[0], right = xs[0];
  for (float x : xs) left = std::min(left, x), right = std::max(right, x);
  EXPECT_GT(right - left, 0.02f) << "sways from side to side";
}

TEST(Particles, SameSceneSameParticlesAndTheWorldsRandomNumbersUntouched) {
  // The lambda returns the list by value, so the result is a copy of the particles as they were
  // after 90 frames. That is one and a half lifetimes, long enough for some to have been replaced.
  auto run = [](World& w) {
    w.seed(7);
    ParticleSystem& ps = effect(w, Kind::Sparkles);
    frames(w, 90);
    return ps.particles();
  };
  World a, b;
  const auto pa = run(a);
  const auto pb = run(b);
  ASSERT_EQ(pa.size(), pb.size());
  for (std::size_t i = 0; i < pa.size(); ++i) {
    EXPECT_EQ(pa[i].x, pb[i].x);
    EXPECT_EQ(pa[i].y, pb[i].y);
    EXPECT_EQ(pa[i].alpha, pb[i].alpha);
  }
  // This world has the same seed but never ran an effect. Had the sparkles drawn from the world's
  // generator, a would be further along its sequence and the next numbers would differ.
  World fresh;
  fresh.seed(7);
  EXPECT_EQ(a.random_int(0, 1000000), fresh.random_int(0, 1000000)) << "effects draw their own numbers";
}

TEST(Particles, StopEndsEmissionAndLiveParticlesAgeOut) {
  World w;
  ParticleSystem& ps = effect(w, Kind::Water);
  // Half a second at 30 a second gives about 15 particles, well over the five asked for.
  frames(w, 30);
  const std::size_t live = ps.particles().size();
  ASSERT_GT(live, 5u);
  ps.stop();
  EXPECT_FALSE(ps.is_playing());
  EXPECT_TRUE(ps.is_alive());
  frames(w, 1);
  EXPECT_LE(ps.particles().size(), live) << "no new particles";
  EXPECT_FALSE(ps.particles().empty()) << "the live ones stay";
  frames(w, 61);  // one lifetime
  EXPECT_TRUE(ps.particles().empty());
  EXPECT_FALSE(ps.is_alive());

  ps.play();
  ps.play();  // no restart, no double emission
  // One frame at 30 a second earns half a particle, so the one seen here is the immediate first of
  // a new start.
  frames(w, 1);
  EXPECT_EQ(ps.particles().size(), 1u) << "the first particle comes at once";
}

TEST(Particles, PlayOnAwakeAndDeactivation) {
  World w;
  // Inside a build block the awake waits for end_build(), so play_on_awake can still be turned off
  // after add. Outside one, as in effect(), that would be too late.
  w.begin_build();
  auto& root = w.create("UnderwaterScene");
  auto& quiet = w.create("Mermaid_Par1", &root).add<ParticleSystem>();
  quiet.play_on_awake = false;
  auto& bubbles = w.create("Bubbles", &root).add<ParticleSystem>();
  bubbles.kind = Kind::Bubbles;
  w.end_build();
  frames(w, 30);
  EXPECT_FALSE(quiet.is_playing());
  EXPECT_TRUE(quiet.particles().empty());
  EXPECT_TRUE(bubbles.is_playing());
  EXPECT_FALSE(bubbles.particles().empty());

  // No step runs between this call and the checks: the clearing happens within set_active itself,
  // and so does the restart below.
  root.set_active(false);  // leaving the area clears its effects
  EXPECT_TRUE(bubbles.particles().empty());
  EXPECT_FALSE(bubbles.is_playing());
  root.set_active(true);
  EXPECT_TRUE(bubbles.is_playing()) << "plays again on awake";
  EXPECT_FALSE(quiet.is_playing());
}

TEST(Particles, SteadyStateReusesItsSlots) {
  World w;
  ParticleSystem& ps = effect(w, Kind::Bubbles);
  frames(w, 120);  // past one lifetime: births and deaths balance
  // The address and the capacity together reveal a reallocation, which the 600 frames below must
  // not cause.
  const auto* data = ps.particles().data();
  const std::size_t cap = ps.particles().capacity();
  for (int i = 0; i < 600; ++i) {
    frames(w, 1);
    ASSERT_EQ(ps.particles().data(), data) << "frame " << i;
    ASSERT_EQ(ps.particles().capacity(), cap);
  }
  // Five seconds at 30 a second would owe 150 births in a single step.
  w.step(5.0f);  // a very long frame does not burst beyond the reserve
  EXPECT_LE(ps.particles().size(), cap);
}

}  // namespace
