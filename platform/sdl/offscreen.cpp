/*
 * Draws a world with no visible window and hands back the result as single pixels or a PNG. The
 * software kind draws straight into a surface in memory; the accelerated kind draws into a target
 * texture owned by a hidden window's renderer, and read_back copies that into a surface when
 * asked. draw marks the copy stale, and pixel, png and save_png all get their pixels through
 * read_back. If construction fails, scene_ stays null and the other methods return empty results
 * or do nothing.
 */
#include "platform/sdl/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/sdl/scene_renderer.h"

namespace eng::sdl {

Offscreen::Offscreen(int width, int height, Kind kind)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1), kind_(kind) {
  // Each failure below records error_ and returns before scene_ is made.
  if (kind_ == Kind::Software) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
      error_ = SDL_GetError();
      return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    window_ = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width_, height_,
                               SDL_WINDOW_HIDDEN);
    if (!window_) {
      error_ = SDL_GetError();
      return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_) {
      target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
      if (!target_) {
        error_ = SDL_GetError();
        // The renderer is destroyed and cleared here because later methods take a non-null
        // renderer_ as usable.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return;
      }
      // The texture stays the render target, so both drawing and SDL_RenderReadPixels use it
      // rather than the window.
      SDL_SetRenderTarget(renderer_, target_);
    }
  }
  if (!renderer_) {
    if (error_.empty()) error_ = SDL_GetError();
    return;
  }
  scene_ = std::make_unique<SceneRenderer>(renderer_);
  if (kind_ == Kind::Software) scene_->set_target(surface_);
}

Offscreen::~Offscreen() {
  // Order matters: the scene was built on the renderer, textures belong to their renderer, and the
  // renderer still refers to the window or surface it draws on.
  scene_.reset();
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::string Offscreen::renderer_name() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
  return info.name ? info.name : "unknown";
}

bool Offscreen::draw(World& world, bool force) {
  if (!scene_) return false;
  const bool drawn = scene_->draw(world, width_, height_, force);
  // SDL may queue drawing commands; this hands them over before the caller goes on.
  SDL_RenderFlush(renderer_);
  // Keeps an earlier true value: a call that draws nothing must not hide a change that read_back
  // has not yet copied.
  stale_ = stale_ || drawn;
  return drawn;
}

void Offscreen::finish() {
  if (!renderer_) return;
  if (kind_ == Kind::Accelerated) {
    // Reading one pixel back makes the driver finish everything queued before it.
    Uint32 px = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  } else {
    SDL_RenderFlush(renderer_);
  }
}

const Viewport& Offscreen::viewport() const {
  // A static default, so that the returned reference stays valid when there is no scene.
  static const Viewport none;
  return scene_ ? scene_->viewport() : none;
}

int Offscreen::drawn() const { return scene_ ? scene_->drawn() : 0; }

long Offscreen::changed_pixels() const {
  long n = 0;
  if (scene_)
    for (const SDL_Rect& r : scene_->changed()) n += static_cast<long>(r.w) * r.h;
  return n;
}

std::size_t Offscreen::prepared_count() const { return scene_ ? scene_->prepared_count() : 0; }
void Offscreen::trim() {
  if (scene_) scene_->trim();
}
std::size_t Offscreen::prepared_bytes() const { return scene_ ? scene_->prepared_bytes() : 0; }

void Offscreen::set_prepared_cap(std::size_t bytes) {
  if (scene_) scene_->set_prepared_cap(bytes);
}

void Offscreen::set_prepare_sprites(bool on) {
  if (scene_) scene_->set_prepare_sprites(on);
}

// The surface returned still belongs to this object: callers must not free it, and a later draw or
// read may change its pixels.
SDL_Surface* Offscreen::read_back() {
  if (!renderer_) return nullptr;
  if (kind_ == Kind::Software) {
    SDL_RenderFlush(renderer_);
    return surface_;
  }
  // The accelerated kind copies on the first call and then only after a draw that changed
  // something, so reading many pixels of one frame costs one transfer.
  if (!stale_ && surface_) return surface_;
  if (!surface_) surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface_->pixels, surface_->pitch) != 0)
    return nullptr;
  stale_ = false;
  return surface_;
}

