#include "platform/sdl/scene_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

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

// One thing to draw this frame, with the pixels of the view it may touch and a hash of
// everything that decides what it looks like there.
struct SceneRenderer::Cmd {
  enum class Kind : std::uint8_t { Fill, Planned, Quad, Copy };
  Kind kind = Kind::Fill;
  const ArtTexture* art = nullptr;
  PreparedSprites::Plan plan;  // Planned: drawn by the prepared copies
  Quad q;                      // Quad: a world picture drawn by SDL
  SDL_FRect dst{};             // Fill, Copy: a UI rectangle or picture drawn by SDL
  SDL_Rect src{};
  bool has_src = false;
  double turn = 0;
  Color tint;
  SDL_Rect box{};
  std::uint64_t look = 0;
};

namespace {

constexpr int kCell = 32;                 // changes are redrawn in cells of this many pixels a side
constexpr std::size_t kMostParts = 48;    // more separate parts than this: the frame is drawn whole
constexpr float kMostChangedShare = 0.6f; // so is one changed over more than this share of the view

std::uint64_t hash_bytes(std::uint64_t h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return h;
}

// The whole pixels a rectangle of the view may touch, with a pixel to spare for SDL's rounding.
SDL_Rect box_of(float x, float y, float w, float h, int pad) {
  const int x0 = static_cast<int>(std::floor(x)) - pad, y0 = static_cast<int>(std::floor(y)) - pad;
  const int x1 = static_cast<int>(std::ceil(x + w)) + pad, y1 = static_cast<int>(std::ceil(y + h)) + pad;
  return {x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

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
  art_->begin_frame(&world.log());
  const Frame frame = frame_of(target_, vp_.x, vp_.y, vp_.w, vp_.h);
  if (prepared_) prepared_->begin_frame(frame);
  record(world);
  // Only the parts that changed are drawn again where the last frame is still in the output:
  // a surface the software renderer drew it into, with every picture drawn by the prepared
  // copies, which draw the same pixels in parts as whole.
  const bool same_frame = drew_ && global_ == last_global_ && target_ == last_target_;
  changed_.clear();
  bool whole = true;
  if (!force && same_frame) {
    const bool changes = find_changes();
    if (changes && changed_.empty()) {
      std::swap(cmds_, last_cmds_);
      return false;  // nothing changed
    }
    whole = !changes || !prepare_ || !frame.ok();
  }
  if (whole) changed_.clear();
  SDL_RenderSetViewport(r_, nullptr);
  SDL_RenderSetClipRect(r_, nullptr);
  if (whole) {
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
  }
  if (vp_.w > 0 && vp_.h > 0) {
    const SDL_Rect v{vp_.x, vp_.y, vp_.w, vp_.h};
    SDL_RenderSetViewport(r_, &v);
    if (whole) {
      replay({0, 0, vp_.w, vp_.h});
    } else {
      for (const SDL_Rect& part : changed_) replay(part);
    }
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderSetViewport(r_, nullptr);
  }
  // The parts in output pixels, for presenting only them.
  for (SDL_Rect& part : changed_) {
    part.x += vp_.x;
    part.y += vp_.y;
  }
  std::swap(cmds_, last_cmds_);
  last_global_ = global_;
  last_target_ = target_;
  drew_ = true;
  return true;
}

bool SceneRenderer::find_changes() {
  // Whatever is drawn both last frame and now, at the same place looking the same, in the same
  // order, leaves its pixels as they are; the places of everything else changed. Commands are
  // told apart by their look, which includes their box.
  std::unordered_map<std::uint64_t, int>& seen = counts_;
  const int cols = (vp_.w + kCell - 1) / kCell, rows = (vp_.h + kCell - 1) / kCell;
  cells_.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), 0);
  bool any = false;
  const auto mark = [&](const SDL_Rect& b) {
    const int c0 = std::max(0, b.x / kCell), r0 = std::max(0, b.y / kCell);
    const int c1 = std::min(cols - 1, (b.x + b.w - 1) / kCell), r1 = std::min(rows - 1, (b.y + b.h - 1) / kCell);
    if (b.w <= 0 || b.h <= 0 || b.x + b.w <= 0 || b.y + b.h <= 0 || c0 > c1 || r0 > r1) return;
    for (int r = r0; r <= r1; ++r)
      std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(r) * cols + c0, c1 - c0 + 1, std::uint8_t{1});
    any = true;
  };
  const auto common = [&](const std::vector<Cmd>& from, const std::vector<Cmd>& in, std::vector<std::uint64_t>& out) {
    seen.clear();
    out.clear();
    for (const Cmd& c : from) ++seen[c.look];
    for (const Cmd& c : in) {
      auto it = seen.find(c.look);
      if (it != seen.end() && it->second > 0) {
        --it->second;
        out.push_back(c.look);
      } else {
        mark(c.box);
      }
    }
  };
  common(last_cmds_, cmds_, common_);
  common(cmds_, last_cmds_, last_common_);
  // What stayed but was drawn in another order (one picture moved in front of another).
  if (common_ != last_common_) return false;
  if (!any) return true;

  // The changed cells as rectangles: runs along each row, grown down while the next row has the same run.
  std::vector<SDL_Rect>& open = open_;
  std::vector<SDL_Rect>& next = next_;
  open.clear();
  long area = 0;
  for (int r = 0; r < rows; ++r) {
    next.clear();
    for (int c = 0; c < cols;) {
      if (!cells_[static_cast<std::size_t>(r) * cols + c]) {
        ++c;
        continue;
      }
      const int c0 = c;
      while (c < cols && cells_[static_cast<std::size_t>(r) * cols + c]) ++c;
      const SDL_Rect run{c0 * kCell, r * kCell, std::min(c * kCell, vp_.w) - c0 * kCell, std::min(kCell, vp_.h - r * kCell)};
      auto above = std::find_if(open.begin(), open.end(), [&](const SDL_Rect& o) { return o.x == run.x && o.w == run.w; });
      if (above != open.end()) {
        SDL_Rect grown = *above;
        grown.h += run.h;
        open.erase(above);
        next.push_back(grown);
      } else {
        next.push_back(run);
      }
      area += static_cast<long>(run.w) * run.h;
    }
    for (const SDL_Rect& o : open) changed_.push_back(o);
    open.swap(next);
  }
  for (const SDL_Rect& o : open) changed_.push_back(o);
  if (changed_.size() > kMostParts || static_cast<float>(area) > kMostChangedShare * static_cast<float>(vp_.w) * static_cast<float>(vp_.h))
    return false;
  // SDL's own scaled drawing does not come out the same in parts: where it overlaps a change,
  // the frame is drawn whole.
  for (const Cmd& c : cmds_) {
    if (c.kind != Cmd::Kind::Quad && c.kind != Cmd::Kind::Copy) continue;
    for (const SDL_Rect& part : changed_)
      if (overlap(c.box, part)) return false;
  }
  return true;
}

