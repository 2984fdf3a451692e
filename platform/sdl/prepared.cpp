#include "platform/sdl/prepared.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/art.h"

namespace eng::sdl {

namespace {
constexpr long kKeepFrames = 240;                 // unused this long: freed
constexpr long kWholePixels = 1024 * 1024;        // bigger boxes are prepared in tiles
constexpr int kTile = 256;                        // tile side, pixels
constexpr long kFrameBudgetPixels = 96 * 1024;    // new preparations per frame (a few ms)
constexpr float kQuantum = 4;                     // map precision: a quarter pixel
constexpr float kSizeStep = 3;                    // moving pictures: sizes in steps of 3 pixels,
constexpr float kTurnPixels = 1.5f;               // turns in steps of about 1.5 pixels at the corners
constexpr std::uint32_t kTintStep = 4;            // and tints in steps of 4 of 255

std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

std::uint32_t tint_bits(Color c, std::uint32_t step) {
  const auto b = [step](float v) {
    const auto x = static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    return std::min<std::uint32_t>((x + step / 2) / step * step, 255);
  };
  return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

Color tint_colour(std::uint32_t t) {
  return {static_cast<float>(t >> 24) / 255, static_cast<float>((t >> 16) & 255) / 255,
          static_cast<float>((t >> 8) & 255) / 255, static_cast<float>(t & 255) / 255};
}

// A moving picture's map snapped to a grid: its turn in steps that move the corners by about a
// pixel and a half (halvings of a radian, so that a pulsing size keeps the same steps), its
// longer side in steps of kSizeStep pixels and the other through the aspect, so that a picture
// scaled evenly takes one step at a time. False for a skewed map, which has no such grid.
bool snap(Quad& q) {
  const float w = std::hypot(q.exx, q.exy), h = std::hypot(q.eyx, q.eyy);
  if (w < 1 || h < 1 || std::fabs(q.exx * q.eyx + q.exy * q.eyy) > 1e-3f * w * h) return false;
  const bool mirrored = q.exx * q.eyy - q.exy * q.eyx > 0;
  const float radius = 0.5f * std::hypot(w, h) / kTurnPixels;
  const float step = std::exp2(-std::ceil(std::log2(std::max(radius, 1.0f))));
  const float turn = std::round(std::atan2(q.exy, q.exx) / step) * step;
  const float aspect = std::round(std::min(w, h) / std::max(w, h) * 1024) / 1024;
  const float longer = std::max(kSizeStep, std::round(std::max(w, h) / kSizeStep) * kSizeStep);
  const float sw = w >= h ? longer : longer * aspect;
  const float sh = (w >= h ? longer * aspect : longer) * (mirrored ? -1.0f : 1.0f);
  const float c = std::cos(turn), s = std::sin(turn);
  q.exx = sw * c;
  q.exy = sw * s;
  q.eyx = sh * s;
  q.eyy = -sh * c;
  return true;
}

std::int32_t quarter(float v) { return static_cast<std::int32_t>(std::lround(v * kQuantum)); }

void box_size(const Quad& q, int& bw, int& bh) {
  bw = static_cast<int>(std::ceil(std::fabs(q.exx) + std::fabs(q.eyx))) + 2;
  bh = static_cast<int>(std::ceil(std::fabs(q.exy) + std::fabs(q.eyy))) + 2;
}

// Adds the alpha-weighted texel at (x, y), clamped to the edge, to acc.
inline void texel(const std::uint8_t* src, int sw, int sh, int x, int y, float w, float acc[4]) {
  x = std::clamp(x, 0, sw - 1);
  y = std::clamp(y, 0, sh - 1);
  const std::uint8_t* p = src + (static_cast<std::size_t>(y) * static_cast<std::size_t>(sw) + static_cast<std::size_t>(x)) * 4;
  const float a = static_cast<float>(p[3]) * w;
  acc[0] += static_cast<float>(p[0]) * a;
  acc[1] += static_cast<float>(p[1]) * a;
  acc[2] += static_cast<float>(p[2]) * a;
  acc[3] += a;
}

// floor() for the texel range, without a call into the maths library.
inline int floor_int(float v) { return static_cast<int>(v + 65536.0f) - 65536; }

// One bilinear sample at texel coordinates (u, v).
[[gnu::always_inline]] inline void sample(const std::uint8_t* src, int sw, int sh, float u, float v, float acc[4]) {
  const int ix = floor_int(u), iy = floor_int(v);
  const float tx = u - static_cast<float>(ix), ty = v - static_cast<float>(iy);
  if (ix >= 0 && iy >= 0 && ix + 1 < sw && iy + 1 < sh) {
    const std::size_t stride = static_cast<std::size_t>(sw) * 4;
    const std::uint8_t* p = src + static_cast<std::size_t>(iy) * stride + static_cast<std::size_t>(ix) * 4;
    const std::uint8_t* q = p + stride;
    const float a00 = static_cast<float>(p[3]) * (1 - tx) * (1 - ty), a01 = static_cast<float>(p[7]) * tx * (1 - ty);
    const float a10 = static_cast<float>(q[3]) * (1 - tx) * ty, a11 = static_cast<float>(q[7]) * tx * ty;
    for (int c = 0; c < 3; ++c)
      acc[c] += static_cast<float>(p[c]) * a00 + static_cast<float>(p[c + 4]) * a01 + static_cast<float>(q[c]) * a10 +
                static_cast<float>(q[c + 4]) * a11;
    acc[3] += a00 + a01 + a10 + a11;
    return;
  }
  texel(src, sw, sh, ix, iy, (1 - tx) * (1 - ty), acc);
  texel(src, sw, sh, ix + 1, iy, tx * (1 - ty), acc);
  texel(src, sw, sh, ix, iy + 1, (1 - tx) * ty, acc);
  texel(src, sw, sh, ix + 1, iy + 1, tx * ty, acc);
}

}  // namespace

void transform_to_bgra(const std::uint8_t* src, int sw, int sh, const Quad& q, Color tint, int bw, int bh,
                       const Window& win, std::vector<std::uint8_t>& out) {
  out.assign(static_cast<std::size_t>(win.w) * static_cast<std::size_t>(win.h) * 4, 0);
  const float det = q.exx * q.eyy - q.eyx * q.exy;
  if (std::fabs(det) < 1e-6f || sw <= 0 || sh <= 0) return;
  // (a, b) in [-1/2, 1/2]: across the width, and up the height, of the source.
  const float da_dx = q.eyy / det, db_dx = -q.exy / det;
  const float da_dy = -q.eyx / det, db_dy = q.exx / det;
  const float fw = static_cast<float>(sw), fh = static_cast<float>(sh);
  // Source texels per screen pixel; shrinking by more than 1.5 is averaged over n x n samples.
  const float step = std::max({std::fabs(da_dx) * fw, std::fabs(da_dy) * fw, std::fabs(db_dx) * fh,
                               std::fabs(db_dy) * fh});
  const int n = std::clamp(static_cast<int>(std::ceil(step / 1.5f)), 1, 4);
  const float inv_n = 1.0f / static_cast<float>(n);
  // Pixels per unit of a and of b, for the coverage of pixels on the quad's edges.
  const float pa = 1.0f / std::max(std::sqrt(da_dx * da_dx + da_dy * da_dy), 1e-9f);
  const float pb = 1.0f / std::max(std::sqrt(db_dx * db_dx + db_dy * db_dy), 1e-9f);
  const float tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a * inv_n * inv_n;

  const float hx = static_cast<float>(bw) * 0.5f, hy = static_cast<float>(bh) * 0.5f;
  std::uint8_t* o = out.data();
  for (int y = 0; y < win.h; ++y) {
    const float qy = static_cast<float>(win.y0 + y) + 0.5f - hy;
    const float qx = static_cast<float>(win.x0) + 0.5f - hx;
    float a0 = da_dx * qx + da_dy * qy, b0 = db_dx * qx + db_dy * qy;
    for (int x = 0; x < win.w; ++x, o += 4, a0 += da_dx, b0 += db_dx) {
      const float cover = std::clamp((0.5f - std::fabs(a0)) * pa + 0.5f, 0.0f, 1.0f) *
                          std::clamp((0.5f - std::fabs(b0)) * pb + 0.5f, 0.0f, 1.0f);
      if (cover <= 0) continue;
      float acc[4] = {0, 0, 0, 0};
      if (n == 1) {
        sample(src, sw, sh, (a0 + 0.5f) * fw - 0.5f, (0.5f - b0) * fh - 0.5f, acc);
      } else {
        for (int sy = 0; sy < n; ++sy)
          for (int sx = 0; sx < n; ++sx) {
            const float ox = (static_cast<float>(sx) + 0.5f) * inv_n - 0.5f;
            const float oy = (static_cast<float>(sy) + 0.5f) * inv_n - 0.5f;
            const float a = a0 + da_dx * ox + da_dy * oy, b = b0 + db_dx * ox + db_dy * oy;
            sample(src, sw, sh, (a + 0.5f) * fw - 0.5f, (0.5f - b) * fh - 0.5f, acc);
          }
      }
      if (acc[3] <= 0) continue;
      const float k = 1.0f / acc[3];
      o[0] = to_byte(acc[2] * k * tb);
      o[1] = to_byte(acc[1] * k * tg);
      o[2] = to_byte(acc[0] * k * tr);
      o[3] = to_byte(acc[3] * cover * ta);
    }
  }
}

std::size_t PreparedSprites::KeyHash::operator()(const Key& k) const {
  std::uint64_t h = k.art * 0x9E3779B97F4A7C15ull;
  for (std::int32_t v : k.m) h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
  h = (h ^ k.tint) * 0x100000001B3ull;
  h = (h ^ static_cast<std::uint32_t>(k.tile)) * 0x100000001B3ull;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

PreparedSprites::~PreparedSprites() {
  for (auto& [k, e] : cache_)
    if (e.tex) SDL_DestroyTexture(e.tex);
  for (auto& [who, l] : live_)
    if (l.entry.tex) SDL_DestroyTexture(l.entry.tex);
}

void PreparedSprites::drop_idle_live() {
  for (auto it = live_.begin(); it != live_.end();) {
    if (it->second.entry.last_used >= frame_ - 1) {
      ++it;
      continue;
    }
    if (it->second.entry.tex) SDL_DestroyTexture(it->second.entry.tex);
    it = live_.erase(it);
  }
}

void PreparedSprites::begin_frame(int view_w, int view_h) {
  ++frame_;
  view_w_ = view_w;
  view_h_ = view_h;
  const std::size_t screens = static_cast<std::size_t>(std::max(0, view_w)) * static_cast<std::size_t>(std::max(0, view_h)) * 4 * kBudgetScreens;
  budget_bytes_ = std::min(cap_bytes_, std::max(std::min(kMinBudget, cap_bytes_), screens));
  if (frame_ % 256 == 0) std::erase_if(seen_, [&](const auto& kv) { return kv.second.frame < frame_ - 2; });
  budget_ = kFrameBudgetPixels;
  evict();
  drop_idle_live();
}

PreparedSprites::Cache::iterator PreparedSprites::drop(Cache::iterator it) {
  if (it->second.tex) SDL_DestroyTexture(it->second.tex);
  bytes_ -= static_cast<std::size_t>(it->second.w) * static_cast<std::size_t>(it->second.h) * 4;
  return cache_.erase(it);
}

void PreparedSprites::evict() {
  for (auto it = cache_.begin(); it != cache_.end();) it = frame_ - it->second.last_used > kKeepFrames ? drop(it) : ++it;
  evict_over_budget();
}

void PreparedSprites::evict_over_budget() {
  if (bytes_ <= budget_bytes_) return;
  // Over the budget: the least recently used go first, but never what the last frame drew.
  std::vector<std::pair<long, Key>> order;
  order.reserve(cache_.size());
  for (const auto& [k, e] : cache_)
    if (e.last_used < frame_ - 1) order.emplace_back(e.last_used, k);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [used, k] : order) {
    if (bytes_ <= budget_bytes_) break;
    drop(cache_.find(k));
  }
}

PreparedSprites::Entry* PreparedSprites::find(const Key& key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return nullptr;
  it->second.last_used = frame_;
  return &it->second;
}

bool PreparedSprites::may_prepare(long pixels, bool moving) const {
  // One big picture may take a whole frame's budget; after that the budget rules.
  if (pixels > budget_ && budget_ < kFrameBudgetPixels) return false;
  // Copies of moving pictures are a bonus: they never push out others.
  return !moving || bytes_ + static_cast<std::size_t>(pixels) * 4 <= budget_bytes_;
}

PreparedSprites::Entry* PreparedSprites::prepare(const Key& key, const ArtTexture& art, int bw, int bh,
                                                 const Window& win) {
  fill(key, art, bw, bh, win);
  Entry e;
  e.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, win.w, win.h);
  if (!e.tex) return nullptr;
  SDL_UpdateTexture(e.tex, nullptr, scratch_.data(), win.w * 4);
  SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
  e.w = win.w;
  e.h = win.h;
  e.last_used = frame_;
  const long pixels = static_cast<long>(win.w) * win.h;
  budget_ -= pixels;
  bytes_ += static_cast<std::size_t>(pixels) * 4;
  Entry* made = &cache_.emplace(key, e).first->second;
  evict_over_budget();  // never this frame's copies, so `made` stays
  return made;
}

void PreparedSprites::fill(const Key& key, const ArtTexture& art, int bw, int bh, const Window& win) {
  // From the quantised map, so that every use of a copy looks the same.
  const float k = 1.0f / kQuantum;
  const Quad map{0, 0, static_cast<float>(key.m[0]) * k, static_cast<float>(key.m[1]) * k,
                 static_cast<float>(key.m[2]) * k, static_cast<float>(key.m[3]) * k};
  transform_to_bgra(art.pixels(), art.w, art.h, map, tint_colour(key.tint), bw, bh, win, scratch_);
}

bool PreparedSprites::draw_live(const void* who, const Key& key, const ArtTexture& art, const Quad& q, int bw, int bh) {
  Live& l = live_[who];
  Entry& e = l.entry;
  if (!e.tex || !(l.key == key)) {
    if (e.tex && (e.w != bw || e.h != bh)) {
      SDL_DestroyTexture(e.tex);
      e.tex = nullptr;
    }
    if (!e.tex) e.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STREAMING, bw, bh);
    if (!e.tex) {
      live_.erase(who);
      return false;
    }
    SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    e.w = bw;
    e.h = bh;
    fill(key, art, bw, bh, {0, 0, bw, bh});
    SDL_UpdateTexture(e.tex, nullptr, scratch_.data(), bw * 4);
    l.key = key;
  }
  e.last_used = frame_;
  blit(e, static_cast<int>(std::lround(q.cx - static_cast<float>(bw) * 0.5f)),
       static_cast<int>(std::lround(q.cy - static_cast<float>(bh) * 0.5f)));
  return true;
}

