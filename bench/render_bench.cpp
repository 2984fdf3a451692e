// Frames drawn by the renderer.
//   BM_Scene/<area>/<w>x<h>  the real scene, played by a script to the main menu or an area with
//                            four characters placed; each iteration steps the world one frame
//                            (the menu's logo turns, fish swim) and draws it in software.
//   BM_Software*, BM_Accelerated*  300 sprites at 1200 x 800: emoji and shapes, plain, and mixed
//                            (a third tinted, a third turned). The accelerated renderer needs a
//                            display (xvfb-run) and is skipped without one. "Turning" keeps the
//                            turned third turning every frame.
// RENDER_BENCH_FRAMES=N runs every benchmark exactly N frames, for counting instructions with
// callgrind: only measured_frame() is counted (--toggle-collect=*measured_frame*).
// RENDER_BENCH_SHOTS=DIR writes the last frame of each real scene there as <area>_<w>x<h>.png,
// to compare what two builds draw (with a fixed frame count, the same frames).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "app/runner.h"

#include "platform/input/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "platform/sdl/context.h"
#include "platform/sdl/offscreen.h"

namespace {

// One counted frame: a step of the world and its drawing.
[[gnu::noinline]] void measured_frame(eng::World& world, eng::sdl::Offscreen& out, bool step) {
  if (step) world.step(ts::app::kFrameTime);
  out.draw(world);
  out.finish();
}

constexpr int kSprites = 300;
constexpr int kWidth = 1200;
constexpr int kHeight = 800;

void build(eng::World& w, bool mixed) {
  w.begin_build();
  eng::Object& cam = w.create("Main Camera");
  cam.set_tag("MainCamera");
  cam.set_local_position({0, 0, -10});
  cam.add<eng::Camera>();
  const char* emoji[] = {"\xF0\x9F\xA6\x80", "\xF0\x9F\x90\x9F", "\xF0\x9F\x8E\xA9", "\xF0\x9F\x91\x93",
                         "\xF0\x9F\x8D\x8E", "\xF0\x9F\x8E\xB8", "\xE2\x9A\xBD",     "\xF0\x9F\x91\x91",
                         "\xF0\x9F\x91\x95", "\xF0\x9F\x90\x9A"};
  std::vector<eng::PictureRef> pics;
  for (const char* e : emoji) pics.push_back(eng::Picture::make_emoji("e", e, 1));
  const eng::ShapeKind kinds[] = {eng::ShapeKind::Rect, eng::ShapeKind::RoundRect, eng::ShapeKind::Ellipse,
                                  eng::ShapeKind::Triangle};
  for (int i = 0; i < 5; ++i) {
    eng::Shape s;
    s.kind = kinds[i % 4];
    s.fill = eng::Color::rgb(60 + 40 * i, 200 - 30 * i, 120);
    s.fill_bottom = i % 2 ? eng::Color::rgb(20, 60, 160) : eng::Color{0, 0, 0, 0};
    s.outline = eng::Color::rgb(255, 255, 255);
    pics.push_back(eng::Picture::make_shape("s", s, 1, 1));
  }
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(-4.8f, 4.8f), y(-3.2f, 3.2f), size(0.6f, 1.2f);
  for (int i = 0; i < kSprites; ++i) {
    eng::Object& o = w.create("Sprite" + std::to_string(i));
    o.set_local_position({x(rng), y(rng), 0});
    const float s = size(rng);
    o.set_local_scale({s, s, 1});
    auto& r = o.add<eng::SpriteRenderer>();
    r.sprite = pics[static_cast<std::size_t>(i) % pics.size()];
    r.sorting_order = i % 7;
    if (mixed && i % 3 == 1) r.color = eng::Color::rgb(255, 200, 200);
    if (mixed && i % 3 == 2) o.set_local_euler({0, 0, static_cast<float>(i % 90) - 45});
  }
  w.end_build();
}

void draw_frames(benchmark::State& state, eng::sdl::Offscreen::Kind kind, bool mixed, bool turning = false) {
  eng::sdl::Context sdl(kind == eng::sdl::Offscreen::Kind::Software ? eng::sdl::Context::Video::Headless
                                                                     : eng::sdl::Context::Video::Desktop);
  if (!sdl.ok()) {
    state.SkipWithError(sdl.error().c_str());
    return;
  }
  {
    eng::World world;
    build(world, mixed);
    eng::sdl::Offscreen out(kWidth, kHeight, kind);
    if (!out.ok()) {
      state.SkipWithError(("no renderer: " + out.error()).c_str());
      return;
    }
    state.SetLabel(out.renderer_name());
    std::vector<eng::Object*> turned;
    for (int i = 2; i < kSprites; i += 3) turned.push_back(world.find("Sprite" + std::to_string(i)));
    // Textures are made on the first frame and sprites prepared over the next ones (a few
    // milliseconds' worth a frame); time the steady state after that.
    for (int i = 0; i < 200; ++i) out.draw(world);
    out.finish();
    for (auto _ : state) {
      if (turning)
        for (eng::Object* o : turned) o->set_local_euler(o->local_euler() + eng::Vec3{0, 0, 1.5f});
      measured_frame(world, out, false);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = out.drawn();
  }
}

void BM_SoftwarePlain(benchmark::State& s) { draw_frames(s, eng::sdl::Offscreen::Kind::Software, false); }
void BM_SoftwareMixed(benchmark::State& s) { draw_frames(s, eng::sdl::Offscreen::Kind::Software, true); }
void BM_SoftwareTurning(benchmark::State& s) { draw_frames(s, eng::sdl::Offscreen::Kind::Software, true, true); }
void BM_AcceleratedPlain(benchmark::State& s) { draw_frames(s, eng::sdl::Offscreen::Kind::Accelerated, false); }
void BM_AcceleratedMixed(benchmark::State& s) { draw_frames(s, eng::sdl::Offscreen::Kind::Accelerated, true); }


// Four characters out of the roster into the shown area, each let go at standing height.
constexpr const char* kPlaceFour =
    "click RosterBtn\nwait 0.6\ndrag -2.3 -1.56 -3.5 0.4 0.5\nwait 0.8\n"
    "click RosterBtn\nwait 0.6\ndrag -0.4 -1.56 -1.2 0.4 0.5\nwait 0.8\n"
    "click RosterBtn\nwait 0.6\ndrag 1.5 -1.56 1.2 0.4 0.5\nwait 0.8\n"
    "click RosterBtn\nwait 0.6\ndrag 3.4 -1.56 3.5 0.4 0.5\nwait 1.5\n";

struct Area {
  const char* name;
  std::string script;
};

const Area kAreas[] = {
    {"menu", "wait 0.5\n"},
    // The first entrance shows its progress bar for 3.3 s before it takes presses.
    {"entrance", std::string("click PlayBtn\nwait 3.5\nwait 3.4\n") + kPlaceFour},
    {"beach", std::string("click PlayBtn\nwait 3.5\nclick BeachBtn\nwait 3.6\n") + kPlaceFour},
    {"underwater",
     std::string("click PlayBtn\nwait 3.5\nclick BeachBtn\nwait 3.6\nclick UnderWaterBtn\nwait 3.6\n") + kPlaceFour},
};

void draw_scene(benchmark::State& state, const Area& area, int w, int h) {
  std::ostringstream quiet;
  ts::app::RunOptions o;
  o.out_dir = std::filesystem::temp_directory_path() / "ts_render_bench";
  o.out = &quiet;
  o.err = &quiet;
  bool ran = false;
  o.inspect = [&](eng::World& world) {
    eng::sdl::Offscreen out(w, h);
    if (!out.ok()) return state.SkipWithError(("no renderer: " + out.error()).c_str());
    ran = true;
    // Five seconds of play first: textures made, sprites prepared, turning parts cached.
    for (int i = 0; i < 300; ++i) {
      world.step(ts::app::kFrameTime);
      out.draw(world);
    }
    for (auto _ : state) measured_frame(world, out, true);
    if (const char* dir = std::getenv("RENDER_BENCH_SHOTS"))
      out.save_png((std::filesystem::path(dir) / (std::string(area.name) + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png")).string());
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = out.drawn();
    state.counters["prepared"] = static_cast<double>(out.prepared_count());
    state.counters["prepared_MiB"] = static_cast<double>(out.prepared_bytes()) / (1 << 20);
  };
  if (ts::app::run_script(area.script, o) != ts::app::kExitOk || !ran)
    state.SkipWithError(("the script did not run: " + quiet.str()).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const char* frames = std::getenv("RENDER_BENCH_FRAMES");
  const long fixed = frames ? std::atol(frames) : 0;
  auto shape = [&](benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseRealTime();
    if (fixed > 0) b->Iterations(fixed);
  };
  for (const Area& a : kAreas)
    for (auto [w, h] : {std::pair{1200, 800}, std::pair{1920, 1080}})
      shape(benchmark::RegisterBenchmark(
          ("BM_Scene/" + std::string(a.name) + "/" + std::to_string(w) + "x" + std::to_string(h)).c_str(),
          [&a, w = w, h = h](benchmark::State& s) { draw_scene(s, a, w, h); }));
  shape(benchmark::RegisterBenchmark("BM_SoftwarePlain", BM_SoftwarePlain));
  shape(benchmark::RegisterBenchmark("BM_SoftwareMixed", BM_SoftwareMixed));
  shape(benchmark::RegisterBenchmark("BM_SoftwareTurning", BM_SoftwareTurning));
  shape(benchmark::RegisterBenchmark("BM_AcceleratedPlain", BM_AcceleratedPlain));
  shape(benchmark::RegisterBenchmark("BM_AcceleratedMixed", BM_AcceleratedMixed));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
