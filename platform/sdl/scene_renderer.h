// Draws a world through an SDL renderer: the main camera's view letterboxed to 3:2 inside the
// output, world renderers in draw order (sorting layer, sorting order, depth with larger z
// further away, creation order), then the UI canvases on top, in sort order.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/picture.h"
#include "platform/scene/math.h"
#include "platform/sdl/viewport.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Rect;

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
struct Quad;

class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Clears the output (bars black, the view in the camera's background colour) and draws the
  // frame. Also tells the world its viewport size, so that UI layout and input agree with
  // what is drawn. Does not present. Unless `force`, a frame that would look exactly like the
  // last one drawn is not drawn again: false then, and the output still holds that frame; and
  // where the output is a surface the software renderer drew the last frame into, only the
  // parts that changed are drawn again (see changed()).
  bool draw(World& world, int out_w, int out_h, bool force = true);
  // The rectangles of the output the last frame drawn changed, in output pixels: empty when it
  // was drawn whole.
  const std::vector<SDL_Rect>& changed() const { return changed_; }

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
  struct Cmd;  // one thing to draw (scene_renderer.cpp)

  // Everything inside the view, into cmds_ in draw order.
  void record(World& world);
  void record_world(World& world);
  void record_ui(World& world);
  void record_canvas(World& world, Object& node);
  void record_ui_element(World& world, Object& obj);
  void fill(const SDL_FRect& r, Color c);
  // A picture-sized quad through an object's world matrix. `w` x `h` in local units.
  // `who` identifies the drawer from frame to frame (see PreparedSprites::plan).
  void quad(const void* who, const ArtTexture& art, const Mat4& m, float w, float h, Color tint, bool flip_x);
  // A UI picture: `src` its part (null: all of it), `d` where in the view, turned by `turn` degrees.
  void ui_copy(const void* who, const ArtTexture& art, const SDL_Rect* src, const SDL_FRect& d, double turn, Color tint);
  // Where this frame differs from the last one drawn, into changed_ (view pixels); false when
  // it must be drawn whole.
  bool find_changes();
  // The background and every command touching the part of the view SDL's clip is set to.
  void replay(const SDL_Rect& part);
  void exec(const Cmd& c);
  // Plans `cmd` for the prepared copies; false where they do not draw it.
  bool planned(Cmd& cmd, const void* who, const ArtTexture& art, const Quad& q, Color tint);

  SDL_Renderer* r_;
  std::unique_ptr<Art> art_;
  std::unique_ptr<PreparedSprites> prepared_;
  bool prepare_ = false;
  SDL_Surface* target_ = nullptr;
  Viewport vp_;
  View view_;
  int drawn_ = 0;
  bool drew_ = false;
  // What the whole frame shows (the view, the background), this frame and the last one drawn.
  std::uint64_t global_ = 0, last_global_ = 0;
  SDL_Surface* last_target_ = nullptr;
  std::uint8_t bg_[3] = {0, 0, 0};
  std::vector<Cmd> cmds_, last_cmds_;
  std::vector<SDL_Rect> changed_;
  std::vector<SDL_Rect> open_, next_;  // find_changes' rectangles still growing down, by row
  std::vector<std::uint8_t> cells_;
  std::vector<std::uint64_t> common_, last_common_;
  std::unordered_map<std::uint64_t, int> counts_;
  std::vector<Renderer*> found_;
  std::vector<Item> items_;
  std::vector<Canvas*> canvases_;
};

}  // namespace eng::sdl
