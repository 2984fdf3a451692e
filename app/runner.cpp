/*
 * Plays a script against the game without a window, in frames of fixed length, and writes the
 * screenshots and scene dumps it asks for. run_script parses the whole text, sets up SDL, the
 * offscreen target and the world, then feeds the commands one by one to a Runner, which turns them
 * into input, frames and files. run_script_file and run_demo supply the text and a name for
 * messages, then call run_script. After each command the loop looks for a stop signal and for the
 * game's own quit, so either ends the run before the next command.
 */
#include "app/runner.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/dump.h"
#include "app/memory.h"
#include "app/out_file.h"
#include "app/script.h"
#include "app/signals.h"
#include "platform/ads/house_source.h"
#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/net/http.h"
#include "platform/render/ui.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/sdl/context.h"
#include "platform/sdl/mixer.h"
#include "platform/sdl/offscreen.h"
#include "scene/game.h"

namespace ts::app {

namespace {

// Rounds to the nearest whole frame, so less than half a frame gives 0.
int frames_for(float seconds) { return static_cast<int>(std::lround(seconds / kFrameTime)); }

// Keeps references, so the world, target, options and streams must outlive it. The pointer
// position and the line number carry over from one command to the next.
class Runner {
 public:
  Runner(eng::World& world, eng::sdl::Offscreen& target, const RunOptions& o, std::ostream& out, std::ostream& err)
      : world_(world), target_(target), o_(o), out_(out), err_(err) {}

  // False when the run has to stop (a file could not be written).
  bool run(const Command& c) {
    using K = Command::Kind;
    // Set before the command runs, so its warnings and file errors name the right line.
    line_ = c.line;
    switch (c.kind) {
      case K::Wait:
        frames(frames_for(c.seconds));
        return true;
      case K::Press:
        press(c.x1, c.y1);
        return true;
      case K::Move:
        move(c.x1, c.y1, c.has_seconds ? c.seconds : kFrameTime);
        return true;
      case K::Release:
        release();
        return true;
      case K::Tap:
        // The press and the release each run a frame, so the game sees the button down in one and
        // up in the next.
        press(c.x1, c.y1);
        release();
        return true;
      case K::Drag:
        press(c.x1, c.y1);
        move(c.x2, c.y2, c.has_seconds ? c.seconds : kDefaultDragSeconds);
        release();
        return true;
      case K::Click:
        click(c.name);
        frames(1);
        return true;
      case K::Call:
        // Zero takers only warn; the script goes on.
        if (world_.send_to_class(c.name, c.op, c.arg) == 0)
          warn("call " + c.name + " " + c.op + ": no active component of that class took it");
        frames(1);
        return true;
      case K::KeyBack:
        // The key is down for one frame. Its release is first seen in a frame that a later command
        // runs.
        world_.input().key_press(eng::Key::Back);
        frames(1);
        world_.input().key_release(eng::Key::Back);
        return true;
      case K::Net:
        world_.reachability().set_online(c.online);
        world_.log().info(c.online ? "net: online" : "net: offline");
        return true;
      case K::NetSettle:
        settle(c.seconds);
        return true;
      case K::Shot:
        // Only the two commands that write files can return false and end the run.
        return shot(c.name);
      case K::Dump:
        return dump(c.name);
    }
    return true;
  }

  const eng::Reachability& net() const { return world_.reachability(); }

 private:
  // One frame, unless a stop signal came: then no more frames run.
  bool step() {
    if (StopSignals::caught() != 0) return false;
    world_.step(kFrameTime);
    return true;
  }
  // Stops early on a quit or a signal without telling the caller; run_script finds the cause after
  // the command.
  void frames(int n) {
    for (int i = 0; i < n && !world_.app().quit_requested && step(); ++i) {
    }
  }

  // Frames at the pace of real time, since the network answers in real time, until no request
  // is in flight or `seconds` have passed.
  void settle(float seconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameTime));
    auto next = start;
    // With nothing in flight at the start, no frame runs at all.
    while (world_.http().in_flight() > 0 && Clock::now() - start < std::chrono::duration<double>(seconds)) {
      world_.step(kFrameTime);
      // Moves on from the planned time, not from now, so a slow frame is made up for by shorter
      // sleeps after it.
      next += frame;
      std::this_thread::sleep_until(next);
    }
    if (world_.http().in_flight() > 0) warn("net settle: requests still in flight after " + std::to_string(seconds) + " s");
  }

