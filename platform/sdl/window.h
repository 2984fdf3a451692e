// The desktop window: an SDL window letterboxed to 3:2, its event pump feeding the world's
// input (the mouse is the finger, touches are touches, Escape is the back key, F11 toggles
// full screen) and its renderer. Needs a live Context.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/sdl/viewport.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {
class World;
}

namespace eng::sdl {

class SceneRenderer;

struct WindowOptions {
  std::string title = "Tiny Shores";
  int width = 1200;
  int height = 800;
  bool vsync = true;
  // An accelerated renderer where there is a GPU to draw with (OpenGL drawn on the CPU is passed
  // over for SDL's software renderer); false: the software renderer always.
  bool accelerated = true;
};

class Window {
 public:
  explicit Window(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  std::string renderer_name() const;
  bool vsync() const { return vsync_; }
  // The accelerated renderer asked for was OpenGL drawn on the CPU, and the software one is used.
  bool passed_over_cpu_gl() const { return cpu_gl_; }

  // Handles every pending event; false once the window was asked to close. Focus changes
  // pause and resume the world's audio.
  bool pump(World& world);
  // Waits up to `ms` for an event (for a hidden or minimised window, which draws nothing).
  void wait_event(int ms);
  // Draws the world and presents it; false when the frame looked exactly like the last one
  // and was neither drawn nor presented again.
  bool draw(World& world);

  bool focused() const { return focused_; }
  bool visible() const { return visible_; }
  bool fullscreen() const;
  void toggle_fullscreen();
  // The display's refresh rate, 60 when unknown.
  int refresh_rate() const;
  const Viewport& viewport() const { return vp_; }
  // What the window manager's close button sends; for tests.
  static void post_close();
  // Input as the system would send it, queued for the next pump; for tests. Mouse positions
  // are window coordinates.
  enum class Synthetic { EscapeDown, EscapeUp, F11, FocusLost, FocusGained, MouseDown, MouseMove, MouseUp };
  static void post(Synthetic what, int x = 0, int y = 0);

 private:
  void handle(World& world, const SDL_Event& e);
  void update_viewport(World& world);
  Vec3 view_point(float window_x, float window_y) const;
  int touch_id(std::int64_t finger);

  std::string error_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneRenderer> scene_;
  Viewport vp_;
  float scale_x_ = 1, scale_y_ = 1;  // output pixels per window coordinate (high-DPI)
  bool vsync_ = false;
  bool software_ = false;
  bool cpu_gl_ = false;  // the accelerated renderer was OpenGL drawn on the CPU, so it is not used
  bool focused_ = true;
  bool visible_ = true;
  bool closed_ = false;
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } windowed_;  // where the window was before it went full screen
  bool redraw_ = true;  // the window's pixels need drawing even if the scene did not change
  std::map<std::int64_t, int> touches_;
  int next_touch_ = 1;
};

}  // namespace eng::sdl