void SceneRenderer::replay(const SDL_Rect& part) {
  SDL_RenderSetClipRect(r_, &part);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, bg_[0], bg_[1], bg_[2], 255);
  SDL_RenderFillRect(r_, nullptr);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  if (prepared_) prepared_->clip(part.x, part.y, part.w, part.h);
  for (const Cmd& c : cmds_)
    if (overlap(c.box, part)) exec(c);
}

void SceneRenderer::record(World& world) {
  cmds_.clear();
  drawn_ = 0;
  std::uint64_t g = 0xCBF29CE484222325ull;
  g = hash_bytes(g, &vp_, sizeof vp_);
  Camera* cam = world.main_camera();
  bg_[0] = cam ? byte(cam->background[0]) : kNoCameraGrey;
  bg_[1] = cam ? byte(cam->background[1]) : kNoCameraGrey;
  bg_[2] = cam ? byte(cam->background[2]) : kNoCameraGrey;
  global_ = hash_bytes(g, bg_, sizeof bg_);
  if (cam) {
    view_.centre = cam->object().position();
    view_.kx = static_cast<float>(vp_.w) / std::max(2 * cam->half_width(), 1e-6f);
    view_.ky = static_cast<float>(vp_.h) / std::max(2 * cam->half_height(), 1e-6f);
    record_world(world);
  }
  record_ui(world);
}

