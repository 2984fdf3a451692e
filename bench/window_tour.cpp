// The game in a real window with the software renderer, driven one frame at a time by a script
// of the headless runner's commands (wait, click, press, move, release, tap, drag), for what a
// player's machine spends: memory and CPU. Needs a display (xvfb-run).
//
//   window_tour [--tour menu|entrance|beach|wardrobe|underwater|every] [--rest S] [--rounds N] [--size WxH]
//               [--accelerated]
//
//   menu    the main menu at rest for S seconds
//   entrance, beach, wardrobe, underwater
//           that area with four characters placed, then at rest for S seconds
//   every   menu, entrance, wardrobe, beach and underwater, characters placed in each, S
//           seconds at rest in every area; N rounds of it (a long run)
//
// Prints, at the end of each rest: the CPU share of a core over the rest (user and system time
// over wall time), the frames drawn, and the resident memory now and at its peak so far.
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/host.h"
#include "app/runner.h"
#include "app/script.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/render/ui.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace {

using ts::app::Command;

// Four characters out of the roster into the shown area, each let go at standing height.
constexpr const char* kPlaceFour =
    "click RosterBtn\nwait 0.6\ndrag -2.3 -1.56 -3.5 0.4 0.5\nwait 0.8\n"
    "click RosterBtn\nwait 0.6\ndrag -0.4 -1.56 -1.2 0.4 0.5\nwait 0.8\n"
    "click RosterBtn\nwait 0.6\ndrag 1.5 -1.56 1.2 0.4 0.5\nwait 0.8\n"
    "click RosterBtn\nwait 0.6\ndrag 3.4 -1.56 3.5 0.4 0.5\nwait 1.5\n";

long kb_of(const char* key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  const std::string k = std::string(key) + ":";
  while (std::getline(f, line))
    if (line.rfind(k, 0) == 0) return std::atol(line.c_str() + k.size());
  return 0;
}

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// One step of a tour: a command of the runner's scripts, or a rest that is measured.
struct Step {
  Command c;
  bool rest = false;
  std::string label;
};

class Tour {
 public:
  explicit Tour(std::vector<Step> steps) : steps_(std::move(steps)) {}

  // Called after every frame's step; false when the tour is over.
  bool frame(eng::World& world) {
    ++frames_;
    while (at_ < steps_.size()) {
      if (!started_) start(world);
      if (!tick(world)) return true;  // the step goes on next frame
      finish();
      ++at_;
      started_ = false;
    }
    return false;
  }

 private:
  static int frames_for(float s) { return std::max(1, static_cast<int>(std::lround(s * 60))); }

  bool screen(eng::World& world, float x, float y, eng::Vec3& out) {
    eng::Camera* cam = world.main_camera();
    if (!cam) return false;
    out = cam->world_to_screen({x, y, cam->object().position().z});
    out.z = 0;
    return true;
  }

  void start(eng::World& world) {
    started_ = true;
    const Step& s = steps_[at_];
    left_ = 0;
    using K = Command::Kind;
    switch (s.c.kind) {
      case K::Wait:
        left_ = frames_for(s.c.seconds);
        if (s.rest) {
          rest_frames_ = frames_;
          rest_cpu_ = cpu_seconds();
          rest_wall_ = std::chrono::steady_clock::now();
        }
        break;
      case K::Click:
        if (eng::Object* o = world.find(s.c.name))
          if (auto* b = o->get<eng::Button>(); b && b->is_active_and_enabled() && b->interactable) {
            b->click();
            break;
          }
        std::cerr << "window_tour: cannot click " << s.c.name << "\n";
        break;
      case K::Drag:
        if (screen(world, s.c.x1, s.c.y1, from_) && screen(world, s.c.x2, s.c.y2, to_)) {
          world.input().mouse_press(from_);
          left_ = frames_for(s.c.has_seconds ? s.c.seconds : ts::app::kDefaultDragSeconds) + 1;
          moves_ = left_ - 1;
        }
        break;
      default:
        break;
    }
  }

  // True when the current step is done.
  bool tick(eng::World& world) {
    const Step& s = steps_[at_];
    if (s.c.kind == Command::Kind::Drag && left_ > 0) {
      --left_;
      if (left_ == 0) {
        world.input().mouse_release();
        return true;
      }
      const int i = moves_ - left_ + 1;
      world.input().mouse_move(eng::lerp(from_, to_, static_cast<float>(i) / static_cast<float>(moves_)));
      return false;
    }
    return left_-- <= 0;
  }

