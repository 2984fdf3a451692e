// Draws a world through an SDL renderer: the main camera's view letterboxed to 3:2 inside the
// output, world renderers in draw order (sorting layer, sorting order, depth with larger z
// further away, creation order), then the UI canvases on top, in sort order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/picture.h"
#include "platform/scene/math.h"
#include "platform/sdl/viewport.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_FRect;

namespace eng {
class World;
class Renderer;
class Canvas;
class Object;
struct Mat4;
}  // namespace eng

namespace eng::sdl {

class Art;
class PreparedSprites;
struct ArtTexture;

class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears the output (bars black, the view in the camera's background colour) and draws the
  // frame. Also tells the world its viewport size, so that UI layout and input agree with
  // what is drawn. Does not present. Unless `force`, a frame that would look exactly like the
  // last one drawn is not drawn again: false then, and the output still holds that frame.
  bool draw(World& world, int out_w, int out_h, bool force = true);

  const Viewport& viewport() const { return vp_; }
  // The surface a software renderer draws into, where prepared copies are drawn straight into;
  // without one they are not used. Set again whenever it may have changed (a window's surface
  // does when the window is resized).
  void set_target(SDL_Surface* s) { target_ = s; }
  // Software renderers draw world sprites from prepared copies (see prepared.h); tests turn
  // it off to check the direct path too.
  void set_prepare_sprites(bool on) { prepare_ = on && prepared_; }
  void set_prepared_cap(std::size_t bytes);
  std::size_t prepared_count() const;
  // After a frame drawn long after the last one (a screenshot): what it did not read is kept
  // packed, and the working copies it did not use are freed.
  void trim();
  std::size_t prepared_bytes() const;
  // Quads drawn in the last frame (after culling), for benchmarks and tests.
  int drawn() const { return drawn_; }

 private:
  struct Item {
    const Renderer* r;
    int rank;
    int order;
    float z;
    std::uint64_t serial;
    std::uint32_t seq;
  };
  struct View {
    Vec3 centre;
    float kx = 1, ky = 1;  // viewport pixels per world unit
  };

  // Everything inside the view; in a dry pass only noted into sig_.
  void scene(World& world);
  void note(const void* data, std::size_t n);
  void fill(const SDL_FRect& r, Color c);
  void draw_world(World& world);
  void draw_ui(World& world);
  void draw_canvas(World& world, Object& node);
  void draw_ui_element(World& world, Object& obj);
  // A picture-sized quad through an object's world matrix. `w` x `h` in local units.
  // `who` identifies the drawer from frame to frame (see PreparedSprites::draw).
  void draw_quad(const void* who, const ArtTexture& art, const Mat4& m, float w, float h, Color tint, bool flip_x);

  SDL_Renderer* r_;
  std::unique_ptr<Art> art_;
  std::unique_ptr<PreparedSprites> prepared_;
  bool prepare_ = false;
  SDL_Surface* target_ = nullptr;
  Viewport vp_;
  View view_;
  int drawn_ = 0;
  bool dry_ = false;
  bool drew_ = false;
  std::uint64_t sig_ = 0, last_sig_ = 0;  // what the frame shows, and what the last one drawn showed
  std::vector<Renderer*> found_;
  std::vector<Item> items_;
  std::vector<Canvas*> canvases_;
};

}  // namespace eng::sdl
