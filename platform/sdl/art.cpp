#include "platform/sdl/art.h"

#include <algorithm>
#include <cstdio>

#include "platform/log/log.h"
#include "platform/sdl/shapes.h"

namespace eng::sdl {

namespace {
constexpr long kTextKeepFrames = 300;  // a text not drawn for this many frames is freed
constexpr std::size_t kTextMax = 1024; // beyond this many, everything not drawn now is freed
constexpr int kParticlePixels = 32;
constexpr long kTextureKeepFrames = 240;  // an SDL texture of kept pixels unused this long is freed

// Resetting the entry also clears its handle, so destroying it a second time frees nothing.
void destroy(ArtTexture& a) {
  if (a.tex) SDL_DestroyTexture(a.tex);
  a = {};
}
}  // namespace

Art::Art(SDL_Renderer* renderer, bool keep_pixels) : renderer_(renderer), keep_pixels_(keep_pixels) {
  SDL_RendererInfo info{};
  // Without a renderer, or when the query fails, the limits keep their initial values; upload
  // skips the size check for a limit of 0.
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    max_w_ = info.max_texture_width;
    max_h_ = info.max_texture_height;
  }
}

// Must run while the renderer and SDL_ttf are still up, since SDL frees a renderer's textures
// along with it and fonts cannot be closed after TTF_Quit. pictures_ needs no cleaning, because it
// only points at art held by other caches.
Art::~Art() {
  for (auto& [k, a] : emoji_) destroy(a);
  for (auto& [k, a] : shapes_) destroy(a);
  for (auto& [k, e] : textures_) destroy(e.art);
  for (auto& [k, e] : texts_) destroy(e.art);
  for (ArtTexture& a : particles_) destroy(a);
  if (emoji_font_) TTF_CloseFont(emoji_font_);
  if (text_font_) TTF_CloseFont(text_font_);
  if (bold_font_) TTF_CloseFont(bold_font_);
}

void Art::warn_once(const std::string& what) {
  if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
  // The message itself is the key, and it is recorded even when no log is set yet.
  warned_.push_back(what);
  if (log_) log_->warn("render: " + what);
}

