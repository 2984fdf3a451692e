#include "platform/sdl/scene_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/input/camera.h"
#include "platform/log/log.h"
#include "platform/render/renderers.h"
#include "platform/render/sorting.h"
#include "platform/render/ui.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/sdl/art.h"
#include "platform/sdl/prepared.h"

namespace eng::sdl {

namespace {

constexpr float kEps = 1e-3f;
constexpr Uint8 kNoCameraGrey = 40;

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void set_mod(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, byte(c.r), byte(c.g), byte(c.b));
  SDL_SetTextureAlphaMod(t, byte(c.a));
}

// What each kind of particle looks like before the renderer's own tint.
Color particle_colour(ParticleSystem::Kind k) {
  switch (k) {
    case ParticleSystem::Kind::Bubbles: return {0.85f, 0.95f, 1.0f, 0.9f};
    case ParticleSystem::Kind::Sparkles: return {1.0f, 0.95f, 0.55f, 1.0f};
    case ParticleSystem::Kind::Sand: return {0.88f, 0.76f, 0.52f, 1.0f};
    case ParticleSystem::Kind::Spray: return {0.92f, 0.97f, 1.0f, 0.85f};
    case ParticleSystem::Kind::Water: return {0.35f, 0.62f, 0.95f, 0.9f};
    case ParticleSystem::Kind::Notes: return {1.0f, 0.55f, 0.85f, 1.0f};
  }
  return {1, 1, 1, 1};
}

// A picture's rectangle in local units, shrunk to the content's aspect where it has one.
void picture_size(const Picture& p, const ArtTexture& a, float& w, float& h) {
  w = p.width * a.fit_w;
  h = p.height * a.fit_h;
}

}  // namespace

