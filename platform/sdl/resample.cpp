#include "platform/sdl/resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/sdl/blend.h"

namespace eng::sdl {

namespace {

std::uint32_t to_byte(float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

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

// The bilinear mix of the texels at p, p + 1 and the same a row below, premultiplied, with
// weights fx, fy in [0, 256) / 256, rounded.
[[gnu::always_inline]] inline std::uint32_t bilinear(const std::uint32_t* p, std::ptrdiff_t stride, std::uint32_t fx,
                                                     std::uint32_t fy) {
  std::uint64_t top, bottom;
  std::memcpy(&top, p, 8);
  std::memcpy(&bottom, p + stride, 8);
  if ((top | bottom) == 0) return 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi32(128);
  const __m128i t = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(top)), zero);
  const __m128i b = _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(bottom)), zero);
  // Down each of the two columns, then across.
  const __m128i wy = _mm_set1_epi32(static_cast<int>((fy << 16) | (256 - fy)));
  const __m128i wx = _mm_set1_epi32(static_cast<int>((fx << 16) | (256 - fx)));
  const __m128i c0 = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t, b), wy), half), 8);
  const __m128i c1 = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t, b), wy), half), 8);
  const __m128i c = _mm_packs_epi32(c0, c1);
  const __m128i across = _mm_madd_epi16(_mm_unpacklo_epi16(c, _mm_srli_si128(c, 8)), wx);
  const __m128i v = _mm_srli_epi32(_mm_add_epi32(across, half), 8);
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(v, v), zero)));
#else
  std::uint32_t out = 0;
  for (int ch = 0; ch < 32; ch += 8) {
    const auto at = [ch](std::uint64_t w, int i) { return static_cast<std::uint32_t>(w >> (32 * i + ch)) & 255u; };
    const std::uint32_t c0 = (at(top, 0) * (256 - fy) + at(bottom, 0) * fy + 128) >> 8;
    const std::uint32_t c1 = (at(top, 1) * (256 - fy) + at(bottom, 1) * fy + 128) >> 8;
    out |= ((c0 * (256 - fx) + c1 * fx + 128) >> 8) << ch;
  }
  return out;
#endif
}

// Each channel times its own factor in [0, 256] / 256, rounded.
inline std::uint32_t scale(std::uint32_t p, const std::uint32_t k[4]) {
  const std::uint32_t b = ((p & 255u) * k[0] + 128) >> 8, g = (((p >> 8) & 255u) * k[1] + 128) >> 8;
  const std::uint32_t r = (((p >> 16) & 255u) * k[2] + 128) >> 8, a = ((p >> 24) * k[3] + 128) >> 8;
  return (a << 24) | (r << 16) | (g << 8) | b;
}

// The pixels x in [0, n) where |f0 + df x| < limit: all of them lie in [lo, hi).
void outer_span(float f0, float df, float limit, int n, int& lo, int& hi) {
  if (std::fabs(df) < 1e-9f) {
    lo = 0;
    hi = std::fabs(f0) < limit ? n : 0;
    return;
  }
  const float t1 = (-limit - f0) / df, t2 = (limit - f0) / df;
  const float big = static_cast<float>(n) + 2;
  lo = static_cast<int>(std::floor(std::clamp(std::min(t1, t2), -1.0f, big)));
  hi = static_cast<int>(std::ceil(std::clamp(std::max(t1, t2), -1.0f, big))) + 1;
  lo = std::clamp(lo, 0, n);
  hi = std::clamp(hi, lo, n);
}

// The pixels x in [0, n) where |f0 + df x| <= limit: [lo, hi) holds only such pixels.
void inner_span(float f0, float df, float limit, int n, int& lo, int& hi) {
  if (limit <= 0) {
    lo = hi = 0;
    return;
  }
  if (std::fabs(df) < 1e-9f) {
    lo = 0;
    hi = std::fabs(f0) < limit ? n : 0;
    return;
  }
  const float t1 = (-limit - f0) / df, t2 = (limit - f0) / df;
  const float big = static_cast<float>(n) + 2;
  lo = static_cast<int>(std::ceil(std::clamp(std::min(t1, t2), -1.0f, big))) + 1;
  hi = static_cast<int>(std::floor(std::clamp(std::max(t1, t2), -1.0f, big)));
  lo = std::clamp(lo, 0, n);
  hi = std::clamp(hi, lo, n);
}

}  // namespace