void SceneRenderer::fill(const SDL_FRect& r, Color c) {
  Cmd& cmd = cmds_.emplace_back();
  cmd.kind = Cmd::Kind::Fill;
  cmd.dst = r;
  cmd.tint = c;
  const Uint8 rgba[4] = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  cmd.look = hash_bytes(hash_bytes(0x51ull, &r, sizeof r), rgba, sizeof rgba);
  cmd.box = box_of(r.x, r.y, r.w, r.h, 1);
}

void SceneRenderer::record_world(World& world) {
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
        quad(&p, *art, pm, p.size, p.size, c, false);
      }
      continue;
    }
    if (!pic) continue;
    const ArtTexture* art = art_->picture(pic);
    if (!art) continue;
    float w = 0, h = 0;
    picture_size(*pic, *art, w, h);
    quad(&r, *art, m, w, h, r.color, r.flip_x);
  }
}

void SceneRenderer::quad(const void* who, const ArtTexture& art, const Mat4& m, float w, float h, Color tint,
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

  ++drawn_;
  Cmd& cmd = cmds_.emplace_back();
  cmd.art = &art;
  const Quad q{cx, cy, exx, exy, eyx, eyy};
  if (planned(cmd, who, art, q, tint)) return;
  cmd.kind = Cmd::Kind::Quad;
  cmd.q = q;
  cmd.tint = tint;
  cmd.box = box_of(cx - hx, cy - hy, 2 * hx, 2 * hy, 2);
  cmd.look = hash_bytes(hash_bytes(hash_bytes(0x0Aull, &q, sizeof q), &art.id, sizeof art.id), &tint, sizeof tint);
}

bool SceneRenderer::planned(Cmd& cmd, const void* who, const ArtTexture& art, const Quad& q, Color tint) {
  if (!prepare_ || !prepared_->plan(who, art, q, tint, cmd.plan)) return false;
  cmd.kind = Cmd::Kind::Planned;
  cmd.box = {cmd.plan.x(), cmd.plan.y(), cmd.plan.bw, cmd.plan.bh};
  cmd.look = cmd.plan.look();
  return true;
}

void SceneRenderer::exec(const Cmd& c) {
  switch (c.kind) {
    case Cmd::Kind::Fill:
      SDL_SetRenderDrawColor(r_, byte(c.tint.r), byte(c.tint.g), byte(c.tint.b), byte(c.tint.a));
      SDL_RenderFillRectF(r_, &c.dst);
      return;
    case Cmd::Kind::Planned:
      prepared_->draw(*c.art, c.plan);
      return;
    case Cmd::Kind::Copy: {
      SDL_Texture* tex = art_->sdl_texture(*c.art);
      if (!tex) return;
      set_mod(tex, c.tint);
      if (std::fabs(c.turn) < 0.01)
        SDL_RenderCopyF(r_, tex, c.has_src ? &c.src : nullptr, &c.dst);
      else
        SDL_RenderCopyExF(r_, tex, c.has_src ? &c.src : nullptr, &c.dst, c.turn, nullptr, SDL_FLIP_NONE);
      return;
    }
    case Cmd::Kind::Quad:
      break;
  }
  SDL_Texture* tex = art_->sdl_texture(*c.art);
  if (!tex) return;
  const Color tint = c.tint;
  const float cx = c.q.cx, cy = c.q.cy, exx = c.q.exx, exy = c.q.exy, eyx = c.q.eyx, eyy = c.q.eyy;
  const float W = std::sqrt(exx * exx + exy * exy);
  const float H = std::sqrt(eyx * eyx + eyy * eyy);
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

void SceneRenderer::record_ui(World& world) {
  canvases_.clear();
  for (const auto& root : world.roots()) root->get_in_children(canvases_);
  std::erase_if(canvases_, [](const Canvas* c) { return !c->enabled(); });
  std::stable_sort(canvases_.begin(), canvases_.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sort_order < b->sort_order; });
  for (Canvas* c : canvases_) {
    // A canvas drawn by a camera shows only while that camera does.
    if (Camera* cam = c->render_camera.get(); cam && !cam->is_active_and_enabled()) continue;
    record_canvas(world, c->object());
  }
}