namespace {
bool is_software(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  return r && SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : r_(renderer) {
  const bool software = is_software(renderer);
  art_ = std::make_unique<Art>(renderer, software);
  if (software) prepared_ = std::make_unique<PreparedSprites>(renderer);
  prepare_ = software;
}

SceneRenderer::~SceneRenderer() = default;

std::size_t SceneRenderer::prepared_count() const { return prepared_ ? prepared_->count() : 0; }
void SceneRenderer::trim() {
  if (art_) art_->release_unread_pixels();
  if (prepared_) prepared_->drop_unused_sources();
}
void SceneRenderer::set_prepared_cap(std::size_t bytes) {
  if (prepared_) prepared_->set_cap(bytes);
}
std::size_t SceneRenderer::prepared_bytes() const { return prepared_ ? prepared_->bytes() : 0; }

bool SceneRenderer::draw(World& world, int out_w, int out_h, bool force) {
  vp_ = letterbox(out_w, out_h);
  world.set_screen_size(vp_.w, vp_.h);
  if (!force && drew_) {
    // A pass that only notes what would be drawn: the same as last time, and nothing is.
    dry_ = true;
    scene(world);
    dry_ = false;
    if (sig_ == last_sig_) return false;
  }
  art_->begin_frame(&world.log());
  if (prepared_) prepared_->begin_frame(frame_of(target_, vp_.x, vp_.y, vp_.w, vp_.h));
  drawn_ = 0;
  SDL_RenderSetViewport(r_, nullptr);
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  if (vp_.w > 0 && vp_.h > 0) {
    const SDL_Rect v{vp_.x, vp_.y, vp_.w, vp_.h};
    SDL_RenderSetViewport(r_, &v);
    const SDL_Rect clip{0, 0, vp_.w, vp_.h};
    SDL_RenderSetClipRect(r_, &clip);
    scene(world);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderSetViewport(r_, nullptr);
  }
  last_sig_ = sig_;
  drew_ = true;
  return true;
}

void SceneRenderer::note(const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) sig_ = (sig_ ^ p[i]) * 0x100000001B3ull;
}

void SceneRenderer::scene(World& world) {
  sig_ = 0xCBF29CE484222325ull;
  note(&vp_, sizeof vp_);
  Camera* cam = world.main_camera();
  const Uint8 grey[3] = {kNoCameraGrey, kNoCameraGrey, kNoCameraGrey};
  const Uint8 bg[3] = {cam ? byte(cam->background[0]) : grey[0], cam ? byte(cam->background[1]) : grey[1],
                       cam ? byte(cam->background[2]) : grey[2]};
  note(bg, sizeof bg);
  if (!dry_) {
    SDL_SetRenderDrawColor(r_, bg[0], bg[1], bg[2], 255);
    SDL_RenderFillRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  }
  if (cam) {
    view_.centre = cam->object().position();
    view_.kx = static_cast<float>(vp_.w) / std::max(2 * cam->half_width(), 1e-6f);
    view_.ky = static_cast<float>(vp_.h) / std::max(2 * cam->half_height(), 1e-6f);
    draw_world(world);
  }
  draw_ui(world);
}

void SceneRenderer::fill(const SDL_FRect& r, Color c) {
  const Uint8 rgba[4] = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  note(&r, sizeof r);
  note(rgba, sizeof rgba);
  if (dry_) return;
  SDL_SetRenderDrawColor(r_, rgba[0], rgba[1], rgba[2], rgba[3]);
  SDL_RenderFillRectF(r_, &r);
}

void SceneRenderer::draw_world(World& world) {
  found_.clear();
  for (const auto& root : world.roots()) root->get_in_children(found_);
  items_.clear();
  std::uint32_t seq = 0;
  for (Renderer* r : found_) {
    if (!r->enabled()) continue;
    const Object& o = r->object();
    items_.push_back({r, world.sorting_layers().rank(r->sorting_layer), r->sorting_order, o.position().z, o.serial(), seq++});
  }
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    if (a.rank != b.rank) return a.rank < b.rank;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // further away first
    if (a.serial != b.serial) return a.serial < b.serial;
    return a.seq < b.seq;
  });

  for (const Item& it : items_) {
    const Renderer& r = *it.r;
    const Mat4 m = r.object().world_matrix();
    PictureRef pic;
    if (const auto* s = dynamic_cast<const SpriteRenderer*>(&r)) {
      pic = s->sprite;
    } else if (const auto* mesh = dynamic_cast<const SpriteMesh*>(&r)) {
      pic = mesh->mesh;
    } else if (const auto* ps = dynamic_cast<const ParticleSystem*>(&r)) {
      const ArtTexture* art = art_->particle(ps->kind);
      if (!art) continue;
      const Color base = mul(particle_colour(ps->kind), r.color);
      for (const ParticleSystem::Particle& p : ps->particles()) {
        Color c = base;
        c.a *= p.alpha;  // each particle's own fade in, fade out and twinkle
        if (c.a <= 0) continue;
        Mat4 pm = m;
        pm.t = m.point({p.x, p.y, 0});
        draw_quad(&p, *art, pm, p.size, p.size, c, false);
      }
      continue;
    }
    if (!pic) continue;
    const ArtTexture* art = art_->picture(pic);
    if (!art) continue;
    float w = 0, h = 0;
    picture_size(*pic, *art, w, h);
    draw_quad(&r, *art, m, w, h, r.color, r.flip_x);
  }
}

