// Sprites made ready for the software renderer: scaled, turned, mirrored and tinted once on
// the CPU into a copy of their on-screen size, so that each frame only blends it 1:1 into the
// frame (see blend.h; SDL's software renderer is several times slower drawing scaled, tinted
// or rotated pictures, and blends even where a picture is clear or opaque).
// A still picture is prepared once it looked the same for two frames; pictures that turn or
// pulse snap to a grid of turns and sizes fine enough to look smooth, so that the copies made
// on one swing serve the next ones. Pictures much bigger than the screen are prepared in tiles,
// and only the tiles in view. All copies share one memory budget, least recently used first out.
// Internal to the SDL layer.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/render/picture.h"
#include "platform/sdl/blend.h"
#include "platform/sdl/resample.h"

namespace eng::sdl {

struct ArtTexture;

class PreparedSprites {
 public:
  // Bytes of all copies together: a few screens' worth of the view drawn into, within a cap.
  // Pictures without a copy are resampled straight into the frame, so a smaller budget costs
  // time (the menu's turning logo mostly) rather than looks: six screens keep the menu at about
  // 3 ms a frame at 1200 x 800 and the game's memory near 100 MB.
  static constexpr std::size_t kDefaultBudget = 64u << 20;
  static constexpr std::size_t kMinBudget = 12u << 20;
  static constexpr std::size_t kBudgetScreens = 6;

  struct Key {
    std::uint64_t art = 0;
    std::int32_t m[4] = {0, 0, 0, 0};  // the map in quarter pixels
    std::uint32_t tint = 0;
    std::int32_t tile = -1;  // -1: the whole box
    bool operator==(const Key&) const = default;
  };
  // How a quad is drawn this frame, decided once a frame for each drawer: the picture's map
  // (snapped to a grid for moving pictures) and box. Its pixels depend on nothing else, however
  // it is drawn (from a copy, resampled straight, in tiles, in parts).
  struct Plan {
    // Direct: seen first (or skewed), resampled straight; Still: drawn the same last frame, from a
    // copy once there is room; Moving: snapped, from a copy where there is room to spare; Big:
    // too big for one copy, resampled straight; BigSteady: the same, still, from copies in tiles.
    enum class Mode : std::uint8_t { Direct, Still, Moving, Big, BigSteady };
    Key key;
    Quad q;
    int bw = 0, bh = 0;
    Mode mode = Mode::Direct;
    // The box's top left corner in the view.
    int x() const;
    int y() const;
    // Everything that decides what it looks like: its map, tint, box and place.
    std::uint64_t look() const;
  };

  explicit PreparedSprites(SDL_Renderer* r, std::size_t budget = kDefaultBudget) : r_(r), cap_bytes_(budget) {}
  ~PreparedSprites();
  PreparedSprites(const PreparedSprites&) = delete;
  PreparedSprites& operator=(const PreparedSprites&) = delete;

  // Once per frame, with the frame drawn into (its clip rectangle is the view). Nothing is
  // drawn into an empty frame.
  void begin_frame(const Frame& frame);
  // Plans the quad for this frame; false to draw it another way (a picture without pixels, no
  // frame). `who` is what draws it, to tell still pictures from moving ones: plan each drawer
  // once a frame.
  bool plan(const void* who, const ArtTexture& art, const Quad& q, Color tint, Plan& out);
  // Draws a planned quad inside the clip, from a prepared copy, or resampled straight into the
  // frame where it has none (yet). SDL's own drawing queued before is done first.
  void draw(const ArtTexture& art, const Plan& p);
  // Clips the drawing from now on to the part `x, y, w, h` of the view.
  void clip(int x, int y, int w, int h) { frame_out_ = frame_view_.clipped(x, y, w, h); }

  // Takes effect from the next frame on.
  void set_cap(std::size_t bytes) { cap_bytes_ = bytes; }
  std::size_t count() const { return cache_.size(); }
  // Frees the premultiplied pictures the last frame did not use.
  void drop_unused_sources();
  std::size_t bytes() const { return bytes_; }

 private:
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  using Order = std::list<Key>;  // least recently used first
  struct Entry {
    RunImage img;
    long last_used = 0;
    Order::iterator in_order;
  };
  using Cache = std::unordered_map<Key, Entry, KeyHash>;
  struct Seen {
    Key key;
    long frame = 0;
  };
  struct Source {
    Premultiplied pm;
    long last_used = 0;
  };

  Entry* find(const Key& key);
  void drop(Cache::iterator it);
  // Makes the copy of `win` of the box for `key`; null when SDL cannot.
  Entry* prepare(const Key& key, const ArtTexture& art, int bw, int bh, const Window& win);
  // The picture's pixels premultiplied, made on first use.
  const Premultiplied& source(const ArtTexture& art);
  Resampler resampler(const Key& key, const ArtTexture& art, int bw, int bh);
  // Resamples the picture for `key` into the window `win` of its box, into scratch_.
  void fill(const Key& key, const ArtTexture& art, int bw, int bh, const Window& win);
  // A picture with no copy: resampled straight into the frame, only the part in the clip.
  void draw_direct(const Plan& p, const ArtTexture& art);
  void draw_tiled(const Plan& p, const ArtTexture& art);
  // A copy (or tile) drawn with its top left corner at (x, y) of the view.
  void blit(const Entry& e, int x, int y);
  bool may_prepare(long pixels, bool moving) const;
  // Frees copies unused for a while, then the least recently used until within the budget;
  // never what this or the last frame drew.
  void evict();
  void evict_over_budget();

  SDL_Renderer* r_;
  std::size_t cap_bytes_;
  std::size_t budget_bytes_ = 0;
  Cache cache_;
  Order order_;
  std::unordered_map<const void*, Seen> seen_;  // what each drawer drew last
  std::unordered_map<std::uint64_t, Source> sources_;  // by picture id
  std::vector<std::uint32_t> scratch_;
  std::size_t bytes_ = 0;
  long frame_ = 0;
  long budget_ = 0;  // pixels still to prepare this frame
  Frame frame_view_;  // the whole view
  Frame frame_out_;   // the view clipped to where drawing goes now
};

}  // namespace eng::sdl
