#include "platform/sdl/context.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/sdl/image_decoder.h"

namespace eng::sdl {

namespace {
int g_open = 0;  // live contexts that hold the libraries up
}

Context::Context(Video video) {
  if (g_open > 0) {
    ++g_open;
    ok_ = true;
    return;
  }
  if (video == Video::Headless) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  } else {
    // A desktop run after a headless one in the same process must not keep the offscreen driver.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("SDL: ") + SDL_GetError();
    return;
  }
  if (TTF_Init() != 0) {
    error_ = std::string("SDL_ttf: ") + TTF_GetError();
    SDL_Quit();
    return;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error_ = std::string("SDL_image: ") + IMG_GetError();
    TTF_Quit();
    SDL_Quit();
    return;
  }
  install_image_decoder();
  ok_ = true;
  g_open = 1;
}

Context::~Context() {
  if (!ok_) return;
  if (--g_open > 0) return;
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
}

}  // namespace eng::sdl