void Premultiplied::assign(const std::uint8_t* rgba, int w, int h) {
  w_ = std::max(0, w);
  h_ = std::max(0, h);
  stride_ = w_ + 2 * kPad;
  px_.assign(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(h_ + 2 * kPad), 0);
  if (w_ == 0 || h_ == 0) return;
  for (int y = -kPad; y < h_ + kPad; ++y) {
    const std::uint8_t* row = rgba + static_cast<std::size_t>(std::clamp(y, 0, h_ - 1)) * static_cast<std::size_t>(w_) * 4;
    std::uint32_t* out = px_.data() + static_cast<std::size_t>(y + kPad) * static_cast<std::size_t>(stride_);
    for (int x = -kPad; x < w_ + kPad; ++x) {
      const std::uint8_t* p = row + static_cast<std::size_t>(std::clamp(x, 0, w_ - 1)) * 4;
      *out++ = premultiplied(p[0], p[1], p[2], p[3]);
    }
  }
}

Resampler::Resampler(const std::uint8_t* rgba, const Premultiplied& pm, const Quad& q, Color tint, int bw, int bh)
    : rgba_(rgba), pm_(pm), sw_(pm.width()), sh_(pm.height()), tint_(tint) {
  const float det = q.exx * q.eyy - q.eyx * q.exy;
  if (std::fabs(det) < 1e-6f || sw_ <= 0 || sh_ <= 0 || !rgba_) return;
  flat_ = false;
  // (a, b) in [-1/2, 1/2]: across the width, and up the height, of the source.
  da_dx_ = q.eyy / det;
  db_dx_ = -q.exy / det;
  da_dy_ = -q.eyx / det;
  db_dy_ = q.exx / det;
  const float fw = static_cast<float>(sw_), fh = static_cast<float>(sh_);
  // Source texels per screen pixel; shrinking by more than 1.5 is averaged over n x n samples.
  const float step = std::max({std::fabs(da_dx_) * fw, std::fabs(da_dy_) * fw, std::fabs(db_dx_) * fh,
                               std::fabs(db_dy_) * fh});
  n_ = std::clamp(static_cast<int>(std::ceil(step / 1.5f)), 1, 4);
  // Pixels per unit of a and of b, for the coverage of pixels on the quad's edges.
  pa_ = 1.0f / std::max(std::sqrt(da_dx_ * da_dx_ + da_dy_ * da_dy_), 1e-9f);
  pb_ = 1.0f / std::max(std::sqrt(db_dx_ * db_dx_ + db_dy_ * db_dy_), 1e-9f);
  bw_ = bw;
  hx_ = static_cast<float>(bw) * 0.5f;
  hy_ = static_cast<float>(bh) * 0.5f;
  plain_ = tint.r >= 1 && tint.g >= 1 && tint.b >= 1 && tint.a >= 1;
}

void Resampler::window(const Window& win, std::vector<std::uint32_t>& out) const {
  out.resize(static_cast<std::size_t>(win.w) * static_cast<std::size_t>(win.h));
  for (int y = 0; y < win.h; ++y)
    row(win.y0 + y, win.x0, win.x0 + win.w, out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(win.w));
}

void Resampler::row(int y, int x0, int x1, std::uint32_t* out) const {
  std::fill(out, out + std::max(0, x1 - x0), 0u);
  if (flat_ || x1 <= x0) return;
  if (n_ == 1)
    sampled_row(y, x0, x1, out);
  else
    averaged_row(y, x0, x1, out);
}