void PreparedSprites::blit(Entry& e, int x, int y) {
  const SDL_Rect dst{x, y, e.w, e.h};
  SDL_RenderCopy(r_, e.tex, nullptr, &dst);
}

bool PreparedSprites::draw(const void* who, const ArtTexture& art, const Quad& q, Color tint) {
  if (!art.pixels()) return false;
  Key key{art.id, {quarter(q.exx), quarter(q.exy), quarter(q.eyx), quarter(q.eyy)}, tint_bits(tint, 1), -1};
  auto [at, fresh] = seen_.try_emplace(who);
  Seen& seen = at->second;
  const bool steady = seen.frame == frame_ - 1 && seen.key == key;
  // Drawn last frame, and differently: only such pictures are remade in place each frame.
  const bool moved = !fresh && seen.frame == frame_ - 1 && !steady;
  const bool first = seen.frame < frame_ - 1;
  seen = {key, frame_};
  int bw = 0, bh = 0;
  box_size(q, bw, bh);
  if (static_cast<long>(bw) * bh > kWholePixels) return steady && draw_tiled(key, art, q, bw, bh);

  Entry* e = find(key);
  if (!e && !steady) {
    // Seen for the first time: wait a frame to tell a still picture from a moving one.
    if (first) return false;
    Quad snapped = q;
    if (!snap(snapped)) return false;
    key = {art.id, {quarter(snapped.exx), quarter(snapped.exy), quarter(snapped.eyx), quarter(snapped.eyy)},
           tint_bits(tint, kTintStep), -1};
    box_size(snapped, bw, bh);
    e = find(key);
    if (!e && !may_prepare(static_cast<long>(bw) * bh, true)) return moved && draw_live(who, key, art, q, bw, bh);
  } else if (!e && !may_prepare(static_cast<long>(bw) * bh, false)) {
    return false;
  }
  if (!e) e = prepare(key, art, bw, bh, {0, 0, bw, bh});
  if (!e) return false;
  blit(*e, static_cast<int>(std::lround(q.cx - static_cast<float>(e->w) * 0.5f)),
       static_cast<int>(std::lround(q.cy - static_cast<float>(e->h) * 0.5f)));
  return true;
}

