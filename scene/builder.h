// A small fluent builder for scene content:
//
//   Builder b(world);
//   b.obj("HatPlace").at(0, 0.68f).box({.size = {0.7f, 0.35f, 0.3f}, .trigger = true}).under(head);
//
// Every call returns the node, so an object reads as one line. Definition structs carry the
// defaults; positions are local to the parent (world positions for roots).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/physics/physics.h"
#include "platform/render/picture.h"
#include "platform/render/renderers.h"
#include "platform/render/ui.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace ts::scene {

// Every screen's camera: half its height in world units.
inline constexpr float kCameraSize = 3.2f;

struct BoxDef {
  eng::Vec3 size{1, 1, 1};  // local units
  eng::Vec3 center{};
  bool trigger = false;
};

struct SpriteDef {
  eng::PictureRef picture{};
  int order = 0;
  std::string_view layer = "Default";
  eng::Color color{};
  bool flip_x = false;
};

struct SoundDef {
  std::string clip{};
  bool loop = false;
  float volume = 1;
  bool play_on_awake = false;
};

class Node {
 public:
  explicit Node(eng::Object& o) : o_(&o) {}

  eng::Object& get() const { return *o_; }
  operator eng::Object&() const { return *o_; }  // NOLINT: a node reads as its object
  eng::Object* operator->() const { return o_; }

  // Moves it under `parent`, keeping its local transform.
  Node& under(eng::Object& parent);
  Node& at(float x, float y, float z = 0);
  Node& at(eng::Vec3 p) { return at(p.x, p.y, p.z); }
  Node& scale(float s) { return scale(s, s); }
  Node& scale(float sx, float sy);
  Node& rot(float degrees);  // about z
  Node& flip();              // the mirror image: 180 degrees about y
  Node& tag(std::string t);
  Node& layer(int l);
  Node& active(bool on);

  Node& sprite(const SpriteDef& def);
  Node& sprite(eng::PictureRef pic, int order = 0, std::string_view layer = "Background") {
    return sprite({.picture = std::move(pic), .order = order, .layer = layer});
  }
  Node& mesh(eng::PictureRef pic, int order);
  Node& box(const BoxDef& def);
  Node& sound(const SoundDef& def);

  template <class T, class... Args>
  T& add(Args&&... args) {
    return o_->add<T>(std::forward<Args>(args)...);
  }
  // Adds a component and lets `f` fill it in, keeping the chain.
  template <class T, class F>
  Node& with(F&& f) {
    f(o_->add<T>());
    return *this;
  }

 private:
  eng::Object* o_;
};

// A UI picture, in reference pixels (centre of the canvas at 0, y up).
struct ImageDef {
  float x = 0, y = 0, w = 100, h = 100;
  eng::PictureRef picture{};  // null: a plain rectangle of `color`
  eng::Color color{1, 1, 1, 1};
  bool raycast = true;  // whether it takes presses
};

// A UI text, in reference pixels.
struct TextDef {
  float x = 0, y = 0, w = 100, h = 100;
  std::string text{};
  float font_size = 32;
  eng::Color color{1, 1, 1, 1};
  bool bold = false;
};

// A round UI button bound to an operation by name on a target object's component.
struct ButtonDef {
  float x = 0, y = 0;  // reference pixels, centre of the canvas at 0, y up
  float size = 110;
  eng::PictureRef face{};  // the button's own picture; null: a plain disc of `color`
  eng::PictureRef icon{};  // drawn on the face
  float icon_scale = 0.62f;
  eng::Color color{1, 1, 1, 1};
  eng::Object* target = nullptr;
  std::string component{};  // class name on the target; empty: any
  std::string op{};
};

class Builder {
 public:
  explicit Builder(eng::World& w) : w_(w) {}
  eng::World& world() const { return w_; }

  // A new object: a root, or under `parent` at its origin.
  Node obj(std::string name) { return Node(w_.create(std::move(name))); }
  Node obj(std::string name, eng::Object& parent) { return Node(w_.create(std::move(name), &parent)); }

  // An orthographic camera tagged "MainCamera" at (x, y, -10).
  Node camera(std::string name, eng::Object& parent, float x = 0, float y = 0);

  // UI: a canvas, and elements laid out in its reference pixels.
  Node canvas(std::string name, eng::Object& parent, int sort_order = 0);
  Node canvas(std::string name, int sort_order);  // a root canvas
  Node ui(std::string name, eng::Object& parent, float x, float y, float w, float h);
  Node image(std::string name, eng::Object& parent, const ImageDef& def);
  Node text(std::string name, eng::Object& parent, const TextDef& def);
  Node button(std::string name, eng::Object& parent, const ButtonDef& def);

 private:
  eng::World& w_;
};

}  // namespace ts::scene
