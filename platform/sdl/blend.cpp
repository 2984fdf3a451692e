/*
 * Stores a picture as runs of opaque and translucent pixels and draws it into part of a 32-bit
 * surface. RunImage::assign scans the pixels with scan_runs, frame_of checks a surface and
 * describes a view in it, and RunImage::draw cuts each stored run to the frame's clip before
 * copying or blending it. All blending assumes premultiplied input, where no colour exceeds its
 * alpha; otherwise the final additions could overflow a channel.
 */
#include "platform/sdl/blend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::sdl {

namespace {

// d * (255 - a) / 255 + s per channel, rounded exactly; two channels at a time.
inline std::uint32_t blend1(std::uint32_t d, std::uint32_t s) {
  // Adding 128 and then the sum's own high byte divides by 255 with rounding: 200 under alpha 128
  // gives 200 * 127 + 128 = 25528, plus 99 is 25627, whose high byte is 100 (25400 / 255 = 99.6).
  // The sum stays below 65536, so it cannot carry into the neighbouring channel.
  const std::uint32_t ia = 255 - (s >> 24);
  std::uint32_t rb = (d & 0xFF00FFu) * ia + 0x800080u;
  rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
  std::uint32_t ag = ((d >> 8) & 0xFF00FFu) * ia + 0x800080u;
  // Alpha and green were shifted down by 8 before the product, so the high bytes are already in
  // their final place.
  ag = (ag + ((ag >> 8) & 0xFF00FFu)) & 0xFF00FF00u;
  return s + (rb | ag);
}

// Calls `run(y, x, n, opaque)` for each stretch of pixels in a row that are all opaque or all
// translucent; clear pixels belong to none.
template <class F>
void scan_runs(const std::uint32_t* px, int w, int h, F&& run) {
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* row = px + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    int x = 0;
    while (x < w) {
      const std::uint32_t a = row[x] >> 24;
      if (a == 0) {
        ++x;
        continue;
      }
      // Alphas 0, 255, 255, 128, 0 give run(y, 1, 2, true) and run(y, 3, 1, false); a clear row
      // gives no call.
      const bool opaque = a == 255;
      const int start = x;
      while (x < w && (row[x] >> 24) != 0 && ((row[x] >> 24) == 255) == opaque) ++x;
      run(y, start, x - start, opaque);
    }
  }
}

}  // namespace

void blend_span(std::uint32_t* dst, const std::uint32_t* src, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), k255 = _mm_set1_epi16(255), k128 = _mm_set1_epi16(128);
  const __m128i opaque = _mm_set1_epi32(255);
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    // Four clear pixels change nothing; four opaque ones replace what is there.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(s, 24), opaque)) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    // Each pixel's alpha in its four lanes.
    const __m128i alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xFF), 0xFF);
    const __m128i ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xFF), 0xFF);
    // The same sum as blend1 in 16-bit lanes: at most 65153 before the second addition, so it fits
    // as long as the shifts are unsigned. Both loops must agree, or the last pixels of a span
    // would differ.
    __m128i tlo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(k255, alo)), k128);
    __m128i thi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(k255, ahi)), k128);
    tlo = _mm_srli_epi16(_mm_add_epi16(tlo, _mm_srli_epi16(tlo, 8)), 8);
    thi = _mm_srli_epi16(_mm_add_epi16(thi, _mm_srli_epi16(thi, 8)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(_mm_packus_epi16(tlo, thi), s));
  }
#endif
  for (; i < n; ++i) dst[i] = blend1(dst[i], src[i]);
}

Frame frame_of(SDL_Surface* s, int x, int y, int w, int h) {
  Frame f;
  // The pitch is kept in whole words, and surfaces that need locking are refused because nothing
  // here locks them.
  if (!s || !s->pixels || SDL_MUSTLOCK(s) || s->pitch % 4 != 0) return f;
  const SDL_PixelFormat* fmt = s->format;
  if (!fmt || fmt->BytesPerPixel != 4 || fmt->Rmask != 0xFF0000u || fmt->Gmask != 0xFF00u || fmt->Bmask != 0xFFu)
    return f;
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > s->w || y + h > s->h) return f;
  return {static_cast<std::uint32_t*>(s->pixels), s->pitch / 4, x, y, w, h, 0, 0, w, h};
}