bool PreparedSprites::draw_tiled(const Key& whole, const ArtTexture& art, const Quad& q, int bw, int bh) {
  const int x0 = static_cast<int>(std::lround(q.cx - static_cast<float>(bw) * 0.5f));
  const int y0 = static_cast<int>(std::lround(q.cy - static_cast<float>(bh) * 0.5f));
  const int cols = (bw + kTile - 1) / kTile, rows = (bh + kTile - 1) / kTile;
  if (view_w_ - 1 - x0 < 0 || view_h_ - 1 - y0 < 0) return true;  // wholly out of view
  // The tiles in view: from the first that reaches the view's left (top) edge to its right (bottom).
  const int i0 = std::max(0, -x0 / kTile), j0 = std::max(0, -y0 / kTile);
  const int i1 = std::min(cols - 1, (view_w_ - 1 - x0) / kTile), j1 = std::min(rows - 1, (view_h_ - 1 - y0) / kTile);
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      Key key = whole;
      key.tile = j * cols + i;
      Entry* e = find(key);
      // A picture in view is prepared whole at once, so that it never shows half drawn.
      const Window win{i * kTile, j * kTile, std::min(kTile, bw - i * kTile), std::min(kTile, bh - j * kTile)};
      if (!e) e = prepare(key, art, bw, bh, win);
      if (e) blit(*e, x0 + win.x0, y0 + win.y0);
    }
  return true;
}

}  // namespace eng::sdl
