// The beach with every living prop running at once: the jet ski and the boat riding to and
// fro, the submarine diving and surfacing with a passenger, the shower on, the disco lights
// swinging, the spade digging a pile that never runs out of sand.
//   BM_LivingBeachUpdate   one game frame (world step, no drawing), the real scene built
//                          headless with only the beach shown
//   BM_LivingBeachRender/<view>  one frame stepped and drawn by the software renderer at
//                          1200 x 800 through the headless runner, the camera over the bay (the
//                          vehicles), the stage (lights, spade and sand) or the shower
// LIVING_BENCH_FRAMES=N runs each benchmark exactly N frames, for counting instructions with
// callgrind (--toggle-collect=*measured_*).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "app/runner.h"
#include "areas/area_controllers.h"
#include "common/names.h"
#include "platform/input/camera.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "platform/sdl/offscreen.h"
#include "props/beach_props.h"
#include "props/boat_anims.h"
#include "scene/game.h"
#include "scene/screens.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What keeps every living prop of the beach going; `tick` once a frame restarts whatever came
// to rest.
struct AllRunning {
  ts::BoatAnims* ski = nullptr;
  ts::BoatAnims* boat = nullptr;
  ts::BoatAnims* sub = nullptr;
  eng::Object* pile = nullptr;
  bool ok = false;

  explicit AllRunning(eng::World& w) {
    eng::Object* ski_obj = w.find("JetSki");
    eng::Object* boat_obj = w.find("Boat");
    eng::Object* sub_obj = w.find("Submarine");
    eng::Object* seat = w.find("Submarine_Child");
    eng::Object* shower = w.find("Shower");
    pile = w.find("SandPile");
    eng::Object* edge = w.find_any(ts::kPanCol);
    ts::BeachSceneObj* ctl = ts::BeachSceneObj::instance.get();
    if (!ski_obj || !boat_obj || !sub_obj || !seat || !shower || !pile || !edge || !ctl || ctl->CharactersPrefab.empty())
      return;
    ski = ski_obj->get<ts::BoatAnims>();
    boat = boat_obj->get<ts::BoatAnims>();
    sub = sub_obj->get<ts::BoatAnims>();
    auto* cave = pile->get<ts::SandCave>();
    auto* edge_box = edge->get<eng::BoxCollider>();
    if (!ski || !boat || !sub || !cave || !edge_box) return;
    // A passenger in the submarine.
    if (eng::Object* kid = ctl->CharactersPrefab.front().get()) {
      kid->set_parent(seat, false);
      kid->set_local_position({});
      kid->set_local_scale({0.5f, 0.5f, 0.45f});
    }
    shower->send_message("ShowerClick");
    cave->trigger_enter(*edge_box);  // the spade reaches the pile
    ok = true;
  }

  void tick() {
    if (!ski->riding()) ski->JetSkiClick();
    if (!boat->riding()) boat->BoatClick();
    if (!sub->diving()) sub->SubmarineClick();
    // Sand for ever: the pile grows back before the dig can finish it.
    if (pile->local_scale().x < 0.6f) pile->set_local_scale({1, 1, 1});
  }
};

long fixed_frames() {
  const char* f = std::getenv("LIVING_BENCH_FRAMES");
  return f ? std::atol(f) : 0;
}

[[gnu::noinline]] void measured_update(eng::World& w) { w.step(kFrame); }

void BM_LivingBeachUpdate(benchmark::State& state) {
  ts::BeachSceneObj::instance.reset();
  eng::World w;
  ts::build_game(w);
  for (const auto& r : w.roots()) r->set_active(r->name() == ts::scene::kBeachRoot);
  for (int i = 0; i < 30; ++i) w.step(kFrame);
  if (eng::Camera* cam = w.main_camera()) cam->object().set_position({-44, 0, -10});
  AllRunning all(w);
  if (!all.ok) return state.SkipWithError("the beach lacks a living prop");
  for (int i = 0; i < 120; ++i) {
    all.tick();
    w.step(kFrame);
  }
  for (auto _ : state) {
    all.tick();
    measured_update(w);
  }
  state.counters["riding"] = all.ski->riding() + all.boat->riding() + all.sub->diving();
}

[[gnu::noinline]] void measured_frame(eng::World& w, eng::sdl::Offscreen& out) {
  w.step(ts::app::kFrameTime);
  out.draw(w);
  out.finish();
}

void BM_LivingBeachRender(benchmark::State& state, float camera_x) {
  std::ostringstream quiet;
  ts::app::RunOptions o;
  o.out_dir = std::filesystem::temp_directory_path() / "ts_living_bench";
  o.out = &quiet;
  o.err = &quiet;
  bool ran = false;
  o.inspect = [&](eng::World& w) {
    eng::sdl::Offscreen out(1200, 800);
    if (!out.ok()) return state.SkipWithError(("no renderer: " + out.error()).c_str());
    if (eng::Camera* cam = w.main_camera()) cam->object().set_position({camera_x, 0, -10});
    AllRunning all(w);
    if (!all.ok) return state.SkipWithError("the beach lacks a living prop");
    ran = true;
    // Five seconds first: textures made, sprites prepared.
    for (int i = 0; i < 300; ++i) {
      all.tick();
      w.step(ts::app::kFrameTime);
      out.draw(w);
    }
    for (auto _ : state) {
      all.tick();
      measured_frame(w, out);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = out.drawn();
  };
  if (ts::app::run_script("click PlayBtn\nwait 3.5\nclick BeachBtn\nwait 3.6\n", o) != ts::app::kExitOk || !ran)
    state.SkipWithError(("the script did not run: " + quiet.str()).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const long fixed = fixed_frames();
  auto shape = [&](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->UseRealTime();
    if (fixed > 0) b->Iterations(fixed);
  };
  shape(benchmark::RegisterBenchmark("BM_LivingBeachUpdate", BM_LivingBeachUpdate));
  for (auto [view, x] : {std::pair{"bay", -44.0f}, std::pair{"stage", -63.0f}, std::pair{"shower", -21.6f}})
    shape(benchmark::RegisterBenchmark((std::string("BM_LivingBeachRender/") + view).c_str(),
                                       [x = x](benchmark::State& s) { BM_LivingBeachRender(s, x); }));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
