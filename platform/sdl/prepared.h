// Sprites made ready for the software renderer: scaled, turned, mirrored and tinted once on
// the CPU into a texture of their on-screen size, so that each frame only blends it 1:1.
// SDL's software renderer is several times slower drawing scaled, tinted or rotated copies.
// A still picture is prepared once it looked the same for two frames; pictures that turn or
// pulse snap to a grid of turns and sizes fine enough to look smooth, so that the copies made
// on one swing serve the next ones. Pictures much bigger than the screen are prepared in tiles,
// and only the tiles in view. All copies share one memory budget, least recently used first out.
// Internal to the SDL layer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/picture.h"

namespace eng::sdl {

struct ArtTexture;

// A picture's place on screen, in viewport pixels with y down: its centre, the vector its full
// width spans (ex) and the one its full height spans upwards (ey).
struct Quad {
  float cx = 0, cy = 0;
  float exx = 0, exy = 0, eyx = 0, eyy = 0;
};

// The part of a prepared box to fill: `x0, y0` from its top left corner, `w` x `h` pixels.
struct Window {
  int x0 = 0, y0 = 0, w = 0, h = 0;
};

// Resamples `src` (RGBA, straight alpha, sw x sh) through the map that takes the source's full
// width to (exx, exy) and its full height, upwards, to (eyx, eyy), tinted, into a box of
// `bw` x `bh` pixels with the quad's centre at its middle. Only the window `win` of the box is
// made; the result is its BGRA bytes (the software renderer's own format, so that drawing it is
// a plain blend).
void transform_to_bgra(const std::uint8_t* src, int sw, int sh, const Quad& map, Color tint, int bw, int bh,
                       const Window& win, std::vector<std::uint8_t>& out);

class PreparedSprites {
 public:
  // Bytes of all copies together: a few screens' worth of the view drawn into, within a cap.
  static constexpr std::size_t kDefaultBudget = 64u << 20;
  static constexpr std::size_t kMinBudget = 12u << 20;
  static constexpr std::size_t kBudgetScreens = 12;

  explicit PreparedSprites(SDL_Renderer* r, std::size_t budget = kDefaultBudget) : r_(r), cap_bytes_(budget) {}
  ~PreparedSprites();
  PreparedSprites(const PreparedSprites&) = delete;
  PreparedSprites& operator=(const PreparedSprites&) = delete;

  // Once per frame, with the size of the area drawn into.
  void begin_frame(int view_w, int view_h);
  // Draws the quad if it can be prepared (its picture has pixels, it is neither skewed nor
  // fading, and this frame's budget of new preparations is not spent); false to draw it another
  // way. `who` is what draws it, to tell still pictures from moving ones.
  bool draw(const void* who, const ArtTexture& art, const Quad& q, Color tint);

  // Takes effect from the next frame on.
  void set_cap(std::size_t bytes) { cap_bytes_ = bytes; }
  std::size_t count() const { return cache_.size(); }
  std::size_t bytes() const { return bytes_; }

 private:
  struct Key {
    std::uint64_t art = 0;
    std::int32_t m[4] = {0, 0, 0, 0};  // the map in quarter pixels
    std::uint32_t tint = 0;
    std::int32_t tile = -1;  // -1: the whole box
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
  struct Seen {
    Key key;
    long frame = 0;
  };
  // A moving picture's copy remade in place whenever its snapped map changes, for when the
  // budget holds no more copies: one per drawer, dropped once the drawer stops drawing.
  struct Live {
    Key key;
    Entry entry;
  };

  using Cache = std::unordered_map<Key, Entry, KeyHash>;

  Entry* find(const Key& key);
  Cache::iterator drop(Cache::iterator it);
  // Makes the copy of `win` of the box for `key`; null when SDL cannot.
  Entry* prepare(const Key& key, const ArtTexture& art, int bw, int bh, const Window& win);
  // Resamples the picture for `key` into the window `win` of its box, into scratch_.
  void fill(const Key& key, const ArtTexture& art, int bw, int bh, const Window& win);
  bool draw_live(const void* who, const Key& key, const ArtTexture& art, const Quad& q, int bw, int bh);
  void drop_idle_live();
  bool draw_tiled(const Key& key, const ArtTexture& art, const Quad& q, int bw, int bh);
  void blit(Entry& e, int x, int y);
  bool may_prepare(long pixels, bool moving) const;
  void evict();
  // The least recently used first, until within the budget; never what this or the last frame drew.
  void evict_over_budget();

  SDL_Renderer* r_;
  std::size_t cap_bytes_;
  std::size_t budget_bytes_ = 0;
  Cache cache_;
  std::unordered_map<const void*, Seen> seen_;  // what each drawer drew last
  std::unordered_map<const void*, Live> live_;
  std::vector<std::uint8_t> scratch_;
  std::size_t bytes_ = 0;
  long frame_ = 0;
  long budget_ = 0;  // pixels still to prepare this frame
  int view_w_ = 0, view_h_ = 0;
};

}  // namespace eng::sdl