std::uint32_t Offscreen::pixel(int x, int y) {
  // Returns 0 outside the picture and on failure, which a caller cannot tell from a fully clear
  // black pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  SDL_Surface* s = read_back();
  if (!s) return 0;
  // Rows are found through the pitch, in bytes, which may be larger than four times the width.
  const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
  Uint32 v = 0;
  SDL_memcpy(&v, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
  // The result is 0xRRGGBBAA, unlike the surface's own words: opaque red, 0xFFFF0000 there, comes
  // out as 0xFF0000FF.
  return (std::uint32_t{r} << 24) | (std::uint32_t{g} << 16) | (std::uint32_t{b} << 8) | a;
}

namespace {

void put_u32(std::string& out, std::uint32_t v) {
  // Highest byte first, as PNG requires, whatever the machine's order: 258 becomes 0, 0, 1, 2.
  const char b[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
  out.append(b, 4);
}

void put_chunk(std::string& out, const char* type, const std::string& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  // The length counts only the data, while the checksum covers type and data, so the start is
  // taken after the length is written.
  const std::size_t start = out.size();
  out.append(type, 4);
  out += data;
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start);
  put_u32(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start))));
}

// An ARGB8888 surface as an RGBA PNG, deflated for speed rather than size: screenshots are
// written often (every script's shots) and kept briefly.
bool encode_png(SDL_Surface* s, std::string& png) {
  const std::size_t row = static_cast<std::size_t>(s->w) * 4 + 1;
  // Filling with zeros already sets each row's leading filter byte; the loop below writes only
  // after it.
  std::string raw(row * static_cast<std::size_t>(s->h), '\0');  // each row: filter 0, then RGBA
  for (int y = 0; y < s->h; ++y) {
    const auto* src = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
    char* dst = raw.data() + static_cast<std::size_t>(y) * row + 1;
    for (int x = 0; x < s->w; ++x, src += 4, dst += 4) {
      // On a little-endian machine an ARGB8888 word lies in memory as blue, green, red, alpha, so
      // red and blue change places.
      dst[0] = static_cast<char>(src[2]);
      dst[1] = static_cast<char>(src[1]);
      dst[2] = static_cast<char>(src[0]);
      dst[3] = static_cast<char>(src[3]);
    }
  }
  // Room for the worst case; compress2 then sets packed_size to the bytes really used, and the
  // string is cut to that.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packed_size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK)
    return false;
  packed.resize(packed_size);
  std::string header;
  put_u32(header, static_cast<std::uint32_t>(s->w));
  put_u32(header, static_cast<std::uint32_t>(s->h));
  // The explicit length is needed because the text contains zero bytes, at which a plain C string
  // would end.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits a channel, RGBA, no interlace
  png.assign("\x89PNG\r\n\x1a\n", 8);
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", packed);
  put_chunk(png, "IEND", {});
  return true;
}

}  // namespace

bool Offscreen::png(std::string& out, std::string* error) {
  SDL_Surface* s = read_back();
  if (!s) {
    if (error) *error = "nothing drawn";
    return false;
  }
  SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? s
                          : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  const bool ok = argb && encode_png(argb, out);
  // Only a converted copy is freed here; s itself is still owned by this object.
  if (argb && argb != s) SDL_FreeSurface(argb);
  if (!ok && error) *error = "could not encode the picture";
  return ok;
}

bool Offscreen::save_png(const std::string& path, std::string* error) {
  std::string bytes;
  // Encoding comes before opening the file, so a failure here leaves an existing file at that path
  // untouched.
  if (!png(bytes, error)) return false;
  std::ofstream f(path, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream in a failed state, so this one test after flushing
  // covers all three steps.
  if (f.flush()) return true;
  if (error) *error = "could not write " + path;
  return false;
}

}  // namespace eng::sdl
