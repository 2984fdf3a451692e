#include "platform/sdl/prepared.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/art.h"

namespace eng::sdl {

namespace {
constexpr long kKeepFrames = 240;                 // unused this long: freed
constexpr long kKeepSourceFrames = 30;            // premultiplied pictures unused this long: freed
constexpr long kWholePixels = 1024 * 1024;        // bigger boxes are prepared in tiles
constexpr int kTile = 256;                        // tile side, pixels
constexpr std::size_t kKeepScratch = kTile * kTile;  // scratch pixels kept between preparations
constexpr long kFrameBudgetPixels = 96 * 1024;    // new preparations per frame (a few ms)
constexpr float kQuantum = 4;                     // map precision: a quarter pixel
constexpr float kSizeStep = 3;                    // moving pictures: sizes in steps of 3 pixels,
constexpr float kTurnPixels = 1.5f;               // turns in steps of about 1.5 pixels at the corners
constexpr std::uint32_t kTintStep = 4;            // and tints in steps of 4 of 255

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

// A map whose sides are not at right angles (a y turn combined with a z turn, say).
bool skewed(const Quad& q) {
  const float w = std::hypot(q.exx, q.exy), h = std::hypot(q.eyx, q.eyy);
  return std::fabs(q.exx * q.eyx + q.exy * q.eyy) > 1e-3f * w * h;
}

// A moving picture's map snapped to a grid: its turn in steps that move the corners by about a
// pixel and a half (halvings of a radian, so that a pulsing size keeps the same steps), its
// longer side in steps of kSizeStep pixels and the other through the aspect, so that a picture
// scaled evenly takes one step at a time. Maps are not skewed; tiny ones are left as they are.
void snap(Quad& q) {
  const float w = std::hypot(q.exx, q.exy), h = std::hypot(q.eyx, q.eyy);
  if (w < 1 || h < 1) return;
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
}

std::int32_t quarter(float v) { return static_cast<std::int32_t>(std::lround(v * kQuantum)); }

// The box a picture is drawn in, from its quantised map, so that a key has one box and every
// copy and straight drawing of it lines up.
void box_size(const std::int32_t m[4], int& bw, int& bh) {
  const float k = 1.0f / kQuantum;
  bw = static_cast<int>(std::ceil(static_cast<float>(std::abs(m[0]) + std::abs(m[2])) * k)) + 2;
  bh = static_cast<int>(std::ceil(static_cast<float>(std::abs(m[1]) + std::abs(m[3])) * k)) + 2;
}

}  // namespace

std::size_t PreparedSprites::KeyHash::operator()(const Key& k) const {
  std::uint64_t h = k.art * 0x9E3779B97F4A7C15ull;
  for (std::int32_t v : k.m) h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
  h = (h ^ k.tint) * 0x100000001B3ull;
  h = (h ^ static_cast<std::uint32_t>(k.tile)) * 0x100000001B3ull;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

PreparedSprites::~PreparedSprites() = default;

int PreparedSprites::Plan::x() const { return static_cast<int>(std::lround(q.cx - static_cast<float>(bw) * 0.5f)); }
int PreparedSprites::Plan::y() const { return static_cast<int>(std::lround(q.cy - static_cast<float>(bh) * 0.5f)); }

std::uint64_t PreparedSprites::Plan::look() const {
  std::uint64_t h = KeyHash{}(key);
  for (int v : {bw, bh, x(), y()}) h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
  return h ^ (h >> 31);
}

void PreparedSprites::begin_frame(const Frame& frame) {
  ++frame_;
  frame_view_ = frame;
  frame_out_ = frame;
  const int view_w = frame.ok() ? frame.w : 0, view_h = frame.ok() ? frame.h : 0;
  const std::size_t screens = static_cast<std::size_t>(std::max(0, view_w)) * static_cast<std::size_t>(std::max(0, view_h)) * 4 * kBudgetScreens;
  budget_bytes_ = std::min(cap_bytes_, std::max(std::min(kMinBudget, cap_bytes_), screens));
  if (frame_ % 256 == 0) std::erase_if(seen_, [&](const auto& kv) { return kv.second.frame < frame_ - 2; });
  budget_ = kFrameBudgetPixels;
  evict();
  if (frame_ % 16 == 0)
    std::erase_if(sources_, [&](const auto& kv) { return kv.second.last_used < frame_ - kKeepSourceFrames; });
}

void PreparedSprites::drop_unused_sources() {
  std::erase_if(sources_, [&](const auto& kv) { return kv.second.last_used < frame_; });
}

void PreparedSprites::drop(Cache::iterator it) {
  bytes_ -= it->second.img.bytes();
  order_.erase(it->second.in_order);
  cache_.erase(it);
}

void PreparedSprites::evict() {
  // The order is by last use, so the long unused are all at its front.
  while (!order_.empty()) {
    auto it = cache_.find(order_.front());
    if (frame_ - it->second.last_used <= kKeepFrames) break;
    drop(it);
  }
  evict_over_budget();
}

void PreparedSprites::evict_over_budget() {
  // Over the budget: the least recently used go first, but never what the last frame drew.
  while (bytes_ > budget_bytes_ && !order_.empty()) {
    auto it = cache_.find(order_.front());
    if (it->second.last_used >= frame_ - 1) break;
    drop(it);
  }
}

PreparedSprites::Entry* PreparedSprites::find(const Key& key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) return nullptr;
  if (it->second.last_used != frame_) {
    it->second.last_used = frame_;
    order_.splice(order_.end(), order_, it->second.in_order);
  }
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
  auto [it, fresh] = cache_.try_emplace(key);
  Entry& made = it->second;
  if (fresh) {
    made.in_order = order_.insert(order_.end(), key);
  } else {
    bytes_ -= made.img.bytes();
    order_.splice(order_.end(), order_, made.in_order);
  }
  made.img.assign(scratch_.data(), win.w, win.h);
  // A whole big picture's worth of scratch (up to 4 MB) is not kept for the next, mostly small, one.
  if (scratch_.capacity() > kKeepScratch) std::vector<std::uint32_t>().swap(scratch_);
  made.last_used = frame_;
  budget_ -= static_cast<long>(win.w) * win.h;
  bytes_ += made.img.bytes();
  evict_over_budget();  // never this frame's copies, so `made` stays
  return &made;
}

const Premultiplied& PreparedSprites::source(const ArtTexture& art) {
  auto [it, fresh] = sources_.try_emplace(art.id);
  if (fresh) it->second.pm.assign(art.pixels(), art.w, art.h);
  it->second.last_used = frame_;
  return it->second.pm;
}

Resampler PreparedSprites::resampler(const Key& key, const ArtTexture& art, int bw, int bh) {
  // From the quantised map, so that every use of a copy looks the same.
  const float k = 1.0f / kQuantum;
  const Quad map{0, 0, static_cast<float>(key.m[0]) * k, static_cast<float>(key.m[1]) * k,
                 static_cast<float>(key.m[2]) * k, static_cast<float>(key.m[3]) * k};
  return Resampler(art.pixels(), source(art), map, tint_colour(key.tint), bw, bh);
}

void PreparedSprites::fill(const Key& key, const ArtTexture& art, int bw, int bh, const Window& win) {
  resampler(key, art, bw, bh).window(win, scratch_);
}

void PreparedSprites::draw_direct(const Plan& p, const ArtTexture& art) {
  const int ox = p.x(), oy = p.y();
  // Only the part of the box inside the clip is resampled, a row at a time, straight into the frame.
  const Frame& f = frame_out_;
  const int x0 = std::max(0, f.clip_x - ox), x1 = std::min(p.bw, f.clip_x + f.clip_w - ox);
  const int y0 = std::max(0, f.clip_y - oy), y1 = std::min(p.bh, f.clip_y + f.clip_h - oy);
  if (x1 <= x0 || y1 <= y0) return;
  const Resampler rs = resampler(p.key, art, p.bw, p.bh);
  scratch_.resize(static_cast<std::size_t>(x1 - x0));
  for (int y = y0; y < y1; ++y) {
    rs.row(y, x0, x1, scratch_.data());
    std::uint32_t* out = f.px + static_cast<std::ptrdiff_t>(f.y + oy + y) * f.pitch + f.x + ox + x0;
    blend_span(out, scratch_.data(), x1 - x0);
  }
}

void PreparedSprites::blit(const Entry& e, int x, int y) { e.img.draw(frame_out_, x, y); }

bool PreparedSprites::plan(const void* who, const ArtTexture& art, const Quad& q, Color tint, Plan& out) {
  if (!art.has_pixels() || !frame_view_.ok()) return false;
  Key key{art.id, {quarter(q.exx), quarter(q.exy), quarter(q.eyx), quarter(q.eyy)}, tint_bits(tint, 1), -1};
  auto [at, fresh] = seen_.try_emplace(who);
  Seen& seen = at->second;
  const bool steady = seen.frame == frame_ - 1 && seen.key == key;
  const bool first = fresh || seen.frame < frame_ - 1;
  seen = {key, frame_};
  out = {key, q, 0, 0, Plan::Mode::Still};
  box_size(key.m, out.bw, out.bh);
  // Whatever has no copy (yet) is resampled straight into the frame, so that it looks the same.
  if (static_cast<long>(out.bw) * out.bh > kWholePixels) {
    out.mode = steady ? Plan::Mode::BigSteady : Plan::Mode::Big;
    return true;
  }
  // What a quad looks like follows only from how it was drawn last frame, never from which
  // copies happen to be kept, so that a frame drawn in parts looks like one drawn whole.
  if (steady) return true;
  // Seen for the first time: wait a frame to tell a still picture from a moving one. A skewed
  // map has no grid to snap to.
  if (first || skewed(q)) {
    out.mode = Plan::Mode::Direct;
    return true;
  }
  // Drawn last frame, and differently: moving.
  snap(out.q);
  out.key = {art.id, {quarter(out.q.exx), quarter(out.q.exy), quarter(out.q.eyx), quarter(out.q.eyy)},
             tint_bits(tint, kTintStep), -1};
  box_size(out.key.m, out.bw, out.bh);
  out.mode = Plan::Mode::Moving;
  return true;
}

void PreparedSprites::draw(const ArtTexture& art, const Plan& p) {
  if (!frame_out_.ok() || !art.has_pixels()) return;
  // Wholly outside the clip: nothing to do.
  const int ox = p.x(), oy = p.y();
  const Frame& f = frame_out_;
  if (ox >= f.clip_x + f.clip_w || oy >= f.clip_y + f.clip_h || ox + p.bw <= f.clip_x || oy + p.bh <= f.clip_y) return;
  // What SDL was asked to draw before lands under this.
  SDL_RenderFlush(r_);
  const long pixels = static_cast<long>(p.bw) * p.bh;
  switch (p.mode) {
    case Plan::Mode::Direct:
    case Plan::Mode::Big:
      return draw_direct(p, art);
    case Plan::Mode::BigSteady:
      return draw_tiled(p, art);
    case Plan::Mode::Still:
    case Plan::Mode::Moving: {
      Entry* e = find(p.key);
      if (!e && !may_prepare(pixels, p.mode == Plan::Mode::Moving)) return draw_direct(p, art);
      if (!e) e = prepare(p.key, art, p.bw, p.bh, {0, 0, p.bw, p.bh});
      return blit(*e, ox, oy);
    }
  }
}

void PreparedSprites::draw_tiled(const Plan& p, const ArtTexture& art) {
  const int x0 = p.x(), y0 = p.y(), bw = p.bw, bh = p.bh;
  const int cols = (bw + kTile - 1) / kTile, rows = (bh + kTile - 1) / kTile;
  const Frame& f = frame_out_;
  const int right = f.clip_x + f.clip_w - 1, bottom = f.clip_y + f.clip_h - 1;
  if (right - x0 < 0 || bottom - y0 < 0) return;  // wholly out of the clip
  // The tiles in the clip: from the first that reaches its left (top) edge to its right (bottom).
  const int i0 = std::max(0, (f.clip_x - x0) / kTile), j0 = std::max(0, (f.clip_y - y0) / kTile);
  const int i1 = std::min(cols - 1, (right - x0) / kTile), j1 = std::min(rows - 1, (bottom - y0) / kTile);
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      Key key = p.key;
      key.tile = j * cols + i;
      Entry* e = find(key);
      // A picture in view is prepared whole at once, so that it never shows half drawn.
      const Window win{i * kTile, j * kTile, std::min(kTile, bw - i * kTile), std::min(kTile, bh - j * kTile)};
      if (!e) e = prepare(key, art, bw, bh, win);
      if (e) blit(*e, x0 + win.x0, y0 + win.y0);
    }
}

}  // namespace eng::sdl
