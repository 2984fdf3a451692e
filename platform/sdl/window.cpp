#include "platform/sdl/window.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/time/pause.h"

namespace eng::sdl {

namespace {

// Whether an accelerated renderer draws through OpenGL on the CPU (Mesa's llvmpipe, say, on a
// machine without a GPU): SDL's own software renderer, with prepared copies and frames drawn
// only where they changed, is many times cheaper there.
bool rasterised_on_the_cpu(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string_view(info.name).find("opengl") != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string_view n(reinterpret_cast<const char*>(name));
  for (std::string_view cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
    if (n.find(cpu) != std::string_view::npos) return true;
  return false;
}

// Whether the machine plainly has no GPU to draw with: on Linux, no render node and no NVIDIA
// device. OpenGL would be drawn on the CPU then, and loading it alone costs tens of MB.
bool no_gpu() {
#if defined(__linux__)
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidia0", ec)) return false;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
    if (e.path().filename().string().rfind("renderD", 0) == 0) return false;
  return true;
#else
  return false;
#endif
}

}  // namespace

Window::Window(const WindowOptions& o) {
  // The mouse is the finger: SDL must not turn touches into mouse events or the reverse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  const auto open = [&] {
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (window_) SDL_SetWindowMinimumSize(window_, 240, 160);
    return window_ != nullptr;
  };
  if (!open()) {
    error_ = SDL_GetError();
    return;
  }
  const Uint32 vsync = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  cpu_gl_ = o.accelerated && no_gpu();
  if (o.accelerated && !cpu_gl_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (renderer_ && rasterised_on_the_cpu(renderer_)) {
    // A window of its own for the software renderer, so that the GL library is let go with
    // the window that loaded it (with its memory: tens of MB).
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    cpu_gl_ = true;
    if (!open()) {
      error_ = SDL_GetError();
      return;
    }
  }
  if (!renderer_) {
    // The software renderer draws into the window's own surface; otherwise SDL would back that
    // surface with a texture of a GL renderer (on a machine without a GPU, a second software
    // rasteriser with its own threads and copies of every frame).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
  }
  if (!renderer_) {
    error_ = SDL_GetError();
    return;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_);
}

Window::~Window() {
  scene_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

std::string Window::renderer_name() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
  return info.name ? info.name : "unknown";
}

void Window::post_close() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

void Window::post(Synthetic what, int x, int y) {
  SDL_Event e{};
  switch (what) {
    case Synthetic::EscapeDown:
    case Synthetic::EscapeUp:
    case Synthetic::F11:
      e.type = what == Synthetic::EscapeUp ? SDL_KEYUP : SDL_KEYDOWN;
      e.key.state = what == Synthetic::EscapeUp ? SDL_RELEASED : SDL_PRESSED;
      e.key.keysym.sym = what == Synthetic::F11 ? SDLK_F11 : SDLK_ESCAPE;
      break;
    case Synthetic::FocusLost:
    case Synthetic::FocusGained:
      e.type = SDL_WINDOWEVENT;
      e.window.event = what == Synthetic::FocusLost ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED;
      break;
    case Synthetic::MouseDown:
    case Synthetic::MouseUp:
      e.type = what == Synthetic::MouseDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = what == Synthetic::MouseDown ? SDL_PRESSED : SDL_RELEASED;
      e.button.x = x;
      e.button.y = y;
      break;
    case Synthetic::MouseMove:
      e.type = SDL_MOUSEMOTION;
      e.motion.x = x;
      e.motion.y = y;
      break;
  }
  SDL_PushEvent(&e);
}

bool Window::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::toggle_fullscreen() {
  if (!window_) return;
  // Without a window manager the full-screen state alone moves nothing while SDL believes the
  // window changed size, so the window is also sized to the display, and back, by hand.
  if (!fullscreen()) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0) {
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    }
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window_, 0);
    if (windowed_.w > 0 && windowed_.h > 0) {
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
  }
  redraw_ = true;
}

int Window::refresh_rate() const {
  SDL_DisplayMode mode{};
  if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

void Window::update_viewport(World& world) {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  SDL_GetWindowSize(window_, &ww, &wh);
  scale_x_ = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1;
  scale_y_ = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1;
  vp_ = letterbox(ow, oh);
  world.set_screen_size(vp_.w, vp_.h);
}

Vec3 Window::view_point(float wx, float wy) const { return vp_.to_view(wx * scale_x_, wy * scale_y_); }

int Window::touch_id(std::int64_t finger) {
  auto it = touches_.find(finger);
  if (it != touches_.end()) return it->second;
  const int id = next_touch_++;
  touches_[finger] = id;
  return id;
}

bool Window::pump(World& world) {
  if (!ok()) return false;
  update_viewport(world);
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(world, e);
  return !closed_;
}

void Window::wait_event(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

void Window::handle(World& world, const SDL_Event& e) {
  Input& in = world.input();
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focused_ = false;
          // A drag must not stay stuck on when the button is let go in another window.
          if (in.mouse_button(0)) in.mouse_release();
          world.pause().hold_audio(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          world.pause().hold_audio(false);
          break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          visible_ = false;
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED:
          visible_ = true;
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          update_viewport(world);
          redraw_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) in.key_press(Key::Back);
      if (e.key.keysym.sym == SDLK_F11) {
        toggle_fullscreen();
        update_viewport(world);
      }
      break;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) in.key_release(Key::Back);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      in.mouse_press(view_point(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      in.mouse_move(view_point(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      in.mouse_release();
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      in.mouse_move(view_point(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      int ow = 0, oh = 0;
      SDL_GetRendererOutputSize(renderer_, &ow, &oh);
      const Vec3 p = vp_.to_view(e.tfinger.x * static_cast<float>(ow), e.tfinger.y * static_cast<float>(oh));
      const int id = touch_id(e.tfinger.fingerId);
      const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
      in.touch(id, phase, p);
      if (e.type == SDL_FINGERUP) touches_.erase(e.tfinger.fingerId);
      break;
    }
    default:
      break;
  }
}

bool Window::draw(World& world) {
  if (!ok()) return false;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  // The software renderer draws into the window's surface, which a resize replaces.
  if (software_) scene_->set_target(SDL_GetWindowSurface(window_));
  const bool drawn = scene_->draw(world, ow, oh, redraw_);
  redraw_ = false;
  // An unchanged frame is not presented again: the window still shows it. A frame drawn again
  // only where it changed is presented only there.
  const std::vector<SDL_Rect>& parts = scene_->changed();
  if (drawn && software_ && !parts.empty()) {
    SDL_RenderFlush(renderer_);
    if (SDL_UpdateWindowSurfaceRects(window_, parts.data(), static_cast<int>(parts.size())) != 0) SDL_RenderPresent(renderer_);
  } else if (drawn) {
    SDL_RenderPresent(renderer_);
  }
  SDL_ShowCursor(world.input().cursor_visible() ? SDL_ENABLE : SDL_DISABLE);
  return drawn;
}

}  // namespace eng::sdl
