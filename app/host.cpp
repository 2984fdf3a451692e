#include "app/host.h"

#include "platform/ads/house_source.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>
#include <thread>

#include "app/memory.h"
#include "app/signals.h"
#include "platform/log/log.h"
#include "platform/open/opener.h"
#include "platform/scene/world.h"
#include "platform/sdl/context.h"
#include "platform/sdl/mixer.h"
#include "platform/sdl/window.h"
#include "platform/store/store.h"
#include "platform/jobs/background.h"
#include "scene/game.h"
#include "shell/parental_gate.h"

namespace ts::app {

namespace {
constexpr double kMaxFrameSeconds = 0.1;  // a longer stall (a drag of the window) counts as this
constexpr int kHiddenWaitMs = 50;         // a minimised window sleeps on its events
}  // namespace

int run_window(const HostOptions& o) {
  std::ostream& err = o.err ? *o.err : std::cerr;
  keep_memory_low();
  const StopSignals stop_signals;  // SIGINT and SIGTERM quit like the close button
  eng::sdl::Context sdl(eng::sdl::Context::Video::Desktop);
  if (!sdl.ok()) {
    err << sdl.error() << "\n";
    return 1;
  }
  eng::World world;  // goes before the SDL context does
  // Failures (a settings save that did not work, say) are told on stderr, once per kind.
  world.log().set_listener(eng::EchoOnce(err));
  world.seed(o.seed ? *o.seed : std::random_device{}());
  world.reachability().follow_device();
  eng::sdl::WindowOptions wo;
  wo.width = o.width;
  wo.height = o.height;
  wo.accelerated = !o.software;
  eng::sdl::Window window(wo);
  if (!window.ok()) {
    err << "window: " << window.error() << "\n";
    return 1;
  }
  world.log().info("video: " + window.renderer_name() + (window.vsync() ? " renderer, vsync" : " renderer") +
                   (window.passed_over_cpu_gl() ? " (OpenGL here is drawn on the CPU)" : ""));
  world.audio().set_backend(eng::sdl::open_mixer_backend(&world.log()));
  // Links the grown-up lets through the gate open in the desktop's browser, for this window.
  struct SystemLinks {
    std::shared_ptr<eng::Opener> before = ts::ParentalGate::install_opener(std::make_shared<eng::SystemOpener>());
    ~SystemLinks() { ts::ParentalGate::install_opener(before); }
  } system_links;
  if (o.store_file) world.set_store(std::make_unique<eng::FileStore>(*o.store_file, world.log()));
  if (!o.ad_server.empty()) eng::ads::use_house_ads(world, o.ad_server);
  if (o.build) {
    o.build(world);
  } else {
    ts::build_game(world);
  }

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double dt = 1.0 / 60.0;
  int stopped_by = 0;
  for (long frame = 0;; ++frame) {
    const auto start = Clock::now();
    if (!window.pump(world) || world.app().quit_requested) break;
    if (const int sig = StopSignals::caught()) {
      world.log().info(std::string("host: quitting on ") + StopSignals::name(sig));
      err << "tinyshores: quitting on " << StopSignals::name(sig) << "\n";
      stopped_by = sig;
      break;
    }
    if (frame > 0) dt = std::clamp(std::chrono::duration<double>(start - last).count(), 0.0, kMaxFrameSeconds);
    last = start;
    world.step(static_cast<float>(dt));
    if (o.on_frame && !o.on_frame(world, frame)) break;
    if (world.app().quit_requested) break;
    if (!window.visible()) {
      window.wait_event(kHiddenWaitMs);
      continue;
    }
    window.draw(world);
    // The menu is up: the rest of the pictures and sounds are made behind it from now on.
    if (frame == 0) eng::background::start();
    // Vsync paces the loop where it works; elsewhere (or when it returns at once) sleep out
    // the rest of the display's frame rather than spin.
    const auto frame_time = std::chrono::duration<double>(1.0 / std::max(window.refresh_rate(), 30));
    const auto spent = Clock::now() - start;
    if (spent < frame_time) std::this_thread::sleep_for(frame_time - spent);
  }
  return stopped_by ? StopSignals::exit_code(stopped_by) : 0;
}

}  // namespace ts::app
