#include "platform/sdl/image_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/net/image.h"

namespace eng::sdl {

namespace {

// Runs on the web client's decoding thread: SDL_image's loaders and surface conversion keep
// no shared state, and SDL's error text is kept per thread.
std::shared_ptr<Texture> decode(std::string_view bytes, const net::ImageHeader& header, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  // The loader of the format the header named and no other: SDL_image's typed load still
  // tries every loader that recognises the bytes by their content first.
  SDL_Surface* loaded = nullptr;
  switch (header.format) {
    case net::ImageFormat::Png: loaded = IMG_LoadPNG_RW(rw); break;
    case net::ImageFormat::Jpeg: loaded = IMG_LoadJPG_RW(rw); break;
    case net::ImageFormat::Bmp: loaded = IMG_LoadBMP_RW(rw); break;
    case net::ImageFormat::Webp: loaded = IMG_LoadWEBP_RW(rw); break;
  }
  SDL_RWclose(rw);
  if (!loaded) {
    error = std::string("not a picture: ") + IMG_GetError();
    return nullptr;
  }
  if (loaded->w != header.width || loaded->h != header.height) {
    SDL_FreeSurface(loaded);
    error = "the picture did not match its header";
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return nullptr;
  }
  auto tex = std::make_shared<Texture>();
  tex->width = rgba->w;
  tex->height = rgba->h;
  tex->rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(tex->rgba.data() + static_cast<std::size_t>(y) * row,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  tex->version = 1;
  return tex;
}

}  // namespace

void install_image_decoder() {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
  net::set_image_decoder(&decode);
}

}  // namespace eng::sdl
