// Pictures: what a sprite, mesh part or image shows. A picture is a colour emoji, a drawn
// shape or a texture of pixels; the renderer turns each into a texture once and caches it.
// Pictures are shared and immutable once built; switching a sprite's picture swaps the pointer.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// A share in 0..1 (clamped) to a byte, rounding halves up as std::lround does, for far less:
// painting calls it for every channel of every pixel.
inline std::uint8_t unit_byte(float v) {
  const float s = std::min(std::max(v, 0.0f), 1.0f) * 255.0f;
  const int i = static_cast<int>(s);
  return static_cast<std::uint8_t>(i + (s - static_cast<float>(i) >= 0.5f ? 1 : 0));
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }
};

// Pixels in memory (RGBA, 8 bits each, rows top to bottom). `version` changes when refilled.
// A texture can also be made with its size alone and its pixels painted when first asked for
// (`pixels()`), or earlier by the background worker; until then `rgba` is empty.
// A painted texture is kept packed (runs of equal pixels, a fraction of the size for painted
// art): the background worker packs what it paints ahead, and the renderer drops the unpacked
// pixels of textures it has not drawn for a while (`release()`); `pixels()` unpacks them again.
struct Texture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint64_t version = 0;

  Texture() = default;
  // A copy of a texture still due is due too, painted by the same function.
  Texture(const Texture& o) { *this = o; }
  Texture& operator=(const Texture& o);

  using Paint = std::function<std::vector<std::uint8_t>()>;
  // A texture of `w` x `h` pixels that `paint` fills (with w * h * 4 bytes) on first use.
  // It is queued for the background worker, which paints it early once started.
  static std::shared_ptr<Texture> make_lazy(int w, int h, Paint paint);

  // The pixels, painted or unpacked now if they are still due. Safe from any thread; the
  // reference holds until the next release().
  const std::vector<std::uint8_t>& pixels();
  // Still to be painted (pixels packed meanwhile are not due: they are unpacked in a moment).
  bool due() const { return due_.load(std::memory_order_acquire) && !painted_.load(std::memory_order_acquire); }
  // Painted, packed and the unpacked pixels freed, unless that has happened already; the
  // background worker's job. Safe from any thread.
  void paint_packed();
  // Frees the unpacked pixels of a painted texture when its packed form is much smaller (it is
  // made now if need be); false when nothing was freed. Only where nothing holds pixels().
  bool release();
  // Bytes of the packed form (0 when there is none), for tests and measurements.
  std::size_t packed_bytes() const;
  // Pixels made by the caller (a renderer's own copy of a glyph or a shape), packed and freed
  // like painted ones.
  static std::shared_ptr<Texture> make_packable(int w, int h, std::vector<std::uint8_t> rgba);
  // Whether pixels() was asked for since the last call, which forgets it.
  bool take_read() { return read_.exchange(false, std::memory_order_relaxed); }

 private:
  void paint_locked();

  mutable std::mutex mutex_;
  Paint paint_;
  std::atomic<bool> painted_{false};     // made by `paint_` or given to be packed: may be packed
  std::vector<std::uint32_t> packed_;    // the pixels as runs, once packed
  std::uint64_t packed_version_ = 0;     // the version `packed_` holds
  std::atomic<bool> due_{false};         // `rgba` is still to be painted or unpacked
  std::atomic<bool> read_{false};        // pixels() was asked for
};

enum class ShapeKind { Rect, RoundRect, Ellipse, Triangle };

struct Shape {
  ShapeKind kind = ShapeKind::Rect;
  Color fill;
  Color fill_bottom{0, 0, 0, 0};  // alpha > 0: vertical gradient from `fill` (top) to this
  Color outline{0, 0, 0, 0};      // alpha > 0: drawn outline
  float corner = 0.2f;            // RoundRect corner radius, as a share of the shorter side
  float outline_width = 0.04f;    // as a share of the shorter side
};

struct Picture {
  enum class Kind { Emoji, Shape, Texture };

  std::string name;            // what the game looks pictures up by
  Kind kind = Kind::Shape;
  std::string emoji;           // UTF-8 text of one emoji (Kind::Emoji)
  Shape shape;                 // Kind::Shape
  std::shared_ptr<Texture> texture;  // Kind::Texture
  float width = 1;             // size in world units at scale 1
  float height = 1;

  static std::shared_ptr<const Picture> make_emoji(std::string name, std::string emoji, float size);
  static std::shared_ptr<const Picture> make_shape(std::string name, Shape shape, float w, float h);
  // A side of 0 or less follows the texture's aspect; with neither side given, the height is 1.
  // The texture is shared: refilling it (and bumping `version`) changes what the picture shows.
  static std::shared_ptr<const Picture> make_texture(std::string name, std::shared_ptr<Texture> tex,
                                                     float w, float h);
};

using PictureRef = std::shared_ptr<const Picture>;

}  // namespace eng