void Resampler::averaged_row(int y, int x0, int x1, std::uint32_t* o) const {
  const float fw = static_cast<float>(sw_), fh = static_cast<float>(sh_);
  const float inv_n = 1.0f / static_cast<float>(n_);
  const float tr = tint_.r, tg = tint_.g, tb = tint_.b, ta = tint_.a * inv_n * inv_n;
  const float qy = static_cast<float>(y) + 0.5f - hy_;
  // From the box's first pixel, so that a pixel is the same whichever part of the row is made.
  const float qx = 0.5f - hx_;
  const float ar = da_dx_ * qx + da_dy_ * qy, br = db_dx_ * qx + db_dy_ * qy;
  for (int x = x0; x < x1; ++x, ++o) {
    const float fx = static_cast<float>(x);
    const float a0 = ar + da_dx_ * fx, b0 = br + db_dx_ * fx;
    const float cover = std::clamp((0.5f - std::fabs(a0)) * pa_ + 0.5f, 0.0f, 1.0f) *
                        std::clamp((0.5f - std::fabs(b0)) * pb_ + 0.5f, 0.0f, 1.0f);
    if (cover <= 0) continue;
    float acc[4] = {0, 0, 0, 0};
    for (int sy = 0; sy < n_; ++sy)
      for (int sx = 0; sx < n_; ++sx) {
        const float ox = (static_cast<float>(sx) + 0.5f) * inv_n - 0.5f;
        const float oy = (static_cast<float>(sy) + 0.5f) * inv_n - 0.5f;
        const float a = a0 + da_dx_ * ox + da_dy_ * oy, b = b0 + db_dx_ * ox + db_dy_ * oy;
        sample(rgba_, sw_, sh_, (a + 0.5f) * fw - 0.5f, (0.5f - b) * fh - 0.5f, acc);
      }
    if (acc[3] <= 0) continue;
    const std::uint32_t alpha = to_byte(acc[3] * cover * ta);
    if (alpha == 0) continue;
    const float k = 1.0f / acc[3];
    *o = premultiplied(std::min(acc[0] * k * tr, 255.0f), std::min(acc[1] * k * tg, 255.0f),
                       std::min(acc[2] * k * tb, 255.0f), alpha);
  }
}

