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

void box_size(const Quad& q, int& bw, int& bh) {
  bw = static_cast<int>(std::ceil(std::fabs(q.exx) + std::fabs(q.eyx))) + 2;
  bh = static_cast<int>(std::ceil(std::fabs(q.exy) + std::fabs(q.eyy))) + 2;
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

void PreparedSprites::begin_frame(const Frame& frame) {
  ++frame_;
  frame_out_ = frame;
  const int view_w = frame.ok() ? frame.w : 0, view_h = frame.ok() ? frame.h : 0;
  view_w_ = view_w;
  view_h_ = view_h;
  const std::size_t screens = static_cast<std::size_t>(std::max(0, view_w)) * static_cast<std::size_t>(std::max(0, view_h)) * 4 * kBudgetScreens;
  budget_bytes_ = std::min(cap_bytes_, std::max(std::min(kMinBudget, cap_bytes_), screens));
  if (frame_ % 256 == 0) std::erase_if(seen_, [&](const auto& kv) { return kv.second.frame < frame_ - 2; });
  budget_ = kFrameBudgetPixels;
  evict();
  std::erase_if(sources_, [&](const auto& kv) { return kv.second.last_used < frame_ - kKeepSourceFrames; });
}

void PreparedSprites::drop_unused_sources() {
  std::erase_if(sources_, [&](const auto& kv) { return kv.second.last_used < frame_; });
}

PreparedSprites::Cache::iterator PreparedSprites::drop(Cache::iterator it) {
  bytes_ -= it->second.img.bytes();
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
  Entry& made = cache_[key];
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

bool PreparedSprites::draw_direct(const Key& key, const ArtTexture& art, const Quad& q, int bw, int bh) {
  const int ox = static_cast<int>(std::lround(q.cx - static_cast<float>(bw) * 0.5f));
  const int oy = static_cast<int>(std::lround(q.cy - static_cast<float>(bh) * 0.5f));
  // Only the part of the box in view is resampled, a row at a time, straight into the frame.
  const int x0 = std::max(0, -ox), x1 = std::min(bw, frame_out_.w - ox);
  const int y0 = std::max(0, -oy), y1 = std::min(bh, frame_out_.h - oy);
  if (x1 <= x0 || y1 <= y0) return true;
  const Resampler rs = resampler(key, art, bw, bh);
  scratch_.resize(static_cast<std::size_t>(x1 - x0));
  for (int y = y0; y < y1; ++y) {
    rs.row(y, x0, x1, scratch_.data());
    std::uint32_t* out = frame_out_.px + static_cast<std::ptrdiff_t>(frame_out_.y + oy + y) * frame_out_.pitch + frame_out_.x + ox + x0;
    blend_span(out, scratch_.data(), x1 - x0);
  }
  return true;
}

void PreparedSprites::blit(const Entry& e, int x, int y) { e.img.draw(frame_out_, x, y); }

bool PreparedSprites::draw(const void* who, const ArtTexture& art, const Quad& q, Color tint) {
  if (!art.has_pixels() || !frame_out_.ok()) return false;
  // What SDL was asked to draw before lands under this.
  SDL_RenderFlush(r_);
  Key key{art.id, {quarter(q.exx), quarter(q.exy), quarter(q.eyx), quarter(q.eyy)}, tint_bits(tint, 1), -1};
  auto [at, fresh] = seen_.try_emplace(who);
  Seen& seen = at->second;
  const bool steady = seen.frame == frame_ - 1 && seen.key == key;
  const bool first = fresh || seen.frame < frame_ - 1;
  seen = {key, frame_};
  int bw = 0, bh = 0;
  box_size(q, bw, bh);
  // Whatever has no copy (yet) is resampled straight into the frame, so that it looks the same.
  if (static_cast<long>(bw) * bh > kWholePixels) return steady ? draw_tiled(key, art, q, bw, bh) : draw_direct(key, art, q, bw, bh);

  Entry* e = find(key);
  if (!e && !steady) {
    // Seen for the first time: wait a frame to tell a still picture from a moving one.
    if (first) return draw_direct(key, art, q, bw, bh);
    // Drawn last frame, and differently: moving. A skewed map has no grid to snap to.
    if (skewed(q)) return draw_direct(key, art, q, bw, bh);
    Quad snapped = q;
    snap(snapped);
    key = {art.id, {quarter(snapped.exx), quarter(snapped.exy), quarter(snapped.eyx), quarter(snapped.eyy)},
           tint_bits(tint, kTintStep), -1};
    box_size(snapped, bw, bh);
    e = find(key);
    if (!e && !may_prepare(static_cast<long>(bw) * bh, true)) return draw_direct(key, art, snapped, bw, bh);
  } else if (!e && !may_prepare(static_cast<long>(bw) * bh, false)) {
    return draw_direct(key, art, q, bw, bh);
  }
  if (!e) e = prepare(key, art, bw, bh, {0, 0, bw, bh});
  blit(*e, static_cast<int>(std::lround(q.cx - static_cast<float>(e->img.width()) * 0.5f)),
       static_cast<int>(std::lround(q.cy - static_cast<float>(e->img.height()) * 0.5f)));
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
