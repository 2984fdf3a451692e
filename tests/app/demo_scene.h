// A small scene for the host tests: a camera, shapes that overlap, emoji, particles and a UI
// canvas with a title and a button. Positions are in world units of a 3.2-size camera at the
// origin (the view spans x -4.8..4.8, y -3.2..3.2).
#pragma once

#include <string>

#include "platform/input/camera.h"
#include "platform/physics/physics.h"
#include "platform/render/picture.h"
#include "platform/render/renderers.h"
#include "platform/render/ui.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace ts::test {

// Fills a world with a small fixed scene that has something of each kind to draw: shapes, emoji,
// particles and UI. The small helpers create a named object, place it and attach its first
// component, then return a reference so that the builder can go on adjusting it. The builder runs
// them all between begin_build and end_build, with the pictures under DemoScene and the UI under
// Canvas. Host tests look up Fish, Hat and Sparkles by name, so a renamed object breaks them.
inline constexpr eng::Color kSky = eng::Color::rgb(128, 204, 255);
inline constexpr eng::Color kRed = eng::Color::rgb(230, 40, 40);
inline constexpr eng::Color kBlue = eng::Color::rgb(40, 60, 230);

// The position is local to the parent. The returned renderer gives access to fields not covered
// here, such as layer and colour, and to its object through object().
inline eng::SpriteRenderer& sprite(eng::World& w, const std::string& name, eng::PictureRef pic, eng::Vec3 pos,
                                   int order = 0, eng::Object* parent = nullptr) {
  eng::Object& o = w.create(name, parent);
  o.set_local_position(pos);
  auto& s = o.add<eng::SpriteRenderer>();
  s.sprite = std::move(pic);
  s.sorting_order = order;
  return s;
}

inline eng::PictureRef box(const std::string& name, eng::Color c, float w = 1, float h = 1) {
  eng::Shape s;
  s.kind = eng::ShapeKind::Rect;
  s.fill = c;
  return eng::Picture::make_shape(name, s, w, h);
}

// Takes the parent by reference, since a UI element here needs one, and returns the object rather
// than a component because callers add different ones: text, image or button.
inline eng::Object& ui_element(eng::World& w, const std::string& name, eng::Object& parent, eng::Vec3 pos, float width,
                               float height) {
  eng::Object& o = w.create(name, &parent);
  o.set_local_position(pos);
  auto& r = o.add<eng::UiRect>();
  r.width = width;
  r.height = height;
  return o;
}

inline void build_demo_scene(eng::World& w) {
  w.begin_build();
  eng::Object& cam = w.create("Main Camera");
  cam.set_tag("MainCamera");
  cam.set_local_position({0, 0, -10});
  auto& c = cam.add<eng::Camera>();
  c.background[0] = kSky.r;
  c.background[1] = kSky.g;
  c.background[2] = kSky.b;

  eng::Object& scene = w.create("DemoScene");
  eng::Shape sea;
  sea.kind = eng::ShapeKind::RoundRect;
  sea.fill = eng::Color::rgb(60, 170, 230);
  sea.fill_bottom = eng::Color::rgb(20, 80, 170);
  sea.outline = eng::Color::rgb(240, 250, 255);
  sea.corner = 0.3f;
  // Sea and sand overlap and both have order 0, so the sorting layer is what separates them.
  sprite(w, "Sea", eng::Picture::make_shape("Sea", sea, 9, 2), {0, -2.2f, 0}, 0, &scene).sorting_layer = "Background";
  eng::Shape sand;
  sand.kind = eng::ShapeKind::Ellipse;
  sand.fill = eng::Color::rgb(240, 215, 150);
  sprite(w, "Sand", eng::Picture::make_shape("Sand", sand, 3, 1), {-3, -1.2f, 0}, 0, &scene);
  eng::Shape sail;
  sail.kind = eng::ShapeKind::Triangle;
  sail.fill = eng::Color::rgb(255, 250, 240);
  sail.outline = eng::Color::rgb(200, 90, 40);
  sprite(w, "Sail", eng::Picture::make_shape("Sail", sail, 1, 1.4f), {0.5f, 1.6f, 0}, 0, &scene);

  // Red under blue by sorting order although red comes later.
  sprite(w, "BlueBox", box("Blue", kBlue), {-2.5f, 1.2f, 0}, 2, &scene);
  // The unit boxes are offset by 0.5 across and 0.2 up, so they share an area 0.5 wide and 0.8
  // high where the drawing order shows.
  sprite(w, "RedBox", box("Red", kRed), {-3, 1, 0}, 1, &scene);

  // The collider below repeats the picture's 1.2 size; change both together.
  auto& crab = sprite(w, "Crab", eng::Picture::make_emoji("Crab", "\xF0\x9F\xA6\x80", 1.2f), {2, 1, 0}, 3, &scene);
  crab.object().add<eng::BoxCollider>().size = {1.2f, 1.2f, 1};
  // The half turn about y mirrors the picture left to right. A host test moves the fish from this
  // same x of 3.5 and turns the hat on from its 30 degrees, so its first frame continues this
  // pose.
  auto& fish = sprite(w, "Fish", eng::Picture::make_emoji("Fish", "\xF0\x9F\x90\x9F", 1), {3.5f, -0.5f, 0}, 3, &scene);
  fish.object().set_local_euler({0, 180, 0});
  auto& hat = sprite(w, "Hat", eng::Picture::make_emoji("Hat", "\xF0\x9F\x8E\xA9", 1), {-0.5f, -0.2f, 0}, 3, &scene);
  hat.object().set_local_euler({0, 0, 30});
  hat.color = eng::Color::rgb(255, 200, 200);

  // Order 10 is above the 3 of the emoji, the highest used by the sprites.
  eng::Object& fx = w.create("Sparkles", &scene);
  fx.set_local_position({0.5f, 0, 0});
  auto& ps = fx.add<eng::ParticleSystem>();
  ps.kind = eng::ParticleSystem::Kind::Sparkles;
  ps.sorting_order = 10;
  ps.rate = 30;

  eng::Object& canvas = w.create("Canvas");
  canvas.add<eng::Canvas>();
  eng::Object& title = ui_element(w, "Title", canvas, {0, 330, 0}, 700, 90);
  auto& t = title.add<eng::Text>();
  t.text = "Tiny Shores";
  t.font_size = 64;
  t.bold = true;
  eng::Object& play = ui_element(w, "PlayButton", canvas, {0, -300, 0}, 240, 90);
  play.add<eng::Image>().color = eng::Color::rgb(80, 200, 90);
  play.add<eng::Button>();
  // The label is a child of the button with zero offset and the same 240 by 90 size, so it follows
  // the button when that moves.
  eng::Object& label = ui_element(w, "Label", play, {0, 0, 0}, 240, 90);
  auto& lt = label.add<eng::Text>();
  lt.text = "Play";
  lt.font_size = 40;
  lt.color = eng::Color::rgb(255, 255, 255);
  w.end_build();
}

}  // namespace ts::test