void SceneRenderer::draw_quad(const void* who, const ArtTexture& art, const Mat4& m, float w, float h, Color tint,
                              bool flip_x) {
  if (tint.a <= 0) return;
  const Vec3 c = m.t;
  Vec3 ax = m.vector({w, 0, 0});
  const Vec3 ay = m.vector({0, h, 0});
  if (flip_x) ax = -ax;
  const float vw = static_cast<float>(vp_.w), vh = static_cast<float>(vp_.h);
  // Viewport pixels, y down. ex: the picture's full width; ey: its full height, pointing up.
  const float cx = (c.x - view_.centre.x) * view_.kx + vw * 0.5f;
  const float cy = vh * 0.5f - (c.y - view_.centre.y) * view_.ky;
  const float exx = ax.x * view_.kx, exy = -ax.y * view_.ky;
  const float eyx = ay.x * view_.kx, eyy = -ay.y * view_.ky;
  const float hx = (std::fabs(exx) + std::fabs(eyx)) * 0.5f;
  const float hy = (std::fabs(exy) + std::fabs(eyy)) * 0.5f;
  if (cx + hx < 0 || cx - hx > vw || cy + hy < 0 || cy - hy > vh) return;
  const float W = std::sqrt(exx * exx + exy * exy);
  const float H = std::sqrt(eyx * eyx + eyy * eyy);
  if (W < kEps || H < kEps) return;  // seen edge-on

  const float shown[7] = {cx, cy, exx, exy, eyx, eyy, static_cast<float>(art.id)};
  note(shown, sizeof shown);
  note(&tint, sizeof tint);
  if (dry_) return;
  ++drawn_;
  if (prepare_ && prepared_->draw(who, art, {cx, cy, exx, exy, eyx, eyy}, tint)) return;
  SDL_Texture* tex = art_->sdl_texture(art);
  if (!tex) return;
  if (std::fabs(exy) < kEps && std::fabs(eyx) < kEps) {
    set_mod(tex, tint);
    const SDL_FRect dst{cx - W * 0.5f, cy - H * 0.5f, W, H};
    const int flip = (exx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (eyy > 0 ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0) {
      SDL_RenderCopyF(r_, tex, nullptr, &dst);
    } else {
      SDL_RenderCopyExF(r_, tex, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    return;
  }
  if (std::fabs(exx * eyx + exy * eyy) < kEps * W * H) {
    // Rotation, scale and maybe a mirror: the texture's down direction is -ey.
    const float dx = -eyx / H, dy = -eyy / H;
    const float theta = std::atan2(-dx, dy);
    const bool mirrored = std::cos(theta) * exx + std::sin(theta) * exy < 0;
    set_mod(tex, tint);
    const SDL_FRect dst{cx - W * 0.5f, cy - H * 0.5f, W, H};
    SDL_RenderCopyExF(r_, tex, nullptr, &dst, static_cast<double>(theta * kRadToDeg), nullptr,
                      mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return;
  }
  // Skewed (a y turn combined with a z turn, say): two textured triangles.
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  const SDL_Color col{byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    const float u = static_cast<float>(i & 1), t = static_cast<float>(i >> 1);
    const float a = u - 0.5f, b = 0.5f - t;  // local offsets; texture row 0 is the top
    v[i].position = {cx + exx * a + eyx * b, cy + exy * a + eyy * b};
    v[i].color = col;
    v[i].tex_coord = {u, t};
  }
  static const int kIdx[6] = {0, 1, 2, 2, 1, 3};
  SDL_RenderGeometry(r_, tex, v, 4, kIdx, 6);
}

void SceneRenderer::draw_ui(World& world) {
  canvases_.clear();
  for (const auto& root : world.roots()) root->get_in_children(canvases_);
  std::erase_if(canvases_, [](const Canvas* c) { return !c->enabled(); });
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
  for (Canvas* c : canvases_) {
    // A canvas drawn by a camera shows only while that camera does.
    if (Camera* cam = c->render_camera.get(); cam && !cam->is_active_and_enabled()) continue;
    draw_canvas(world, c->object());
  }
}

void SceneRenderer::draw_canvas(World& world, Object& node) {
  draw_ui_element(world, node);
  for (const auto& ch : node.children()) {
    if (!ch->active_in_hierarchy() || ch->destroyed()) continue;
    if (ch->get<Canvas>()) continue;  // a nested canvas draws in its own turn
    draw_canvas(world, *ch);
  }
}

namespace {

// The z turn of a UI element and its parents below the canvas, in SDL's clockwise degrees.
// Each element turns about its own centre, which is what small rocking and tilting needs.
double ui_turn(const Object& obj) {
  float deg = 0;
  for (const Object* o = &obj; o && !o->get<Canvas>(); o = o->parent()) deg += o->local_euler().z;
  deg = std::remainder(deg, 360.0f);
  return -static_cast<double>(deg);
}

}  // namespace

void SceneRenderer::draw_ui_element(World& world, Object& obj) {
  const Image* img = obj.get<Image>();
  const RawImage* raw = obj.get<RawImage>();
  const Text* text = obj.get<Text>();
  if (!img && !raw && !text) return;
  ScreenRect sr{};
  if (!ui_screen_rect(world, obj, sr)) return;
  const float vh = static_cast<float>(vp_.h);
  SDL_FRect dst{sr.x, vh - sr.y - sr.h, sr.w, sr.h};
  const double turn = ui_turn(obj);
  // Whole pictures go through prepared copies where there are any; `who` tells them apart.
  auto copy = [&](const void* who, const ArtTexture& art, const SDL_Rect* src, const SDL_FRect* d, Color tint) {
    const float shown[7] = {d->x, d->y, d->w, d->h, static_cast<float>(turn), static_cast<float>(art.id),
                            src ? static_cast<float>(src->w) : -1.0f};
    note(shown, sizeof shown);
    note(&tint, sizeof tint);
    if (dry_) return;
    if (prepare_ && !src) {
      const float rad = static_cast<float>(turn) * kDegToRad, c = std::cos(rad), s = std::sin(rad);
      const Quad q{d->x + d->w * 0.5f, d->y + d->h * 0.5f, d->w * c, d->w * s, d->h * s, -d->h * c};
      if (prepared_->draw(who, art, q, tint)) return;
    }
    SDL_Texture* tex = art_->sdl_texture(art);
    if (!tex) return;
    set_mod(tex, tint);
    if (std::fabs(turn) < 0.01)
      SDL_RenderCopyF(r_, tex, src, d);
    else
      SDL_RenderCopyExF(r_, tex, src, d, turn, nullptr, SDL_FLIP_NONE);
  };

  if (img && img->enabled() && img->color.a > 0) {
    SDL_FRect d = dst;
    float share = 1;
    if (img->fill == Image::Fill::Horizontal) share = std::clamp(img->fill_amount, 0.0f, 1.0f);
    const ArtTexture* art = img->sprite ? art_->picture(img->sprite) : nullptr;
    if (share > 0 && art) {
      if (img->sprite->kind == Picture::Kind::Emoji) {
        // Emoji keep their aspect inside the rectangle.
        const float k = std::min(d.w / static_cast<float>(art->w), d.h / static_cast<float>(art->h));
        const float w = static_cast<float>(art->w) * k, h = static_cast<float>(art->h) * k;
        d = {d.x + (d.w - w) * 0.5f, d.y + (d.h - h) * 0.5f, w, h};
      }
      const SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(static_cast<float>(art->w) * share))), art->h};
      d.w *= share;
      copy(img, *art, share < 1 ? &src : nullptr, &d, img->color);
      ++drawn_;
    } else if (share > 0 && !img->sprite) {
      d.w *= share;
      fill(d, img->color);
      ++drawn_;
    }
  }
  if (raw && raw->enabled() && raw->color.a > 0) {
    if (const ArtTexture* art = art_->texture(raw->texture)) {
      copy(raw, *art, nullptr, &dst, raw->color);
    } else {
      fill(dst, raw->color);
    }
    ++drawn_;
  }
  if (text && text->enabled() && !text->text.empty() && text->color.a > 0) {
    // The text is laid out at the element's own size and then scaled with it, so a pulsing or
    // breathing element scales its text too (and the texture is not remade every frame).
    const UiRect* rect = obj.get<UiRect>();
    const float unscaled_h = rect ? rect->height * vh / kUiHeight : dst.h;
    const float k = unscaled_h > 0 ? dst.h / unscaled_h : 1.0f;
    const int px = static_cast<int>(std::lround(text->font_size * vh / kUiHeight));
    const int align = text->align == Text::Align::Left ? 0 : text->align == Text::Align::Right ? 2 : 1;
    const int wrap = std::max(0, static_cast<int>(std::lround(k > 0 ? dst.w / k : dst.w)));
    if (const ArtTexture* art = art_->text(text->text, px, text->bold, align, wrap)) {
      const float w = static_cast<float>(art->w) * k, h = static_cast<float>(art->h) * k;
      float x = dst.x + (dst.w - w) * 0.5f;
      if (align == 0) x = dst.x;
      if (align == 2) x = dst.x + dst.w - w;
      const SDL_FRect d{std::round(x), std::round(dst.y + (dst.h - h) * 0.5f), w, h};
      copy(text, *art, nullptr, &d, text->color);
      ++drawn_;
    }
  }
}

}  // namespace eng::sdl