// One bilinear sample a pixel in fixed point from the premultiplied pixels; the edges' partial
// cover is worked out only for the pixels on them.
void Resampler::sampled_row(int y, int x0, int x1, std::uint32_t* out) const {
  const float fw = static_cast<float>(sw_), fh = static_cast<float>(sh_);
  const float qy = static_cast<float>(y) + 0.5f - hy_;
  // Everything is worked out from the box's first pixel and over its whole width, so that a
  // pixel comes out the same whichever part of the row is asked for: a frame redrawn only
  // where it changed must match one drawn whole.
  const float qx = 0.5f - hx_;
  const float a0 = da_dx_ * qx + da_dy_ * qy, b0 = db_dx_ * qx + db_dy_ * qy;
  // Where the pixel is covered at all, and where wholly.
  int lo = 0, hi = 0, la = 0, ha = 0, lb = 0, hb = 0;
  outer_span(a0, da_dx_, 0.5f + 0.5f / pa_, bw_, la, ha);
  outer_span(b0, db_dx_, 0.5f + 0.5f / pb_, bw_, lb, hb);
  lo = std::max(la, lb);
  hi = std::min(ha, hb);
  if (hi <= lo) return;
  inner_span(a0, da_dx_, 0.5f - 0.5f / pa_, bw_, la, ha);
  inner_span(b0, db_dx_, 0.5f - 0.5f / pb_, bw_, lb, hb);
  const int whole_lo = std::clamp(std::max(la, lb), lo, hi), whole_hi = std::clamp(std::min(ha, hb), whole_lo, hi);
  // The part asked for; out[0] is pixel x0.
  const int in_lo = std::clamp(whole_lo, x0, std::max(x0, x1)), in_hi = std::clamp(whole_hi, in_lo, std::max(in_lo, x1));
  lo = std::max(lo, x0);
  hi = std::min(hi, x1);

  // Texel coordinates in 16.16 fixed point, stepped along the row.
  constexpr float kOne = 65536.0f;
  const float u0 = (a0 + 0.5f) * fw - 0.5f, v0 = (0.5f - b0) * fh - 0.5f;
  const float du = da_dx_ * fw, dv = -db_dx_ * fh;
  const auto fixed = [&](float v, float limit) { return static_cast<std::int32_t>(std::clamp(v, -4.0f, limit + 4.0f) * kOne); };
  const std::int32_t step_u = static_cast<std::int32_t>(du * kOne), step_v = static_cast<std::int32_t>(dv * kOne);
  const std::ptrdiff_t stride = pm_.stride();
  const std::uint32_t* base = pm_.at(0, 0);
  constexpr int kPad = Premultiplied::kPad;
  const int max_x = sw_ + kPad - 2, max_y = sh_ + kPad - 2;
  // Beyond the frame of edge texels the edge goes on, as with clamping.
  const auto at = [&](std::int32_t u, std::int32_t v) {
    const int ix = std::clamp(u >> 16, -kPad, max_x), iy = std::clamp(v >> 16, -kPad, max_y);
    return bilinear(base + iy * stride + ix, stride, (static_cast<std::uint32_t>(u) >> 8) & 255u,
                    (static_cast<std::uint32_t>(v) >> 8) & 255u);
  };
  const auto texel_at = [&](int x) {
    const float t = static_cast<float>(x);
    return at(fixed(u0 + du * t, fw), fixed(v0 + dv * t, fh));
  };
  std::uint32_t k[4];
  const auto factors = [&](float cover) {
    const float a = tint_.a * cover * 256.0f;
    k[0] = static_cast<std::uint32_t>(std::clamp(tint_.b * a + 0.5f, 0.0f, 256.0f));
    k[1] = static_cast<std::uint32_t>(std::clamp(tint_.g * a + 0.5f, 0.0f, 256.0f));
    k[2] = static_cast<std::uint32_t>(std::clamp(tint_.r * a + 0.5f, 0.0f, 256.0f));
    k[3] = static_cast<std::uint32_t>(std::clamp(a + 0.5f, 0.0f, 256.0f));
  };
  const auto edge = [&](int x) {
    const float fx = static_cast<float>(x);
    const float cover = std::clamp((0.5f - std::fabs(a0 + da_dx_ * fx)) * pa_ + 0.5f, 0.0f, 1.0f) *
                        std::clamp((0.5f - std::fabs(b0 + db_dx_ * fx)) * pb_ + 0.5f, 0.0f, 1.0f);
    if (cover <= 0) return;
    const std::uint32_t p = texel_at(x);
    if (!p) return;
    factors(cover);
    out[x - x0] = scale(p, k);
  };
  for (int x = lo; x < std::min(in_lo, hi); ++x) edge(x);
  if (in_hi > in_lo) {
    // Stepped from the first wholly covered pixel of the row, wherever the part asked for starts.
    const std::int64_t skip = in_lo - whole_lo;
    std::int32_t u = static_cast<std::int32_t>(fixed(u0 + du * static_cast<float>(whole_lo), fw) + step_u * skip);
    std::int32_t v = static_cast<std::int32_t>(fixed(v0 + dv * static_cast<float>(whole_lo), fh) + step_v * skip);
    // Inside the picture every sample lies within the frame of edge texels, with no clamping.
    const std::int64_t end_u = u + static_cast<std::int64_t>(step_u) * (in_hi - 1 - in_lo);
    const std::int64_t end_v = v + static_cast<std::int64_t>(step_v) * (in_hi - 1 - in_lo);
    const auto inside = [](std::int64_t w, int top) { return w >= -(kPad << 16) && w < (static_cast<std::int64_t>(top) + 1) << 16; };
    const bool direct = inside(u, max_x) && inside(end_u, max_x) && inside(v, max_y) && inside(end_v, max_y);
    if (direct && plain_) {
      // The common case, kept tight: inside the picture, untinted.
      for (int x = in_lo; x < in_hi; ++x, u += step_u, v += step_v)
        out[x - x0] = bilinear(base + (v >> 16) * stride + (u >> 16), stride, (static_cast<std::uint32_t>(u) >> 8) & 255u,
                          (static_cast<std::uint32_t>(v) >> 8) & 255u);
    } else {
      if (!plain_) factors(1);
      for (int x = in_lo; x < in_hi; ++x, u += step_u, v += step_v) {
        const std::uint32_t p = at(u, v);
        out[x - x0] = plain_ || !p ? p : scale(p, k);
      }
    }
  }
  for (int x = std::max(in_hi, lo); x < hi; ++x) edge(x);
}

}  // namespace eng::sdl
