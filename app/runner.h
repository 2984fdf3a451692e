// The headless runner: the game on SDL's offscreen video and dummy audio drivers, a fixed
// frame time, seeded random numbers, driven by a script (see script.h) that writes
// screenshots and scene dumps into an output folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/scene/state.h"

namespace eng {
class World;
}

namespace ts::app {

inline constexpr float kFrameTime = 1.0f / 60.0f;  // seconds per headless frame
inline constexpr float kDefaultDragSeconds = 0.5f;

// Exit codes of a run.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;     // SDL could not start, a file could not be written
inline constexpr int kExitBadInput = 2;   // a bad script line or command line

struct RunOptions {
  std::filesystem::path out_dir = ".";
  std::uint32_t seed = 1;
  int width = 1200;  // screenshot size; other than 3:2 gets bars
  int height = 800;
  std::string script_name = "script";  // in error messages
  std::string ad_server;  // the house-ad server's address; empty: no ads
  // What builds the scene and reads its state; the game's own when empty.
  std::function<void(eng::World&)> build;
  std::function<eng::StateMap(eng::World&)> state;
  // Called after the last command, before the world goes away (tests look at it here).
  std::function<void(eng::World&)> inspect;
  // Called after each dump is written, with the file's path (checkers look at the world here).
  std::function<void(eng::World&, const std::filesystem::path&)> on_dump;
  std::ostream* out = nullptr;  // progress lines; std::cout when null
  std::ostream* err = nullptr;  // errors and warnings; std::cerr when null
};

// Checks the whole script, then runs it. Returns one of the exit codes above.
int run_script(std::string_view text, const RunOptions& options);
int run_script_file(const std::filesystem::path& file, RunOptions options);

// The built-in demo: a short script of waits, taps and screenshots; says where they are.
extern const char* const kDemoScript;
int run_demo(RunOptions options);

}  // namespace ts::app
