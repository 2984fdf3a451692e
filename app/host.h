// The desktop host: the game in a resizable window letterboxed to 3:2. Runs until the window
// is closed or the game asks to quit; audio pauses while the window is not focused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace eng {
class World;
}

namespace ts::app {

struct HostOptions {
  std::optional<std::uint32_t> seed;  // random when not given
  int width = 1200;
  int height = 800;
  bool software = false;  // SDL's software renderer instead of an accelerated one
  std::string ad_server;  // the house-ad server's address; empty: no ads
  // What builds the scene; the game's own when empty.
  std::function<void(eng::World&)> build;
  // Called after every frame's step; returning false closes the window (tests).
  std::function<bool(eng::World&, long frame)> on_frame;
  std::ostream* err = nullptr;  // std::cerr when null
  // Where the game keeps its settings; in memory only when empty (tests).
  std::optional<std::filesystem::path> store_file;
};

// 0 after a clean quit; 1 when no window could be opened (no display, say); 130 or 143 after a
// clean quit on SIGINT or SIGTERM.
int run_window(const HostOptions& options);

}  // namespace ts::app