void Art::begin_frame(Log* log) {
  log_ = log;
  ++frame_;
  const bool crowded = texts_.size() > kTextMax;
  for (auto it = texts_.begin(); it != texts_.end();) {
    // In a cache that is not crowded, a text last drawn in frame 100 is kept through frame 400,
    // where it has been idle for 300, and freed in frame 401.
    const long idle = frame_ - it->second.last_used;
    if (idle > kTextKeepFrames || (crowded && idle > 0)) {
      destroy(it->second.art);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  // The sweeps are staggered: SDL textures at frames 60, 120 and so on, pixels at 30, 90 and so
  // on, so the two never fall in the same frame.
  if (keep_pixels_ && frame_ % 60 == 0) free_idle_textures();
  // Pixels not read for a second or two (prepared copies and SDL textures draw without them).
  if (frame_ % 60 == 30) release_unread_pixels();
  if (frame_ % 600 == 0) {
    for (auto it = textures_.begin(); it != textures_.end();) {
      // Game textures are owned elsewhere and only watched here, so entries whose owner has died
      // are collected now and then.
      if (it->second.owner.expired()) {
        destroy(it->second.art);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
    // Erased without destroying any art, since emoji_ and shapes_ own what these entries point at.
    std::erase_if(pictures_, [](const auto& kv) { return kv.second.owner.expired(); });
  }
}

SDL_Texture* Art::make_texture(const std::uint8_t* rgba, int w, int h) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) {
    warn_once(std::string("texture: ") + SDL_GetError());
    return nullptr;
  }
  // RGBA32 means the bytes R, G, B, A in that order on any machine, which matches the arrays
  // passed in; rows are packed, hence a pitch of four bytes per pixel.
  SDL_UpdateTexture(t, nullptr, rgba, w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

SDL_Texture* Art::sdl_texture(const ArtTexture& a) {
  // Stamped on every request so that free_idle_textures sees the texture as in use. One it has
  // freed is made again here from the kept pixels.
  a.tex_used = frame_;
  if (!a.tex && a.pixels()) a.tex = make_texture(a.pixels(), a.w, a.h);
  return a.tex;
}

void Art::free_idle_textures() {
  auto idle = [&](ArtTexture& a) {
    // Only art that still has pixels may lose its SDL texture, as nothing else could rebuild it.
    // One last used in frame 100 survives the sweep at 300, idle for 200, and goes at 360, idle
    // for 260.
    if (a.tex && a.has_pixels() && frame_ - a.tex_used > kTextureKeepFrames) {
      SDL_DestroyTexture(a.tex);
      a.tex = nullptr;
    }
  };
  for (auto& [k, a] : emoji_) idle(a);
  for (auto& [k, a] : shapes_) idle(a);
  for (auto& [k, e] : textures_) idle(e.art);
  for (auto& [k, e] : texts_) idle(e.art);
  for (ArtTexture& a : particles_) idle(a);
}

void Art::release_unread_pixels() {
  const auto idle = [](const std::shared_ptr<Texture>& t) {
    if (t && !t->take_read()) t->release();
  };
  // The game's textures are held weakly, so lock() may give null, which idle passes over, as it
  // does for art without a copy of its own.
  for (auto& [k, e] : textures_) idle(e.owner.lock());
  for (auto& [k, a] : emoji_) idle(a.own);
  for (auto& [k, a] : shapes_) idle(a.own);
  for (auto& [k, e] : texts_) idle(e.art.own);
  for (ArtTexture& a : particles_) idle(a.own);
}

// Without keep_pixels_ the result carries an SDL texture. With it, the result carries a private
// copy of the pixels, or, when keep is false, just a size and an id, and the caller must then
// point source at the pixels. On failure the size is left unset, so callers test ok().
ArtTexture Art::upload(const std::uint8_t* rgba, int w, int h, bool keep) {
  ArtTexture a;
  if (w <= 0 || h <= 0) return a;
  if ((max_w_ > 0 && w > max_w_) || (max_h_ > 0 && h > max_h_)) {
    warn_once("a texture of " + std::to_string(w) + "x" + std::to_string(h) + " is larger than the renderer allows");
    return a;
  }
  if (keep_pixels_) {
    if (keep) {
      a.own = Texture::make_packable(w, h, std::vector<std::uint8_t>(rgba, rgba + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4));
      // The pointer stays good when the ArtTexture is copied into a cache, because own is shared
      // between the copies.
      a.source = a.own.get();
    }
  } else if (!(a.tex = make_texture(rgba, w, h))) {
    return a;
  }
  a.w = w;
  a.h = h;
  // Each upload gets a new id, and texture() also takes a new one when pixels change in place, so
  // an id stands for one state of the pixels.
  a.id = next_id_++;
  return a;
}

// Takes ownership of the surface and frees it, whether or not the conversion works; a null surface
// gives empty art.
ArtTexture Art::from_surface(SDL_Surface* s) {
  ArtTexture a;
  if (!s) return a;
  if (SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(c->w) * static_cast<std::size_t>(c->h) * 4);
    // Copied row by row because a surface's rows may be padded: at 3 pixels wide with a pitch of
    // 16, row 1 starts at byte 16 in the surface but at byte 12 in px.
    for (int y = 0; y < c->h; ++y)
      SDL_memcpy(px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(c->w) * 4,
                 static_cast<const Uint8*>(c->pixels) + static_cast<std::ptrdiff_t>(y) * c->pitch,
                 static_cast<std::size_t>(c->w) * 4);
    a = upload(px.data(), c->w, c->h);
    SDL_FreeSurface(c);
  }
  SDL_FreeSurface(s);
  return a;
}

const ArtTexture* Art::picture(const PictureRef& p) {
  if (!p) return nullptr;
  // Not cached here, since texture() has to compare the version on each call.
  if (p->kind == Picture::Kind::Texture) return texture(p->texture);
  auto it = pictures_.find(p.get());
  // The key is an address, which a new picture may reuse after the old one dies; an expired owner
  // forces a fresh lookup.
  if (it != pictures_.end() && !it->second.owner.expired()) return it->second.art;
  const ArtTexture* art =
      p->kind == Picture::Kind::Emoji ? emoji(p->emoji) : shape(p->shape, p->width, p->height);
  pictures_[p.get()] = {p, art};
  return art;
}

const ArtTexture* Art::emoji(const std::string& text) {
  auto it = emoji_.find(text);
  if (it != emoji_.end()) return it->second.ok() ? &it->second : nullptr;
  if (!emoji_font_ && !emoji_font_tried_) {
    // Noted before opening, so a missing font is tried once and not again for each new emoji.
    emoji_font_tried_ = true;
    emoji_font_ = TTF_OpenFont(kEmojiFont, kEmojiPointSize);
    if (!emoji_font_) warn_once(std::string("emoji font: ") + TTF_GetError());
  }
  ArtTexture a;
  if (emoji_font_ && !text.empty()) a = from_surface(TTF_RenderUTF8_Blended(emoji_font_, text.c_str(), {255, 255, 255, 255}));
  if (a.ok()) {
    // The shorter side is scaled to keep the proportions: a glyph 64 wide and 32 high gets fit_h
    // 0.5.
    if (a.w > a.h) a.fit_h = static_cast<float>(a.h) / static_cast<float>(a.w);
    if (a.h > a.w) a.fit_w = static_cast<float>(a.w) / static_cast<float>(a.h);
  } else {
    // Without the font the prop still shows, as a soft grey disc of its size.
    if (!text.empty()) warn_once("emoji \"" + text + "\" could not be drawn");
    Shape disc;
    disc.kind = ShapeKind::Ellipse;
    disc.fill = Color::rgb(200, 200, 210);
    disc.outline = Color::rgb(120, 120, 130);
    const std::vector<std::uint8_t> px = rasterise_shape(disc, 64, 64);
    a = upload(px.data(), 64, 64);
  }
  // The grey disc is stored under the emoji's own key, so later calls find it without rasterising
  // again.
  return &(emoji_[text] = a);
}

const ArtTexture* Art::shape(const Shape& s, float w, float h) {
  int pw = 0, ph = 0;
  shape_raster_size(w, h, pw, ph);
  char buf[256];
  // The key uses the raster size in pixels rather than w and h, so sizes that come to the same
  // raster share one entry. Any new Shape field that alters the drawing must be added here, or
  // different shapes would share a picture.
  std::snprintf(buf, sizeof buf, "%d|%g,%g,%g,%g|%g,%g,%g,%g|%g,%g,%g,%g|%g|%g|%dx%d", static_cast<int>(s.kind),
                s.fill.r, s.fill.g, s.fill.b, s.fill.a, s.fill_bottom.r, s.fill_bottom.g, s.fill_bottom.b,
                s.fill_bottom.a, s.outline.r, s.outline.g, s.outline.b, s.outline.a, s.corner, s.outline_width, pw,
                ph);
  key_.assign(buf);
  auto it = shapes_.find(key_);
  if (it != shapes_.end()) return it->second.ok() ? &it->second : nullptr;
  const std::vector<std::uint8_t> px = rasterise_shape(s, pw, ph);
  // A failed upload is stored as well, so later calls return null without rasterising again.
  ArtTexture& a = shapes_[key_] = upload(px.data(), pw, ph);
  return a.ok() ? &a : nullptr;
}

const ArtTexture* Art::texture(const std::shared_ptr<Texture>& t) {
  if (!t || t->width <= 0 || t->height <= 0) return nullptr;
  TextureEntry& e = textures_[t.get()];
  // The map is keyed by address, so the owner is compared too: a new texture placed where a dead
  // one lay must not be given the old art.
  const bool same_owner = !e.owner.expired() && e.owner.lock() == t;
  // Drawn as uploaded: its pixels are not read (they may be packed meanwhile).
  if (same_owner && e.version == t->version && e.art.w == t->width && e.art.h == t->height)
    return e.art.ok() ? &e.art : nullptr;
  const std::size_t need = static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4;
  // A 64 by 64 texture needs 16384 bytes. The check comes before any upload, since SDL would
  // otherwise read past the end of the array.
  if (t->pixels().size() < need) {
    warn_once("a texture has fewer pixels than its size says");
    destroy(e.art);
    textures_.erase(t.get());
    return nullptr;
  }
  // Changed pixels of the same size go into the existing SDL texture, if there is one; a new owner
  // or size makes it start over. The upload keeps no copy, as the game's texture holds the pixels.
  if (same_owner && e.art.w == t->width && e.art.h == t->height) {
    if (e.art.tex) SDL_UpdateTexture(e.art.tex, nullptr, t->rgba.data(), t->width * 4);
    e.art.id = next_id_++;
  } else {
    destroy(e.art);
    e.art = upload(t->rgba.data(), t->width, t->height, false);
  }
  // Prepared copies read the game's own pixels rather than a copy of them.
  if (keep_pixels_ && e.art.w > 0) e.art.source = t.get();
  // Recorded last, so that the next call with the same owner, version and size takes the early
  // return above.
  e.owner = t;
  e.version = t->version;
  return e.art.ok() ? &e.art : nullptr;
}

TTF_Font* Art::font(bool bold) {
  TTF_Font*& f = bold ? bold_font_ : text_font_;
  bool& tried = bold ? bold_font_tried_ : text_font_tried_;
  if (!f && !tried) {
    tried = true;
    // The size given here is only a start; text() sets the one it needs before each rendering.
    f = TTF_OpenFont(bold ? kTextBoldFont : kTextFont, 32);
    if (!f) warn_once(std::string("text font: ") + TTF_GetError());
  }
  // Bold falls back to the regular font. The nested call passes false, so it goes no deeper.
  if (!f && bold) return font(false);
  return f;
}

const ArtTexture* Art::text(const std::string& text, int px, bool bold, int align, int wrap_px) {
  if (text.empty() || px <= 0) return nullptr;
  // Clamped before the key is built, so a request for 600 shares the entry made for 512. A wrap
  // width of 0 makes SDL_ttf break at newlines only.
  px = std::min(px, 512);
  wrap_px = std::max(wrap_px, 0);
  char head[48];
  std::snprintf(head, sizeof head, "%d|%d|%d|%d|", px, bold ? 1 : 0, align, wrap_px);
  key_.assign(head);
  // The text goes last, after a fixed number of fields, so bars or digits inside it cannot be
  // confused with the settings.
  key_ += text;
  auto it = texts_.find(key_);
  if (it != texts_.end()) {
    it->second.last_used = frame_;
    return it->second.art.ok() ? &it->second.art : nullptr;
  }
  TextEntry e;
  e.last_used = frame_;
  if (TTF_Font* f = font(bold)) {
    // The font is shared by all texts of its weight, so size and alignment are set every time
    // rather than relied on from the last call.
    TTF_SetFontSize(f, px);
    TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_CENTER);
    e.art = from_surface(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255},
                                                        static_cast<Uint32>(wrap_px)));
  }
  // Stored even when rendering failed, so the attempt is not repeated until the entry is dropped
  // by begin_frame.
  TextEntry& stored = texts_[key_] = e;
  return stored.art.ok() ? &stored.art : nullptr;
}