  void finish() {
    const Step& s = steps_[at_];
    if (!s.rest) return;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - rest_wall_).count();
    const double cpu = cpu_seconds() - rest_cpu_;
    std::printf("%-24s %6.1f s at rest: %5.1f %% of a core, %5.1f frames a second; RSS %ld MB, peak %ld MB\n",
                s.label.c_str(), wall, 100.0 * cpu / wall, static_cast<double>(frames_ - rest_frames_) / wall,
                kb_of("VmRSS") / 1024, kb_of("VmHWM") / 1024);
    std::fflush(stdout);
  }

  std::vector<Step> steps_;
  std::size_t at_ = 0;
  bool started_ = false;
  int left_ = 0, moves_ = 0;
  eng::Vec3 from_, to_;
  long frames_ = 0, rest_frames_ = 0;
  double rest_cpu_ = 0;
  std::chrono::steady_clock::time_point rest_wall_;
};

void add(std::vector<Step>& out, const std::string& text) {
  ts::app::Script s;
  ts::app::ScriptError e;
  if (!ts::app::parse_script(text, s, e)) {
    std::cerr << "window_tour: line " << e.line << ": " << e.message << "\n";
    std::exit(2);
  }
  for (Command& c : s.commands) out.push_back({std::move(c), false, {}});
}

// From the menu into one area; null for a name that is none.
const char* way_to(const std::string& area) {
  if (area == "entrance") return "click PlayBtn\nwait 7\n";
  if (area == "beach") return "click PlayBtn\nwait 3.5\nclick BeachBtn\nwait 3.6\n";
  if (area == "wardrobe") return "click PlayBtn\nwait 3.5\nclick BeachBtn\nwait 3.6\nclick ClothBtn\nwait 3.6\n";
  if (area == "underwater") return "click PlayBtn\nwait 3.5\nclick BeachBtn\nwait 3.6\nclick UnderWaterBtn\nwait 3.6\n";
  return nullptr;
}

void rest(std::vector<Step>& out, const std::string& label, float seconds) {
  Step s;
  s.c.kind = Command::Kind::Wait;
  s.c.seconds = seconds;
  s.rest = true;
  s.label = label;
  out.push_back(std::move(s));
}

}  // namespace

int main(int argc, char** argv) {
  std::string tour = "every";
  float seconds = 30;
  int rounds = 1;
  ts::app::HostOptions host;
  host.software = true;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (a == "--tour" && v) {
      tour = v, ++i;
    } else if (a == "--rest" && v) {
      seconds = static_cast<float>(std::atof(v)), ++i;
    } else if (a == "--rounds" && v) {
      rounds = std::max(1, std::atoi(v)), ++i;
    } else if (a == "--size" && v && std::sscanf(v, "%dx%d", &host.width, &host.height) == 2) {
      ++i;
    } else if (a == "--accelerated") {
      host.software = false;
    } else {
      std::cerr << "usage: window_tour [--tour menu|entrance|beach|wardrobe|underwater|every] [--rest S] [--rounds N] [--size WxH] [--accelerated]\n";
      return 2;
    }
  }
  std::vector<Step> steps;
  // A few frames first: the first frame's drawing and the first textures are not rest.
  add(steps, "wait 1\n");
  if (tour == "menu") {
    rest(steps, "menu", seconds);
  } else if (const char* way = way_to(tour)) {
    add(steps, std::string(way) + kPlaceFour + "wait 2\n");
    rest(steps, tour, seconds);
  } else if (tour == "every") {
    rest(steps, "menu", seconds);
    add(steps, std::string("click PlayBtn\nwait 7\n") + kPlaceFour);
    for (int r = 0; r < rounds; ++r) {
      const std::string n = rounds > 1 ? " (round " + std::to_string(r + 1) + ")" : "";
      // Back from the beach the rating prompt asks once; a player answers it, so the tour does.
      if (r > 0) add(steps, "click EntranceBtn\nwait 3.6\nclick LaterBtn\nwait 0.5\n");
      rest(steps, "entrance" + n, seconds);
      add(steps, std::string("click BeachBtn\nwait 3.6\n") + (r == 0 ? kPlaceFour : ""));
      rest(steps, "beach" + n, seconds);
      add(steps, "click ClothBtn\nwait 3.6\n");
      rest(steps, "wardrobe" + n, seconds);
      add(steps, std::string("click BeachBtn\nwait 3.6\nclick UnderWaterBtn\nwait 3.6\n") + (r == 0 ? kPlaceFour : ""));
      rest(steps, "underwater" + n, seconds);
      add(steps, "click BeachBtn\nwait 3.6\n");
    }
  } else {
    std::cerr << "window_tour: no tour named " << tour << "\n";
    return 2;
  }
  Tour t(std::move(steps));
  host.on_frame = [&t](eng::World& world, long) { return t.frame(world); };
  const int code = ts::app::run_window(host);
  std::printf("peak RSS %ld MB\n", kb_of("VmHWM") / 1024);
  return code;
}
