// Sprites made ready for the software renderer: scaled, turned, mirrored and tinted once on
// the CPU into a texture of their on-screen size, so that each frame only blends it 1:1.
// SDL's software renderer is several times slower drawing scaled, tinted or rotated copies;
// a scene mostly stands still, so the same prepared sprite serves frame after frame.
// Internal to the SDL layer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/picture.h"

namespace eng::sdl {

struct ArtTexture;

// Resamples `src` (RGBA, straight alpha, sw x sh) through the map that takes the source's full
// width to the screen vector (exx, exy) and its full height, upwards, to (eyx, eyy) (pixels,
// y down), tinted. The result is `bw` x `bh` pixels of BGRA bytes (the software renderer's
// own format, so that drawing it is a plain blend) with the quad's centre at its middle.
void transform_to_bgra(const std::uint8_t* src, int sw, int sh, float exx, float exy, float eyx, float eyy, Color tint,
                    int bw, int bh, std::vector<std::uint8_t>& out);

class PreparedSprites {
 public:
  explicit PreparedSprites(SDL_Renderer* r) : r_(r) {}
  ~PreparedSprites();
  PreparedSprites(const PreparedSprites&) = delete;
  PreparedSprites& operator=(const PreparedSprites&) = delete;

  void begin_frame();
  // Draws the quad centred at (cx, cy) if it can be prepared (it has pixels, is not too big,
  // and this frame's budget of new preparations is not spent); false to draw it another way.
  // `who` is what draws it: a quad that looked different last frame is animating, and
  // preparing a copy that is used only once costs more than drawing it directly.
  bool draw(const void* who, const ArtTexture& art, float cx, float cy, float exx, float exy, float eyx, float eyy,
            Color tint);

  std::size_t count() const { return cache_.size(); }

 private:
  struct Key {
    std::uint64_t art;
    std::int32_t m[4];  // the map in quarter pixels
    std::uint32_t tint;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    long last_used = 0;
  };

  SDL_Renderer* r_;
  struct Seen {
    Key key;
    long frame;
  };
  std::unordered_map<Key, Entry, KeyHash> cache_;
  std::unordered_map<const void*, Seen> seen_;  // what each drawer drew last
  std::vector<std::uint8_t> scratch_;
  std::size_t bytes_ = 0;
  long frame_ = 0;
  long budget_ = 0;  // pixels still to prepare this frame
};

}  // namespace eng::sdl
