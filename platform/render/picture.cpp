#include "platform/render/picture.h"

#include <algorithm>
#include <cstring>

#include "platform/jobs/background.h"

namespace eng {

namespace {
// A picture of no size would vanish and divide by zero in the renderer; keep it visible.
constexpr float kMinSize = 0.001f;
float sane(float v) { return v > kMinSize ? v : kMinSize; }
}  // namespace

namespace {

// Packed pixels are words: a header, then its pixels. A header with the top bit set is a run of
// (header & kRun - 1) copies of the one pixel after it; otherwise that many pixels follow as
// they are. Painted art is mostly flat fills, clear surroundings and vertical gradients (equal
// along a row), so runs take most of it.
constexpr std::uint32_t kRun = 0x80000000u;
constexpr std::size_t kMinRun = 3;  // shorter repeats stay in the pixels as they are

std::uint32_t load(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

std::vector<std::uint32_t> pack_runs(const std::vector<std::uint8_t>& rgba) {
  const std::size_t n = rgba.size() / 4;
  const std::uint8_t* px = rgba.data();
  std::vector<std::uint32_t> out;
  std::size_t literal = 0;  // first pixel not written yet
  const auto flush = [&](std::size_t end) {
    if (end <= literal) return;
    out.push_back(static_cast<std::uint32_t>(end - literal));
    const std::size_t at = out.size();
    out.resize(at + (end - literal));
    std::memcpy(out.data() + at, px + literal * 4, (end - literal) * 4);
  };
  for (std::size_t i = 0; i < n;) {
    const std::uint32_t v = load(px + i * 4);
    std::size_t j = i + 1;
    while (j < n && load(px + j * 4) == v) ++j;
    if (j - i >= kMinRun) {
      flush(i);
      out.push_back(kRun | static_cast<std::uint32_t>(j - i));
      out.push_back(v);
      literal = j;
    }
    i = j;
  }
  flush(n);
  return out;
}

// False when the words do not make exactly `bytes` bytes of pixels.
bool unpack_runs(const std::vector<std::uint32_t>& packed, std::size_t bytes, std::vector<std::uint8_t>& out) {
  out.resize(bytes);
  const std::size_t n = bytes / 4;
  std::size_t at = 0;
  for (std::size_t i = 0; i < packed.size();) {
    const std::uint32_t h = packed[i++];
    const std::size_t count = h & (kRun - 1);
    if (count > n - at) return false;
    if (h & kRun) {
      if (i >= packed.size()) return false;
      const std::uint32_t v = packed[i++];
      for (std::size_t k = 0; k < count; ++k) std::memcpy(out.data() + (at + k) * 4, &v, 4);
    } else {
      if (count > packed.size() - i) return false;
      std::memcpy(out.data() + at * 4, packed.data() + i, count * 4);
      i += count;
    }
    at += count;
  }
  return at == n;
}

}  // namespace

std::shared_ptr<Texture> Texture::make_lazy(int w, int h, Paint paint) {
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->version = 1;
  if (paint) {
    t->paint_ = std::move(paint);
    t->due_.store(true, std::memory_order_release);
    background::queue(t, [](void* p) { static_cast<Texture*>(p)->paint_packed(); });
  }
  return t;
}

Texture& Texture::operator=(const Texture& o) {
  if (this == &o) return *this;
  std::scoped_lock lock(mutex_, o.mutex_);
  width = o.width;
  height = o.height;
  rgba = o.rgba;
  version = o.version;
  paint_ = o.paint_;
  painted_.store(o.painted_.load(std::memory_order_relaxed), std::memory_order_release);
  packed_ = o.packed_;
  packed_version_ = o.packed_version_;
  due_.store(o.due_.load(std::memory_order_relaxed), std::memory_order_release);
  return *this;
}

void Texture::paint_locked() {
  rgba = paint_();
  paint_ = nullptr;  // frees what the painting needed
  painted_.store(true, std::memory_order_release);
  due_.store(false, std::memory_order_release);
}

std::shared_ptr<Texture> Texture::make_packable(int w, int h, std::vector<std::uint8_t> px) {
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->version = 1;
  t->rgba = std::move(px);
  t->painted_.store(true, std::memory_order_release);
  return t;
}

const std::vector<std::uint8_t>& Texture::pixels() {
  if (!read_.load(std::memory_order_relaxed)) read_.store(true, std::memory_order_relaxed);
  if (!due_.load(std::memory_order_acquire)) return rgba;
  std::lock_guard lock(mutex_);
  if (due_.load(std::memory_order_relaxed)) {
    if (paint_) {
      paint_locked();
    } else {
      const std::size_t bytes = static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4;
      // Packed pixels that do not fit the size (never made so) show as clear, not as garbage.
      if (!unpack_runs(packed_, bytes, rgba)) rgba.assign(bytes, 0);
      due_.store(false, std::memory_order_release);
    }
  }
  return rgba;
}

void Texture::paint_packed() {
  {
    std::lock_guard lock(mutex_);
    if (!due_.load(std::memory_order_relaxed) || !paint_) return;
    paint_locked();
  }
  release();
}

bool Texture::release() {
  std::lock_guard lock(mutex_);
  if (due_.load(std::memory_order_relaxed) || !painted_.load(std::memory_order_relaxed) || rgba.empty()) return false;
  if (packed_version_ != version) {
    packed_ = pack_runs(rgba);
    packed_version_ = version;
    // Barely smaller: not worth unpacking on every return.
    if (packed_.size() * 4 > rgba.size() / 2) std::vector<std::uint32_t>().swap(packed_);
    packed_.shrink_to_fit();
  }
  if (packed_.empty()) return false;
  std::vector<std::uint8_t>().swap(rgba);
  due_.store(true, std::memory_order_release);
  return true;
}

std::size_t Texture::packed_bytes() const {
  std::lock_guard lock(mutex_);
  return packed_.size() * sizeof(std::uint32_t);
}

std::shared_ptr<const Picture> Picture::make_emoji(std::string name, std::string emoji, float size) {
  auto p = std::make_shared<Picture>();
  p->name = std::move(name);
  p->kind = Kind::Emoji;
  p->emoji = std::move(emoji);
  p->width = p->height = sane(size);
  return p;
}

std::shared_ptr<const Picture> Picture::make_shape(std::string name, Shape shape, float w, float h) {
  auto p = std::make_shared<Picture>();
  p->name = std::move(name);
  p->kind = Kind::Shape;
  shape.corner = std::clamp(shape.corner, 0.0f, 0.5f);
  shape.outline_width = std::clamp(shape.outline_width, 0.0f, 0.5f);
  p->shape = shape;
  p->width = sane(w);
  p->height = sane(h);
  return p;
}

std::shared_ptr<const Picture> Picture::make_texture(std::string name, std::shared_ptr<Texture> tex, float w,
                                                     float h) {
  auto p = std::make_shared<Picture>();
  p->name = std::move(name);
  p->kind = Kind::Texture;
  // A missing side follows the texture's aspect; with neither, the height is one unit.
  const float aspect = tex && tex->width > 0 && tex->height > 0
                           ? static_cast<float>(tex->width) / static_cast<float>(tex->height)
                           : 1.0f;
  if (!(w > 0) && !(h > 0)) h = 1;
  if (!(w > 0)) w = h * aspect;
  if (!(h > 0)) h = w / aspect;
  p->texture = std::move(tex);
  p->width = sane(w);
  p->height = sane(h);
  return p;
}

}  // namespace eng
