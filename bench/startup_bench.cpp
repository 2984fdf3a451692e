// What start-up costs, piece by piece:
//   BM_BuildScene          the whole scene built into a fresh world: shapes recorded, clips named,
//                          nothing painted or synthesised
//   BM_FirstFrame          build, one step and the first drawn frame at 1200 x 800 (software): the
//                          menu's pictures are painted on the way; the music, made once a process,
//                          is left out after the first iteration
//   BM_PaintAllPictures    every picture of the scene painted, as the background worker does
//   BM_SynthesiseAllSounds every clip made afresh
// The whole run of the game to its first frame (wall time, instructions, peak memory) is measured
// by scripts/bench.sh startup.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/scene/world.h"
#include "platform/sdl/context.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/viewport.h"
#include "platform/jobs/background.h"
#include "scene/game.h"
#include "scene/sounds.h"

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 800;

void BM_BuildScene(benchmark::State& state) {
  for (auto _ : state) {
    eng::World world;
    ts::build_game(world);
    benchmark::DoNotOptimize(world);
  }
}

void BM_FirstFrame(benchmark::State& state) {
  eng::sdl::Context sdl(eng::sdl::Context::Video::Headless);
  if (!sdl.ok()) {
    state.SkipWithError(sdl.error().c_str());
    return;
  }
  for (auto _ : state) {
    eng::World world;
    eng::sdl::Offscreen out(kWidth, kHeight);
    const eng::sdl::Viewport vp = eng::sdl::letterbox(kWidth, kHeight);
    world.set_screen_size(vp.w, vp.h);
    ts::build_game(world);
    world.step(1.0f / 60.0f);
    out.draw(world);
    out.finish();
  }
}

void BM_PaintAllPictures(benchmark::State& state) {
  std::size_t pictures = 0;
  {
    // The clips are made once a process; make them now so that only pictures are timed.
    eng::Audio audio;
    ts::scene::add_sounds(audio);
    eng::background::drain();
  }
  for (auto _ : state) {
    state.PauseTiming();
    eng::background::drain();  // anything left over from before
    auto world = std::make_unique<eng::World>();
    ts::build_game(*world);
    pictures = eng::background::waiting();
    state.ResumeTiming();
    eng::background::drain();
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  state.counters["pictures"] = static_cast<double>(pictures);
}

void BM_SynthesiseAllSounds(benchmark::State& state) {
  float seconds = 0;
  for (auto _ : state) {
    seconds = 0;
    for (const auto& clip : ts::scene::make_clips()) seconds += clip->get().seconds();
  }
  state.counters["seconds"] = seconds;
}

BENCHMARK(BM_BuildScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PaintAllPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
