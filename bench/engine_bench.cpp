// One frame of the engine's update: 1,000 objects, 100 running tweens and 50 trigger boxes of
// which 10 move. Reports the heap allocations per frame in steady state as a counter.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/input/camera.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/tween/tween.h"

#include "bench/alloc_counter.h"

namespace {

// A game-like behaviour with a little per-frame work.
class Spinner : public eng::Behaviour {
  ENG_COMPONENT(Spinner)
 public:
  // Added to the z angle once a frame, whatever the frame's length.
  float speed = 1;
  void update() override {
    eng::Vec3 e = object().local_euler();
    e.z += speed;
    object().set_local_euler(e);
  }
};

// Moves its object back and forth through the static trigger boxes.
class Mover : public eng::Behaviour {
  ENG_COMPONENT(Mover)
 public:
  float t = 0;
  void update() override {
    // The phase grows with the clock, so x swings between -12 and 12, the span of a 25-box row,
    // while y stays on the box's own row.
    t += world().clock().delta();
    object().set_position({12.0f * std::sin(t), object().position().y, 0});
  }
};

void build(eng::World& w) {
  w.begin_build();
  eng::Object& cam = w.create("Main Camera");
  cam.set_tag("MainCamera");
  cam.set_local_position({0, 0, -10});
  cam.add<eng::Camera>();
  eng::Object& root = w.create("Root");
  std::vector<eng::Object*> plain;
  // Starts at 2 because the camera and the root count towards the 1,000. Each group adds itself
  // and up to nine children; the last, Group99, gets only seven, so `plain` ends with 898 entries.
  // The 50 boxes come on top.
  int made = 2;
  for (int i = 0; made < 1000; ++i) {
    eng::Object& group = w.create("Group" + std::to_string(i), &root);
    ++made;
    for (int j = 0; j < 9 && made < 1000; ++j, ++made) {
      eng::Object& o = w.create("Obj" + std::to_string(made), &group);
      o.set_local_position({static_cast<float>(j) - 4.5f, static_cast<float>(i % 10) - 5.0f, 0});
      if (made % 10 == 0) o.add<Spinner>();
      plain.push_back(&o);
    }
  }
  for (int i = 0; i < 50; ++i) {
    eng::Object& o = w.create("Box" + std::to_string(i), &root);
    o.set_local_position({static_cast<float>(i % 25) - 12.0f, static_cast<float>(i / 25) * 2.0f - 1.0f, 0});
    auto& box = o.add<eng::BoxCollider>();
    box.is_trigger = true;
    box.size = {0.8f, 0.8f, 1};
    if (i < 10) {
      auto& body = o.add<eng::Body>();
      body.use_gravity = false;
      body.is_kinematic = true;
      // Staggered phases keep the ten movers from travelling as one: box 0 starts from sin 0, box
      // 1 from sin 0.37.
      o.add<Mover>().t = static_cast<float>(i) * 0.37f;
    }
  }
  w.end_build();
  for (std::size_t i = 0; i < 100; ++i) {
    // Steps of nine pick the second child of each group: i = 0 gives plain[1], i = 99 gives
    // plain[892], still inside the 898. None of these carries a Spinner.
    eng::Object& o = *plain[i * 9 + 1];
    w.tweens().local_move_y(o, 3.0f, 1.0f + static_cast<float>(i % 7) * 0.1f).loops(-1, eng::LoopType::Yoyo);
  }
}

void BM_EngineFrame(benchmark::State& state) {
  eng::World w;
  build(w);
  // Two simulated seconds outlast the slowest tween leg, 1.6 s, so each endless tween has turned
  // round before allocations are counted.
  for (int i = 0; i < 120; ++i) w.step(1.0f / 60.0f);  // reach steady state
  long frames = 0;
  const long before = bench::allocations();
  for (auto _ : state) {
    w.step(1.0f / 60.0f);
    ++frames;
  }
  // The difference leaves out building and warm-up; with no frames run it reports 0 instead of
  // dividing by zero.
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(bench::allocations() - before) / static_cast<double>(frames) : 0.0;
  state.counters["tweens"] = static_cast<double>(w.tweens().count());
  state.counters["colliders"] = static_cast<double>(w.physics().collider_count());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
