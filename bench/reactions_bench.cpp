// Every scenery reaction of one area playing at once, each started again as soon as it ends,
// in the real scene played by a script to that area:
//   BM_ReactionsUpdate/<area>  the game's update only (logic, tweens, contacts), one frame
//   BM_ReactionsDrawn/<area>   the same frame and its drawing at 1200 x 800 by the software
//                              renderer, with the camera over the area's start
// REACTIONS_BENCH_FRAMES=N runs every benchmark exactly N frames, for counting instructions with
// callgrind: only measured_frame() is counted (--toggle-collect=*measured_frame*).
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "platform/scene/world.h"
#include "platform/sdl/context.h"
#include "platform/sdl/offscreen.h"
#include "props/scenery_tap.h"

namespace {

// One frame: every idle reaction started again, a step of the world, its drawing.
void one_frame(eng::World& world, ts::SceneryTap& tap, const std::vector<eng::Object*>& pieces,
               eng::sdl::Offscreen* out) {
  for (eng::Object* p : pieces) tap.react(*p);
  world.step(ts::app::kFrameTime);
  if (out) {
    out->draw(world);
    out->finish();
  }
}

// The counted frames (the warm-up before them is not).
[[gnu::noinline]] void measured_frame(eng::World& world, ts::SceneryTap& tap, const std::vector<eng::Object*>& pieces,
                                      eng::sdl::Offscreen* out) {
  one_frame(world, tap, pieces, out);
}

struct Area {
  const char* name;
  const char* root;
  std::string script;
};

const Area kAreas[] = {
    {"entrance", "EntranceScene", "click PlayBtn\nwait 3.5\nwait 3.4\n"},
    {"wardrobe", "ClothScene", "click PlayBtn\nwait 3.5\nclick BeachBtn\nwait 3.6\nclick ClothBtn\nwait 3.6\n"},
    {"beach", "BeachScene", "click PlayBtn\nwait 3.5\nclick BeachBtn\nwait 3.6\n"},
    {"underwater", "UnderwaterScene",
     "click PlayBtn\nwait 3.5\nclick BeachBtn\nwait 3.6\nclick UnderWaterBtn\nwait 3.6\n"},
};

void run_area(benchmark::State& state, const Area& area, bool drawn) {
  eng::sdl::Context sdl(eng::sdl::Context::Video::Headless);
  if (drawn && !sdl.ok()) return state.SkipWithError(sdl.error().c_str());
  std::ostringstream quiet;
  ts::app::RunOptions o;
  o.out_dir = std::filesystem::temp_directory_path() / "ts_reactions_bench";
  o.out = &quiet;
  o.err = &quiet;
  bool ran = false;
  o.inspect = [&](eng::World& world) {
    eng::Object* root = world.find(area.root);
    eng::Object* taps = root ? root->find_child("SceneryTaps") : nullptr;
    ts::SceneryTap* tap = taps ? taps->get<ts::SceneryTap>() : nullptr;
    eng::Object* scenery = root ? root->find_child("Scenery") : nullptr;
    if (!tap || !scenery) return state.SkipWithError("the area is not shown, or has no scenery reactions");
    std::vector<eng::Object*> pieces;
    for (std::size_t i = 0; i < scenery->child_count(); ++i) pieces.push_back(scenery->child(i));
    std::unique_ptr<eng::sdl::Offscreen> out;
    if (drawn) {
      out = std::make_unique<eng::sdl::Offscreen>(1200, 800);
      if (!out->ok()) return state.SkipWithError(("no renderer: " + out->error()).c_str());
    }
    ran = true;
    // Two seconds of every reaction first: textures made, sprites prepared, turned pictures cached.
    for (int i = 0; i < 120; ++i) one_frame(world, *tap, pieces, out.get());
    for (auto _ : state) measured_frame(world, *tap, pieces, out.get());
    state.counters["playing"] = static_cast<double>(tap->playing_count());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (out) state.counters["drawn"] = out->drawn();
  };
  if (ts::app::run_script(area.script, o) != ts::app::kExitOk || !ran)
    state.SkipWithError(("the script did not run: " + quiet.str()).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const char* frames = std::getenv("REACTIONS_BENCH_FRAMES");
  const long fixed = frames ? std::atol(frames) : 0;
  for (const Area& a : kAreas)
    for (bool drawn : {false, true}) {
      auto* b = benchmark::RegisterBenchmark(
          ((drawn ? "BM_ReactionsDrawn/" : "BM_ReactionsUpdate/") + std::string(a.name)).c_str(),
          [&a, drawn](benchmark::State& s) { run_area(s, a, drawn); });
      b->Unit(drawn ? benchmark::kMillisecond : benchmark::kMicrosecond)->UseRealTime();
      if (fixed > 0) b->Iterations(fixed);
    }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
