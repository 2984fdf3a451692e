#include "platform/render/picture.h"

#include <algorithm>

#include "platform/jobs/background.h"

namespace eng {

namespace {
// A picture of no size would vanish and divide by zero in the renderer; keep it visible.
constexpr float kMinSize = 0.001f;
float sane(float v) { return v > kMinSize ? v : kMinSize; }
}  // namespace

std::shared_ptr<Texture> Texture::make_lazy(int w, int h, Paint paint) {
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->version = 1;
  if (paint) {
    t->paint_ = std::move(paint);
    t->due_.store(true, std::memory_order_release);
    background::queue(t, [](void* p) { static_cast<Texture*>(p)->pixels(); });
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
  due_.store(o.due_.load(std::memory_order_relaxed), std::memory_order_release);
  return *this;
}

const std::vector<std::uint8_t>& Texture::pixels() {
  if (!due_.load(std::memory_order_acquire)) return rgba;
  std::lock_guard lock(mutex_);
  if (due_.load(std::memory_order_relaxed)) {
    rgba = paint_();
    paint_ = nullptr;  // frees what the painting needed
    due_.store(false, std::memory_order_release);
  }
  return rgba;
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
