// Textures for what the renderer draws: colour emoji and text through SDL_ttf, drawn shapes
// rasterised once, and the game's own pixel textures uploaded again whenever their version
// changes. Everything is made on first use and cached; texts not drawn for a while are freed.
// Internal to the SDL layer.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/picture.h"
#include "platform/render/renderers.h"

namespace eng {
class Log;
}

namespace eng::sdl {

inline constexpr const char* kEmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
inline constexpr const char* kTextFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kTextBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr int kEmojiPointSize = 109;  // the colour font's one bitmap size

struct ArtTexture {
  // Where the Art keeps pixels, the SDL texture is made on first use (Art::sdl_texture) and
  // freed when the renderer has not needed it for a while: prepared copies draw from the pixels.
  mutable SDL_Texture* tex = nullptr;
  mutable long tex_used = 0;
  int w = 0, h = 0;
  // Share of the picture's rectangle the content fills, keeping its aspect (emoji glyphs are
  // not square).
  float fit_w = 1, fit_h = 1;
  std::uint64_t id = 0;  // new for every upload, so that prepared copies know they are stale
  // The pixels (RGBA) when the Art keeps them: its own copy, or the game's texture it shows
  // (alive while the picture that shows it is drawn). Either is packed while unused for a
  // while and unpacked here when next needed.
  std::shared_ptr<Texture> own;
  Texture* source = nullptr;
  const std::uint8_t* pixels() const {
    if (!source) return nullptr;
    const std::vector<std::uint8_t>& px = source->pixels();
    return px.empty() ? nullptr : px.data();
  }
  // Keeps pixels (perhaps packed just now), without unpacking them.
  bool has_pixels() const { return source != nullptr; }
  bool ok() const { return w > 0 && (tex || source); }
};

class Art {
 public:
  // `keep_pixels`: also keep each texture's pixels in memory (for PreparedSprites).
  Art(SDL_Renderer* renderer, bool keep_pixels);
  ~Art();
  Art(const Art&) = delete;
  Art& operator=(const Art&) = delete;

  // Once per drawn frame: frees texts unused for a while and textures whose pixels are gone.
  void begin_frame(Log* log);

  // Null when there is nothing to draw (an empty texture, a text of no glyphs).
  const ArtTexture* picture(const PictureRef& p);
  const ArtTexture* emoji(const std::string& text);
  const ArtTexture* shape(const Shape& s, float w, float h);
  const ArtTexture* texture(const std::shared_ptr<Texture>& t);
  // White glyphs (tint them); `wrap_px` 0 breaks lines only at newlines; align 0/1/2 is
  // left/centre/right.
  const ArtTexture* text(const std::string& text, int px, bool bold, int align, int wrap_px);
  const ArtTexture* particle(ParticleSystem::Kind kind);
  // The SDL texture of `a`, made now if need be; null if SDL cannot make it.
  SDL_Texture* sdl_texture(const ArtTexture& a);

  std::size_t text_count() const { return texts_.size(); }
  // Pixels not read since the last call (or the last check of idle ones) are kept packed only.
  void release_unread_pixels();

 private:
  struct PictureEntry {
    std::weak_ptr<const Picture> owner;  // expired: the address may now be another picture
    const ArtTexture* art = nullptr;
  };
  struct TextureEntry {
    std::weak_ptr<Texture> owner;
    std::uint64_t version = 0;
    ArtTexture art;
  };
  struct TextEntry {
    ArtTexture art;
    long last_used = 0;
  };

  // `keep`: keep a copy of the pixels (when the Art keeps pixels at all).
  ArtTexture upload(const std::uint8_t* rgba, int w, int h, bool keep = true);
  // Takes the surface.
  ArtTexture from_surface(SDL_Surface* s);
  SDL_Texture* make_texture(const std::uint8_t* rgba, int w, int h);
  void free_idle_textures();
  void warn_once(const std::string& what);
  TTF_Font* font(bool bold);

  SDL_Renderer* renderer_;
  bool keep_pixels_;
  std::uint64_t next_id_ = 1;
  int max_w_ = 0, max_h_ = 0;  // the renderer's texture size limit; 0 when it has none
  Log* log_ = nullptr;
  long frame_ = 0;
  TTF_Font* emoji_font_ = nullptr;
  TTF_Font* text_font_ = nullptr;
  TTF_Font* bold_font_ = nullptr;
  bool emoji_font_tried_ = false, text_font_tried_ = false, bold_font_tried_ = false;
  std::unordered_map<const Picture*, PictureEntry> pictures_;
  std::unordered_map<std::string, ArtTexture> emoji_;
  std::unordered_map<std::string, ArtTexture> shapes_;
  std::unordered_map<const Texture*, TextureEntry> textures_;
  std::unordered_map<std::string, TextEntry> texts_;
  ArtTexture particles_[6];
  std::vector<std::string> warned_;
  std::string key_;  // scratch, so that lookups do not allocate once warm
};

}  // namespace eng::sdl
