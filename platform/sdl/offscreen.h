// An image the size of a screen that a world is drawn into without a window: the headless
// runner's screenshots, render tests and benchmarks. Needs a live Context.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/sdl/viewport.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Texture;

namespace eng {
class World;
}

namespace eng::sdl {

class SceneRenderer;

class Offscreen {
 public:
  // Software: SDL's software renderer onto a surface. Accelerated: a hidden window with an
  // accelerated renderer drawing into a target texture; fails where there is none.
  enum class Kind { Software, Accelerated };

  Offscreen(int width, int height, Kind kind = Kind::Software);
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::string renderer_name() const;

  // Draws a frame of the world (it also learns its viewport size from this). Unless `force`,
  // a frame that would look exactly like the last one is skipped: false then; and a software
  // image is drawn again only where it changed.
  bool draw(World& world, bool force = true);
  // The pixels the last frame drawn changed, when it was drawn in parts; 0 when drawn whole.
  long changed_pixels() const;
  // Waits until the drawing is done (for timing the accelerated renderer).
  void finish();
  const Viewport& viewport() const;
  int drawn() const;
  // See SceneRenderer::set_prepare_sprites.
  void set_prepare_sprites(bool on);
  // The most bytes the prepared copies may hold together.
  void set_prepared_cap(std::size_t bytes);
  std::size_t prepared_count() const;
  // See SceneRenderer::trim: for frames drawn seconds of play apart.
  void trim();
  std::size_t prepared_bytes() const;

  // 0xRRGGBBAA of an output pixel (origin top left); 0 outside the image.
  std::uint32_t pixel(int x, int y);
  // Writes the last frame as a PNG; false with a reason on failure.
  bool save_png(const std::string& path, std::string* error = nullptr);
  // The same picture as PNG bytes in memory (the caller writes them where and how it needs).
  bool png(std::string& out, std::string* error = nullptr);

 private:
  SDL_Surface* read_back();

  int width_, height_;
  Kind kind_;
  std::string error_;
  SDL_Surface* surface_ = nullptr;  // software target, or the last read-back copy
  SDL_Window* window_ = nullptr;
  SDL_Texture* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  bool stale_ = true;  // the accelerated read-back copy is older than the last frame
};

}  // namespace eng::sdl