const ArtTexture* Art::particle(ParticleSystem::Kind kind) {
  const auto i = static_cast<std::size_t>(kind);
  // Keeps a kind beyond the array from indexing past its end.
  if (i >= std::size(particles_)) return nullptr;
  ArtTexture& a = particles_[i];
  // A slot that is not ok is rasterised again on the next call.
  if (a.ok()) return &a;
  std::vector<std::uint8_t> px;
  if (kind == ParticleSystem::Kind::Sparkles) {
    px = rasterise_sparkle(kParticlePixels);
  } else if (kind == ParticleSystem::Kind::Notes) {
    px = rasterise_note(kParticlePixels);
  } else {
    // White so that the kind's colour and the renderer's tint decide the look.
    Shape s;
    s.kind = ShapeKind::Ellipse;
    if (kind == ParticleSystem::Kind::Bubbles) {
      // A faint fill inside a nearly opaque rim; the remaining kinds keep the default look of
      // Shape.
      s.fill = {1, 1, 1, 0.3f};
      s.outline = {1, 1, 1, 0.95f};
      s.outline_width = 0.12f;
    }
    px = rasterise_shape(s, kParticlePixels, kParticlePixels);
  }
  a = upload(px.data(), kParticlePixels, kParticlePixels);
  return a.ok() ? &a : nullptr;
}

}  // namespace eng::sdl