void SceneRenderer::record_canvas(World& world, Object& node) {
  record_ui_element(world, node);
  for (const auto& ch : node.children()) {
    if (!ch->active_in_hierarchy() || ch->destroyed()) continue;
    if (ch->get<Canvas>()) continue;  // a nested canvas draws in its own turn
    record_canvas(world, *ch);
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

void SceneRenderer::record_ui_element(World& world, Object& obj) {
  const Image* img = obj.get<Image>();
  const RawImage* raw = obj.get<RawImage>();
  const Text* text = obj.get<Text>();
  if (!img && !raw && !text) return;
  ScreenRect sr{};
  if (!ui_screen_rect(world, obj, sr)) return;
  const float vh = static_cast<float>(vp_.h);
  SDL_FRect dst{sr.x, vh - sr.y - sr.h, sr.w, sr.h};
  const double turn = ui_turn(obj);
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
      ui_copy(img, *art, share < 1 ? &src : nullptr, d, turn, img->color);
      ++drawn_;
    } else if (share > 0 && !img->sprite) {
      d.w *= share;
      fill(d, img->color);
      ++drawn_;
    }
  }
  if (raw && raw->enabled() && raw->color.a > 0) {
    if (const ArtTexture* art = art_->texture(raw->texture)) {
      ui_copy(raw, *art, nullptr, dst, turn, raw->color);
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
      ui_copy(text, *art, nullptr, d, turn, text->color);
      ++drawn_;
    }
  }
}

// Whole pictures go through prepared copies where there are any; `who` tells them apart.
void SceneRenderer::ui_copy(const void* who, const ArtTexture& art, const SDL_Rect* src, const SDL_FRect& d, double turn,
                            Color tint) {
  Cmd& cmd = cmds_.emplace_back();
  cmd.art = &art;
  if (prepare_ && !src) {
    const float rad = static_cast<float>(turn) * kDegToRad, c = std::cos(rad), s = std::sin(rad);
    const Quad q{d.x + d.w * 0.5f, d.y + d.h * 0.5f, d.w * c, d.w * s, d.h * s, -d.h * c};
    if (planned(cmd, who, art, q, tint)) return;
  }
  cmd.kind = Cmd::Kind::Copy;
  cmd.dst = d;
  cmd.has_src = src != nullptr;
  if (src) cmd.src = *src;
  cmd.turn = turn;
  cmd.tint = tint;
  const float shown[7] = {d.x, d.y, d.w, d.h, static_cast<float>(turn), static_cast<float>(art.id),
                          src ? static_cast<float>(src->w) : -1.0f};
  cmd.look = hash_bytes(hash_bytes(0xC0ull, shown, sizeof shown), &tint, sizeof tint);
  // A turned picture reaches out to its diagonal.
  const float reach = std::fabs(turn) < 0.01 ? 0 : 0.5f * (std::hypot(d.w, d.h) - std::min(d.w, d.h));
  cmd.box = box_of(d.x - reach, d.y - reach, d.w + 2 * reach, d.h + 2 * reach, 2);
}

}  // namespace eng::sdl
