#include "platform/sdl/prepared.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/art.h"

namespace eng::sdl {

namespace {
constexpr long kKeepFrames = 120;                        // unused this long: freed
constexpr std::size_t kMaxBytes = 256u << 20;            // all prepared sprites together
constexpr long kMaxSpritePixels = 2048 * 1024;           // bigger ones draw directly
constexpr long kFrameBudgetPixels = 96 * 1024;           // new preparations per frame (a few ms)
constexpr float kQuantum = 4;                            // map precision: a quarter pixel

std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }
}  // namespace

void transform_to_bgra(const std::uint8_t* src, int sw, int sh, float exx, float exy, float eyx, float eyy, Color tint,
                    int bw, int bh, std::vector<std::uint8_t>& out) {
  out.assign(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh) * 4, 0);
  const float det = exx * eyy - eyx * exy;
  if (std::fabs(det) < 1e-6f || sw <= 0 || sh <= 0) return;
  // (a, b) in [-1/2, 1/2]: across the width, and up the height, of the source.
  const float da_dx = eyy / det, db_dx = -exy / det;
  const float da_dy = -eyx / det, db_dy = exx / det;
  const float fw = static_cast<float>(sw), fh = static_cast<float>(sh);
  // Source texels per screen pixel; shrinking by more than 1.5 is averaged over n x n samples.
  const float step = std::max({std::fabs(da_dx) * fw, std::fabs(da_dy) * fw, std::fabs(db_dx) * fh,
                               std::fabs(db_dy) * fh});
  const int n = std::clamp(static_cast<int>(std::ceil(step / 1.5f)), 1, 4);
  const float inv_n = 1.0f / static_cast<float>(n);
  // Pixels per unit of a and of b, for the coverage of pixels on the quad's edges.
  const float pa = 1.0f / std::max(std::sqrt(da_dx * da_dx + da_dy * da_dy), 1e-9f);
  const float pb = 1.0f / std::max(std::sqrt(db_dx * db_dx + db_dy * db_dy), 1e-9f);

  // Texels clamp to the edge; the quad's own edges are smoothed by coverage instead.
  auto texel = [&](int x, int y, float w, float acc[4]) {
    x = std::clamp(x, 0, sw - 1);
    y = std::clamp(y, 0, sh - 1);
    const std::uint8_t* p = src + (static_cast<std::size_t>(y) * static_cast<std::size_t>(sw) + static_cast<std::size_t>(x)) * 4;
    const float a = static_cast<float>(p[3]) * w;
    acc[0] += static_cast<float>(p[0]) * a;
    acc[1] += static_cast<float>(p[1]) * a;
    acc[2] += static_cast<float>(p[2]) * a;
    acc[3] += a;
  };

  const float hx = static_cast<float>(bw) * 0.5f, hy = static_cast<float>(bh) * 0.5f;
  std::uint8_t* o = out.data();
  for (int y = 0; y < bh; ++y) {
    for (int x = 0; x < bw; ++x, o += 4) {
      const float qx = static_cast<float>(x) + 0.5f - hx, qy = static_cast<float>(y) + 0.5f - hy;
      const float a0 = da_dx * qx + da_dy * qy, b0 = db_dx * qx + db_dy * qy;
      const float cover = std::clamp((0.5f - std::fabs(a0)) * pa + 0.5f, 0.0f, 1.0f) *
                          std::clamp((0.5f - std::fabs(b0)) * pb + 0.5f, 0.0f, 1.0f);
      if (cover <= 0) continue;
      float acc[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
          const float ox = (static_cast<float>(sx) + 0.5f) * inv_n - 0.5f;
          const float oy = (static_cast<float>(sy) + 0.5f) * inv_n - 0.5f;
          const float a = a0 + da_dx * ox + da_dy * oy, b = b0 + db_dx * ox + db_dy * oy;
          const float u = (a + 0.5f) * fw - 0.5f, v = (0.5f - b) * fh - 0.5f;
          const float ux = std::floor(u), vy = std::floor(v);
          const float tx = u - ux, ty = v - vy;
          const int ix = static_cast<int>(ux), iy = static_cast<int>(vy);
          texel(ix, iy, (1 - tx) * (1 - ty), acc);
          texel(ix + 1, iy, tx * (1 - ty), acc);
          texel(ix, iy + 1, (1 - tx) * ty, acc);
          texel(ix + 1, iy + 1, tx * ty, acc);
        }
      if (acc[3] <= 0) continue;
      const float alpha = acc[3] * inv_n * inv_n * cover;  // 0..255
      o[0] = to_byte(acc[2] / acc[3] * tint.b);
      o[1] = to_byte(acc[1] / acc[3] * tint.g);
      o[2] = to_byte(acc[0] / acc[3] * tint.r);
      o[3] = to_byte(alpha * tint.a);
    }
  }
}

