#include "platform/render/picture.h"

#include <algorithm>

namespace eng {

namespace {
// A picture of no size would vanish and divide by zero in the renderer; keep it visible.
constexpr float kMinSize = 0.001f;
float sane(float v) { return v > kMinSize ? v : kMinSize; }
}  // namespace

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
