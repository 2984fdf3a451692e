// SDL, SDL_ttf and SDL_image, set up for as long as any Context lives (contexts nest).
#pragma once

#include <string>

namespace eng::sdl {

class Context {
 public:
  // Headless forces SDL's offscreen video and dummy audio drivers and turns off framebuffer
  // acceleration (with it, every present costs several milliseconds), whatever the
  // environment says. Choose before the first context opens: the drivers stick until the last
  // one closes.
  enum class Video { Desktop, Headless };

  explicit Context(Video video = Video::Desktop);
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  bool ok_ = false;
  std::string error_;
};

}  // namespace eng::sdl