std::size_t PreparedSprites::KeyHash::operator()(const Key& k) const {
  std::uint64_t h = k.art * 0x9E3779B97F4A7C15ull;
  for (std::int32_t v : k.m) h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
  h = (h ^ k.tint) * 0x100000001B3ull;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

PreparedSprites::~PreparedSprites() {
  for (auto& [k, e] : cache_)
    if (e.tex) SDL_DestroyTexture(e.tex);
}

void PreparedSprites::begin_frame() {
  ++frame_;
  if (frame_ % 256 == 0) std::erase_if(seen_, [&](const auto& kv) { return kv.second.frame < frame_ - 2; });
  budget_ = kFrameBudgetPixels;
  const bool full = bytes_ > kMaxBytes;
  for (auto it = cache_.begin(); it != cache_.end();) {
    const long idle = frame_ - it->second.last_used;
    if (idle > kKeepFrames || (full && idle > 0)) {
      if (it->second.tex) SDL_DestroyTexture(it->second.tex);
      bytes_ -= static_cast<std::size_t>(it->second.w) * static_cast<std::size_t>(it->second.h) * 4;
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

bool PreparedSprites::draw(const void* who, const ArtTexture& art, float cx, float cy, float exx, float exy,
                           float eyx, float eyy, Color tint) {
  if (art.rgba.empty()) return false;
  const int bw = static_cast<int>(std::ceil(std::fabs(exx) + std::fabs(eyx))) + 2;
  const int bh = static_cast<int>(std::ceil(std::fabs(exy) + std::fabs(eyy))) + 2;
  const long area = static_cast<long>(bw) * bh;
  if (area > kMaxSpritePixels) return false;
  const auto q = [](float v) { return static_cast<std::int32_t>(std::lround(v * kQuantum)); };
  const auto b = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  const Key key{art.id, {q(exx), q(exy), q(eyx), q(eyy)}, (b(tint.r) << 24) | (b(tint.g) << 16) | (b(tint.b) << 8) | b(tint.a)};
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    // Prepare only what looked the same in the frame before: the start of a still picture.
    Seen& seen = seen_[who];
    const bool steady = seen.frame == frame_ - 1 && seen.key == key;
    seen = {key, frame_};
    // One big picture may take a whole frame's budget; after that the budget rules.
    if (!steady || (area > budget_ && budget_ < kFrameBudgetPixels)) return false;
    budget_ -= area;
    // Prepare from the quantised map, so that every use of this entry looks the same.
    const float k = 1.0f / kQuantum;
    transform_to_bgra(art.rgba.data(), art.w, art.h, static_cast<float>(key.m[0]) * k, static_cast<float>(key.m[1]) * k,
                   static_cast<float>(key.m[2]) * k, static_cast<float>(key.m[3]) * k,
                   {static_cast<float>(key.tint >> 24) / 255, static_cast<float>((key.tint >> 16) & 255) / 255,
                    static_cast<float>((key.tint >> 8) & 255) / 255, static_cast<float>(key.tint & 255) / 255},
                   bw, bh, scratch_);
    Entry e;
    e.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC, bw, bh);
    if (!e.tex) return false;
    SDL_UpdateTexture(e.tex, nullptr, scratch_.data(), bw * 4);
    SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    e.w = bw;
    e.h = bh;
    bytes_ += static_cast<std::size_t>(area) * 4;
    it = cache_.emplace(key, e).first;
  }
  Entry& e = it->second;
  e.last_used = frame_;
  seen_[who] = {key, frame_};
  const SDL_Rect dst{static_cast<int>(std::lround(cx - static_cast<float>(e.w) * 0.5f)),
                     static_cast<int>(std::lround(cy - static_cast<float>(e.h) * 0.5f)), e.w, e.h};
  SDL_RenderCopy(r_, e.tex, nullptr, &dst);
  return true;
}

}  // namespace eng::sdl