Frame Frame::clipped(int cx, int cy, int cw, int ch) const {
  Frame f = *this;
  f.clip_x = std::clamp(cx, 0, w);
  f.clip_y = std::clamp(cy, 0, h);
  // Clamping both edges before subtracting keeps the size right: in a view 100 wide, cx -10 and cw
  // 30 give clip_x 0 and clip_w 20. The new clip replaces the old one.
  f.clip_w = std::clamp(cx + cw, 0, w) - f.clip_x;
  f.clip_h = std::clamp(cy + ch, 0, h) - f.clip_y;
  return f;
}

void RunImage::assign(const std::uint32_t* px, int w, int h) {
  w_ = std::max(0, w);
  h_ = std::max(0, h);
  std::size_t pixels = 0, runs = 0;
  // The first pass only counts, so that each vector is reserved at its final size.
  scan_runs(px, w_, h_, [&](int, int, int n, bool) {
    pixels += static_cast<std::size_t>(n);
    ++runs;
  });
  px_.clear();
  runs_.clear();
  rows_.clear();
  px_.reserve(pixels);
  runs_.reserve(runs);
  rows_.reserve(static_cast<std::size_t>(h_) + 1);
  int row = -1;
  // Clear rows get an entry too, and the final call adds the end marker draw needs. With three
  // rows and one run of 4 pixels in row 1, rows_ becomes {0,0}, {0,0}, {1,4}, {1,4}.
  const auto open_rows_to = [&](int y) {
    for (; row < y; ++row)
      rows_.push_back({static_cast<std::uint32_t>(runs_.size()), static_cast<std::uint32_t>(px_.size())});
  };
  scan_runs(px, w_, h_, [&](int y, int x, int n, bool opaque) {
    open_rows_to(y);
    runs_.push_back({x, opaque ? n : -n});
    const std::uint32_t* from = px + static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + x;
    px_.insert(px_.end(), from, from + n);
  });
  open_rows_to(h_);
}

void RunImage::draw(const Frame& f, int x, int y) const {
  if (!f.ok() || empty()) return;
  const int ox = f.x + x, oy = f.y + y;
  const int top = f.y + f.clip_y;
  const int r0 = std::max(0, top - oy), r1 = std::min(h_, top + f.clip_h - oy);
  const int x0 = f.x + f.clip_x, x1 = x0 + f.clip_w;
  for (int r = r0; r < r1; ++r) {
    std::uint32_t* out = f.px + static_cast<std::ptrdiff_t>(oy + r) * f.pitch;
    const std::uint32_t* p = px_.data() + rows_[static_cast<std::size_t>(r)].px;
    const std::uint32_t end = rows_[static_cast<std::size_t>(r) + 1].run;
    for (std::uint32_t i = rows_[static_cast<std::size_t>(r)].run; i < end; ++i) {
      const Run run = runs_[i];
      const int n = std::abs(run.n);
      int a = ox + run.x;
      const int b = std::min(a + n, x1);
      const std::uint32_t* s = p;
      // Step past the whole run before any test, since the next run's pixels follow even when this
      // one is clipped away.
      p += n;
      if (a >= x1) break;
      // A run of 10 at a = 5 with the clip from 8 to 12 skips 3 source pixels and draws 4.
      if (a < x0) {
        s += x0 - a;
        a = x0;
      }
      if (b <= a) continue;
      if (run.n > 0)
        std::memcpy(out + a, s, static_cast<std::size_t>(b - a) * sizeof(std::uint32_t));
      else
        blend_span(out + a, s, b - a);
    }
  }
}

}  // namespace eng::sdl