  // Goes to the world's log as well as to err, so a later dump can show it.
  void warn(const std::string& what) {
    const std::string line = "runner: line " + std::to_string(line_) + ": " + escaped(what);
    world_.log().warn(line);
    err_ << escaped(o_.script_name) << ":" << line_ << ": " << escaped(what) << "\n";
  }

 public:
  int line() const { return line_; }

 private:

  // World point of the main camera's current view to viewport pixels.
  bool to_screen(float x, float y, eng::Vec3& out) {
    eng::Camera* cam = world_.main_camera();
    // out is left alone, so pointer_ keeps its last position.
    if (!cam) {
      warn("no main camera to aim through");
      return false;
    }
    // A script gives only x and y; the camera's own z fills in the third value.
    out = cam->world_to_screen({x, y, cam->object().position().z});
    out.z = 0;
    return true;
  }

  void press(float x, float y) {
    // Without a camera nothing is pressed, but the frame still runs, so the script keeps its
    // timing.
    if (to_screen(x, y, pointer_)) world_.input().mouse_press(pointer_);
    frames(1);
  }

  void move(float x, float y, float seconds) {
    eng::Vec3 to;
    // At least one frame, or a very short move would never reach its target.
    const int n = std::max(1, frames_for(seconds));
    if (!to_screen(x, y, to)) {
      frames(n);
      return;
    }
    const eng::Vec3 from = pointer_;
    // Counts from 1 so that the last step lands on the target: over 4 frames the pointer is at
    // 1/4, 2/4, 3/4 and then all the way.
    for (int i = 1; i <= n; ++i) {
      pointer_ = eng::lerp(from, to, static_cast<float>(i) / static_cast<float>(n));
      world_.input().mouse_move(pointer_);
      if (!step()) return;
    }
  }

  void release() {
    world_.input().mouse_release();
    frames(1);
  }

  // Finds the button by its object's name, not by position, so it needs no camera and leaves
  // pointer_ alone. Each refusal only warns, and run still plays one frame afterwards.
  void click(const std::string& name) {
    eng::Object* o = world_.find(name);
    if (!o) return warn("click " + name + ": no active object of that name");
    eng::Button* b = o->get<eng::Button>();
    if (!b) return warn("click " + name + ": the object has no button");
    if (!b->is_active_and_enabled() || !b->interactable) return warn("click " + name + ": the button is switched off");
    b->click();
  }

  bool shot(const std::string& name) {
    std::string error, bytes;
    // Draws the world as it stands. No frame is stepped, so a shot takes no game time.
    target_.draw(world_);
    const bool made = target_.png(bytes, &error);
    // Shots are seconds of play apart: what this one did not show need not stay unpacked.
    target_.trim();
    if (made) write_inside(o_.out_dir, name, bytes, error);
    return wrote(name, error);
  }

  bool dump(const std::string& name) {
    std::string error;
    const eng::StateMap state = o_.state ? o_.state(world_) : ts::game_state(world_);
    // The replace handler swaps invalid UTF-8 for a substitute character; the default one would
    // throw.
    const std::string text =
        scene_dump(world_, state).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    write_inside(o_.out_dir, name, text, error);
    // The hook runs only once the file is in place, so it can read it.
    if (error.empty() && o_.on_dump) o_.on_dump(world_, o_.out_dir / name);
    return wrote(name, error);
  }

  // An empty error means success, so every failure before this must leave a reason in it.
  bool wrote(const std::string& name, const std::string& error) {
    const std::filesystem::path p = o_.out_dir / name;
    if (!error.empty()) {
      err_ << escaped(o_.script_name) << ":" << line_ << ": " << escaped(p.string()) << ": " << error << "\n";
      return false;
    }
    out_ << "wrote " << escaped(p.string()) << "\n";
    return true;
  }

  eng::World& world_;
  eng::sdl::Offscreen& target_;
  const RunOptions& o_;
  std::ostream& out_;
  std::ostream& err_;
  // Last aimed position in viewport pixels, and the starting point of the next move.
  eng::Vec3 pointer_;
  int line_ = 0;
};

}  // namespace

