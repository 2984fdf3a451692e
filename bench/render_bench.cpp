// Frames per second of the renderer drawing 300 sprites at 1200 x 800: emoji and shapes,
// plain, and mixed (a third tinted, a third turned). The software renderer is what the
// headless runner uses; the accelerated one is what the window uses where there is one
// (run under a display, e.g. xvfb-run, for it; without one it is skipped). "Turning" keeps
// the turned third turning every frame, so that none of their prepared copies can be reused.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "platform/input/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "platform/sdl/context.h"
#include "platform/sdl/offscreen.h"

namespace {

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
      out.draw(world);
      out.finish();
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

BENCHMARK(BM_SoftwarePlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SoftwareMixed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SoftwareTurning)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AcceleratedPlain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AcceleratedMixed)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