int run_script(std::string_view text, const RunOptions& o) {
  std::ostream& out = o.out ? *o.out : std::cout;
  std::ostream& err = o.err ? *o.err : std::cerr;
  Script script;
  ScriptError bad;
  // Parsed to the end before anything starts, so a mistake in the last line is reported before any
  // frame runs or file is written.
  if (!parse_script(text, script, bad)) {
    err << escaped(o.script_name) << ":" << bad.line << ": " << bad.message << "\n";
    return kExitBadInput;
  }
  if (o.width <= 0 || o.height <= 0) {
    err << "the screen size must be positive\n";
    return kExitBadInput;
  }
  std::error_code ec;
  std::filesystem::create_directories(o.out_dir, ec);
  if (ec) {
    err << o.out_dir.string() << ": " << ec.message() << "\n";
    return kExitFailed;
  }

  keep_memory_low();
  const StopSignals stop_signals;  // SIGINT and SIGTERM stop the run at the next frame
  eng::sdl::Context sdl(eng::sdl::Context::Video::Headless);
  if (!sdl.ok()) {
    err << sdl.error() << "\n";
    return kExitFailed;
  }
  int code = kExitOk;
  {
    eng::World world;  // goes before the SDL context does
    world.seed(o.seed);
    eng::sdl::Offscreen target(o.width, o.height);
    if (!target.ok()) {
      err << "renderer: " << target.error() << "\n";
      return kExitFailed;
    }
    const eng::sdl::Viewport vp = eng::sdl::letterbox(o.width, o.height);
    // The world gets the size of the letterboxed area, not of the whole picture, since that is
    // where the game is shown.
    world.set_screen_size(vp.w, vp.h);
    world.audio().set_backend(eng::sdl::open_mixer_backend(&world.log()));
    // Sound and ads are set up before the scene is built, so the build can already use them.
    if (!o.ad_server.empty()) eng::ads::use_house_ads(world, o.ad_server);
    if (o.build) {
      o.build(world);
    } else {
      ts::build_game(world);
    }
    Runner runner(world, target, o, out, err);
    for (const Command& c : script.commands) {
      if (!runner.run(c)) {
        code = kExitFailed;
        break;
      }
      // Checked before the quit, so the signal's exit code wins when both happened during one
      // command.
      if (const int sig = StopSignals::caught()) {
        const std::string line = "runner: stopped by " + std::string(StopSignals::name(sig)) + " at line " +
                                 std::to_string(runner.line());
        world.log().warn(line);
        err << escaped(o.script_name) << ":" << runner.line() << ": stopped by " << StopSignals::name(sig) << "\n";
        code = StopSignals::exit_code(sig);
        break;
      }
      // The game ended itself (the exit dialog's yes): the run stops there, cleanly.
      if (world.app().quit_requested) {
        out << escaped(o.script_name) << ":" << c.line << ": the game quit; the rest of the script is skipped\n";
        break;
      }
    }
    // Runs however the loop ended, even after a failed write or a signal, while the world is still
    // alive.
    if (o.inspect) o.inspect(world);
  }
  return code;
}

// Takes the options by value, so setting the script name does not touch the caller's copy.
int run_script_file(const std::filesystem::path& file, RunOptions o) {
  std::ostream& err = o.err ? *o.err : std::cerr;
  std::error_code ec;
  // Asked first, because on some systems a folder opens as a stream and fails only when read. If
  // the question itself fails, the open below reports the trouble.
  if (std::filesystem::is_directory(file, ec)) {
    err << escaped(file.string()) << ": is a folder, not a script\n";
    return kExitBadInput;
  }
  std::ifstream f(file, std::ios::binary);
  std::ostringstream text;
  // Copying an empty file sets the fail flag on text, not on f, so an empty script is not taken
  // for a read error.
  if (f) text << f.rdbuf();
  if (!f || f.bad()) {
    err << escaped(file.string()) << ": cannot read the script\n";
    return kExitBadInput;
  }
  o.script_name = file.filename().string();
  return run_script(text.str(), o);
}

int run_demo(RunOptions o) {
  o.script_name = "demo";
  const int code = run_script(kDemoScript, o);
  // The folder is named only after a full run; the absolute path falls back to the given one if it
  // cannot be worked out.
  if (code == kExitOk) {
    std::error_code ec;
    const std::filesystem::path where = std::filesystem::absolute(o.out_dir, ec);
    (o.out ? *o.out : std::cout) << "demo screenshots are in " << (ec ? o.out_dir : where).string() << "\n";
  }
  return code;
}

}  // namespace ts::app
