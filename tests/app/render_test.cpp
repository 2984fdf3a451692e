// What the software renderer draws: pixels where the world says, in draw order, letterboxed.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/sdl/context.h"
#include "platform/sdl/offscreen.h"
#include "tests/app/demo_scene.h"

namespace ts::test {
namespace {

struct Rgb {
  int r, g, b;
};

Rgb rgb(std::uint32_t px) {
  return {static_cast<int>(px >> 24), static_cast<int>((px >> 16) & 255), static_cast<int>((px >> 8) & 255)};
}
Rgb rgb(eng::Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}
bool near(Rgb a, Rgb b, int tol = 6) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
std::string str(Rgb c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}
const Rgb kBlack{0, 0, 0};

// Every check runs twice: with the software renderer's prepared sprites, and drawing directly
// as the accelerated renderer does.
class Render : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdl_.ok()) << sdl_.error();
    world_ = std::make_unique<eng::World>();
    world_->sorting_layers().set({"Background", "Default", "UI"});
    world_->begin_build();
    eng::Object& cam = world_->create("Main Camera");
    cam.set_tag("MainCamera");
    cam.set_local_position({0, 0, -10});
    auto& c = cam.add<eng::Camera>();
    c.background[0] = kSky.r;
    c.background[1] = kSky.g;
    c.background[2] = kSky.b;
    world_->end_build();
  }
  void TearDown() override { world_.reset(); }

  // Prepared sprites are made from the second frame that shows them unchanged on.
  void draw(eng::sdl::Offscreen& out) {
    out.set_prepare_sprites(GetParam());
    out.draw(*world_);
    out.draw(*world_);
    if (GetParam() && out.drawn() > 0) {
      EXPECT_GT(out.prepared_count(), 0u) << "the prepared path was not taken";
    }
  }

  // The colour drawn at world point (x, y), in an output of w x h.
  Rgb at(float x, float y, int w = 600, int h = 400) {
    eng::sdl::Offscreen out(w, h);
    EXPECT_TRUE(out.ok()) << out.error();
    draw(out);
    const eng::Vec3 s = world_->main_camera()->world_to_screen({x, y, 0});
    float ox = 0, oy = 0;
    out.viewport().to_output(s, ox, oy);
    return rgb(out.pixel(static_cast<int>(ox), static_cast<int>(oy)));
  }

  eng::sdl::Context sdl_{eng::sdl::Context::Video::Headless};
  std::unique_ptr<eng::World> world_;
};

TEST_P(Render, SpriteShowsWhereItsWorldPositionSays) {
  sprite(*world_, "Red", box("Red", kRed), {2, 1, 0});
  // A child of a moved, scaled parent: world centre (-1, 0), two units wide.
  eng::Object& parent = world_->create("Parent");
  parent.set_local_position({-2, 0, 0});
  parent.set_local_scale({2, 2, 1});
  sprite(*world_, "Blue", box("Blue", kBlue), {0.5f, 0, 0}, 0, &parent);

  EXPECT_TRUE(near(at(2, 1), rgb(kRed)));
  EXPECT_TRUE(near(at(2.45f, 1.45f), rgb(kRed)));
  EXPECT_TRUE(near(at(1.55f, 0.55f), rgb(kRed)));
  EXPECT_TRUE(near(at(2.6f, 1), rgb(kSky)));
  EXPECT_TRUE(near(at(2, 0.4f), rgb(kSky)));
  EXPECT_TRUE(near(at(-1.9f, 0), rgb(kBlue)));
  EXPECT_TRUE(near(at(-0.1f, 0.9f), rgb(kBlue)));
  EXPECT_TRUE(near(at(0.2f, 0), rgb(kSky)));
  // Disabled renderers and inactive objects draw nothing.
  world_->find("Red")->get<eng::SpriteRenderer>()->set_enabled(false);
  parent.set_active(false);
  EXPECT_TRUE(near(at(2, 1), rgb(kSky)));
  EXPECT_TRUE(near(at(-1, 0), rgb(kSky)));
}

TEST_P(Render, DrawOrderDecidesOverlap) {
  struct Case {
    const char* what;
    const char* red_layer;
    int red_order;
    float red_z;
    const char* blue_layer;
    int blue_order;
    float blue_z;
    eng::Color top;
  };
  // Red is created first, blue second; both cover the origin.
  const Case cases[] = {
      {"higher order on top", "Default", 5, 0, "Default", 1, 0, kRed},
      {"higher order on top, though created first", "Default", 1, 0, "Default", 5, 0, kBlue},
      {"layer beats order", "UI", -10, 0, "Default", 50, 0, kRed},
      {"Background under Default", "Default", 0, 0, "Background", 99, 0, kRed},
      {"same order: nearer (smaller z) on top", "Default", 2, -1, "Default", 2, 1, kRed},
      {"same order: further away drawn first", "Default", 2, 3, "Default", 2, 0, kBlue},
      {"all equal: later created on top", "Default", 0, 0, "Default", 0, 0, kBlue},
      {"unknown layer sorts as Default", "NoSuchLayer", 3, 0, "Default", 2, 0, kRed},
  };
  for (const Case& c : cases) {
    auto& red = sprite(*world_, "Red", box("Red", kRed, 2, 2), {0, 0, c.red_z}, c.red_order);
    red.sorting_layer = c.red_layer;
    auto& blue = sprite(*world_, "Blue", box("Blue", kBlue, 2, 2), {0.5f, 0, c.blue_z}, c.blue_order);
    blue.sorting_layer = c.blue_layer;
    const Rgb got = at(0.2f, 0);
    EXPECT_TRUE(near(got, rgb(c.top))) << c.what << ": got " << str(got);
    world_->destroy_immediate(red.object());
    world_->destroy_immediate(blue.object());
  }
}

// A texture whose left half is red and right half blue, two units by one.
std::shared_ptr<eng::Texture> halves(eng::Color left, eng::Color right) {
  auto t = std::make_shared<eng::Texture>();
  t->width = 8;
  t->height = 4;
  for (int y = 0; y < t->height; ++y)
    for (int x = 0; x < t->width; ++x) {
      const Rgb c = rgb(x < 4 ? left : right);
      t->rgba.insert(t->rgba.end(), {static_cast<std::uint8_t>(c.r), static_cast<std::uint8_t>(c.g),
                                     static_cast<std::uint8_t>(c.b), 255});
    }
  return t;
}

TEST_P(Render, TurnsAboutYMirrorAndAboutZRotate) {
  auto& s = sprite(*world_, "Flag", eng::Picture::make_texture("Flag", halves(kRed, kBlue), 2, 1), {0, 0, 0});
  eng::Object& o = s.object();
  EXPECT_TRUE(near(at(-0.5f, 0), rgb(kRed)));
  EXPECT_TRUE(near(at(0.5f, 0), rgb(kBlue)));

  o.set_local_euler({0, 180, 0});  // the mirror image
  EXPECT_TRUE(near(at(-0.5f, 0), rgb(kBlue)));
  EXPECT_TRUE(near(at(0.5f, 0), rgb(kRed)));
  EXPECT_TRUE(near(at(-0.95f, 0), rgb(kBlue)));

  o.set_local_euler({0, 150, 0});  // mirrored and narrowed to cos 150 = 0.87 of the width
  EXPECT_TRUE(near(at(-0.5f, 0), rgb(kBlue)));
  EXPECT_TRUE(near(at(0.8f, 0), rgb(kRed)));
  EXPECT_TRUE(near(at(-0.95f, 0), rgb(kSky)));
  EXPECT_TRUE(near(at(0.95f, 0), rgb(kSky)));

  o.set_local_euler({0, 0, 90});  // a quarter turn anticlockwise: the left half goes down
  EXPECT_TRUE(near(at(0, -0.5f), rgb(kRed)));
  EXPECT_TRUE(near(at(0, 0.5f), rgb(kBlue)));
  EXPECT_TRUE(near(at(0.7f, 0), rgb(kSky)));

  o.set_local_euler({0, 150, 90});  // the quarter turn, then a y turn that narrows the height
  EXPECT_TRUE(near(at(0, -0.6f), rgb(kRed)));
  EXPECT_TRUE(near(at(0, 0.6f), rgb(kBlue)));
  EXPECT_TRUE(near(at(0.2f, -0.6f), rgb(kRed)));

  o.set_local_euler({0, 150, 45});  // turned and narrowed at once: a skewed quad
  EXPECT_TRUE(near(at(0.3f, -0.35f), rgb(kRed)));
  EXPECT_TRUE(near(at(-0.3f, 0.35f), rgb(kBlue)));
  EXPECT_TRUE(near(at(0.6f, 0.6f), rgb(kSky)));

  s.flip_x = true;
  o.set_local_euler({0, 0, 0});
  EXPECT_TRUE(near(at(-0.5f, 0), rgb(kBlue)));
}

TEST_P(Render, TexturesFollowTheirVersion) {
  auto tex = halves(kRed, kRed);
  sprite(*world_, "Board", eng::Picture::make_texture("Board", tex, 2, 1), {0, 0, 0});
  eng::sdl::Offscreen out(600, 400);
  auto centre = [&] {
    draw(out);
    return rgb(out.pixel(300, 200));
  };
  EXPECT_TRUE(near(centre(), rgb(kRed)));
  *tex = *halves(kBlue, kBlue);
  tex->version = 1;
  EXPECT_TRUE(near(centre(), rgb(kBlue)));
  tex->rgba.resize(3);  // broken pixels are skipped, not read past their end
  tex->version = 2;
  out.set_prepare_sprites(GetParam());
  out.draw(*world_);
  EXPECT_TRUE(near(rgb(out.pixel(300, 200)), rgb(kSky)));
}

TEST_P(Render, ViewIsLetterboxedToThreeByTwo) {
  // Even a sprite far bigger than the view stays inside it.
  sprite(*world_, "Huge", box("Huge", kRed, 40, 40), {0, 0, 0}, -5).sorting_layer = "Background";
  eng::sdl::Offscreen tall(600, 600);  // bars above and below: view 600 x 400 at y 100
  tall.set_prepare_sprites(GetParam());
  tall.draw(*world_);
  EXPECT_EQ(tall.viewport().y, 100);
  EXPECT_EQ(tall.viewport().h, 400);
  EXPECT_TRUE(near(rgb(tall.pixel(300, 50)), kBlack));
  EXPECT_TRUE(near(rgb(tall.pixel(300, 99)), kBlack));
  EXPECT_TRUE(near(rgb(tall.pixel(300, 100)), rgb(kRed)));
  EXPECT_TRUE(near(rgb(tall.pixel(300, 499)), rgb(kRed)));
  EXPECT_TRUE(near(rgb(tall.pixel(300, 500)), kBlack));
  EXPECT_EQ(world_->screen_width(), 600);
  EXPECT_EQ(world_->screen_height(), 400);

  eng::sdl::Offscreen wide(1000, 400);  // bars left and right: view 600 x 400 at x 200
  wide.set_prepare_sprites(GetParam());
  wide.draw(*world_);
  EXPECT_TRUE(near(rgb(wide.pixel(100, 200)), kBlack));
  EXPECT_TRUE(near(rgb(wide.pixel(199, 200)), kBlack));
  EXPECT_TRUE(near(rgb(wide.pixel(200, 200)), rgb(kRed)));
  EXPECT_TRUE(near(rgb(wide.pixel(799, 200)), rgb(kRed)));
  EXPECT_TRUE(near(rgb(wide.pixel(800, 200)), kBlack));
}

TEST_P(Render, ShapesEmojiParticlesAndUi) {
  world_.reset();
  world_ = std::make_unique<eng::World>();
  build_demo_scene(*world_);
  for (int i = 0; i < 30; ++i) world_->step(1.0f / 60);
  eng::sdl::Offscreen out(1200, 800);
  draw(out);
  auto px = [&](eng::Vec3 world) {
    const eng::Vec3 s = world_->main_camera()->world_to_screen(world);
    return rgb(out.pixel(static_cast<int>(s.x), static_cast<int>(800 - s.y)));
  };
  // The gradient sea is lighter at the top than at the bottom.
  const Rgb sea_top = px({0, -1.4f, 0}), sea_bottom = px({0, -3.0f, 0});
  EXPECT_GT(sea_top.g, sea_bottom.g + 40) << str(sea_top) << " " << str(sea_bottom);
  // The crab emoji is drawn in colour at its place, and not beyond its box.
  const Rgb crab = px({2, 0.9f, 0});
  EXPECT_GT(crab.r, 180) << str(crab);
  EXPECT_LT(crab.b, 120) << str(crab);
  EXPECT_TRUE(near(px({2.75f, 1.75f, 0}), rgb(kSky)));
  // Sparkles have been emitted around their emitter.
  int lit = 0;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) {
      const Rgb c = rgb(out.pixel(600 + 62 - 40 + x, 400 - 40 + y));
      if (c.r > 200 && c.g > 200 && c.b < 200) ++lit;
    }
  EXPECT_GT(lit, 3);

  // The button's image fills its rectangle (UI y -300 is 100 px above the bottom); its label
  // puts white glyphs on it. The title's dark glyphs sit on the sky.
  const Rgb green = rgb(eng::Color::rgb(80, 200, 90));
  EXPECT_TRUE(near(rgb(out.pixel(600 - 110, 700 - 40)), green));
  EXPECT_TRUE(near(rgb(out.pixel(600 + 110, 700 + 40)), green));
  EXPECT_FALSE(near(rgb(out.pixel(600 + 130, 700)), green));  // the sea beside it
  int white = 0, dark = 0;
  for (int x = 540; x < 660; ++x) {
    for (int y = 680; y < 720; ++y) white += near(rgb(out.pixel(x, y)), {255, 255, 255}, 20) ? 1 : 0;
    for (int y = 50; y < 100; ++y) dark += near(rgb(out.pixel(x, y)), {26, 26, 26}, 20) ? 1 : 0;
  }
  EXPECT_GT(white, 100);
  EXPECT_GT(dark, 300);

  // A half-filled image keeps only its left half; a disabled canvas hides everything.
  world_->find("PlayButton")->get<eng::Image>()->fill = eng::Image::Fill::Horizontal;
  world_->find("PlayButton")->get<eng::Image>()->fill_amount = 0.5f;
  out.draw(*world_);
  EXPECT_TRUE(near(rgb(out.pixel(600 - 60, 660)), green));
  EXPECT_FALSE(near(rgb(out.pixel(600 + 60, 660)), green));
  world_->find("Canvas")->get<eng::Canvas>()->set_enabled(false);
  out.draw(*world_);
  EXPECT_FALSE(near(rgb(out.pixel(600 - 60, 660)), green));
  EXPECT_TRUE(near(rgb(out.pixel(600, 75)), rgb(kSky)));
}

TEST_P(Render, UiElementsTurnWithTheirZRotation) {
  eng::Object& canvas = world_->create("Canvas");
  canvas.add<eng::Canvas>();
  eng::Object& bar = world_->create("Bar", &canvas);
  auto& rect = bar.add<eng::UiRect>();
  rect.width = 400;
  rect.height = 40;
  bar.add<eng::Image>().sprite = eng::Picture::make_texture("Bar", halves(kRed, kRed), 1, 1);
  eng::sdl::Offscreen out(1200, 800);
  auto red_at = [&](int x, int y) { return near(rgb(out.pixel(x, y)), rgb(kRed)); };
  out.draw(*world_);  // UI is drawn directly on both paths
  EXPECT_TRUE(red_at(600 + 150, 400));
  EXPECT_FALSE(red_at(600, 400 - 150));
  bar.set_local_euler({0, 0, 90});
  out.draw(*world_);
  EXPECT_FALSE(red_at(600 + 150, 400)) << "a quarter turn stands the bar upright";
  EXPECT_TRUE(red_at(600, 400 - 150));
}

TEST_P(Render, PictureBiggerThanTheScreenDrawsItsPartInView) {
  // 40 x 8 units is 2500 x 500 pixels: prepared in tiles, and only those in view.
  sprite(*world_, "Sky", eng::Picture::make_texture("Sky", halves(kRed, kBlue), 40, 8), {0, 0, 0});
  // Its 8 texels span 5 units each: pure colours outside the middle two texels' centres.
  for (float x : {-4.5f, -3.0f}) EXPECT_TRUE(near(at(x, 0), rgb(kRed))) << x;
  for (float x : {3.0f, 4.5f}) EXPECT_TRUE(near(at(x, 2.9f), rgb(kBlue))) << x;
  const Rgb r = rgb(kRed), b = rgb(kBlue), mid{(r.r + b.r) / 2, (r.g + b.g) / 2, (r.b + b.b) / 2};
  EXPECT_TRUE(near(at(0, -2.9f), mid, 10)) << str(at(0, -2.9f));
}

INSTANTIATE_TEST_SUITE_P(Paths, Render, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Prepared" : "Direct"; });

}  // namespace
}  // namespace ts::test

namespace ts::test {
namespace {

// Window pixels (top left, y down) to view pixels (bottom left, y up), through the bars.
TEST(Viewport, MapsOutputPixelsToViewPixels) {
  struct Case {
    int out_w, out_h;
    eng::sdl::Viewport vp;
    float px, py;  // output pixel
    float vx, vy;  // view pixel
  };
  const Case cases[] = {
      {1200, 800, {0, 0, 1200, 800}, 0, 800, 0, 0},
      {1200, 800, {0, 0, 1200, 800}, 1200, 0, 1200, 800},
      {1200, 1000, {0, 100, 1200, 800}, 600, 500, 600, 400},  // bars above and below
      {1200, 1000, {0, 100, 1200, 800}, 10, 50, 10, 850},     // in the top bar: above the view
      {1800, 800, {300, 0, 1200, 800}, 300, 800, 0, 0},       // bars left and right
      {1801, 801, {299, 0, 1202, 801}, 1501, 0, 1202, 801},   // odd sizes round to the nearest pixel
  };
  for (const Case& c : cases) {
    const eng::sdl::Viewport v = eng::sdl::letterbox(c.out_w, c.out_h);
    EXPECT_EQ(v.x, c.vp.x) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(v.y, c.vp.y) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(v.w, c.vp.w) << c.out_w << "x" << c.out_h;
    EXPECT_EQ(v.h, c.vp.h) << c.out_w << "x" << c.out_h;
    const eng::Vec3 p = v.to_view(c.px, c.py);
    EXPECT_FLOAT_EQ(p.x, c.vx);
    EXPECT_FLOAT_EQ(p.y, c.vy);
    float bx = 0, by = 0;
    v.to_output(p, bx, by);
    EXPECT_FLOAT_EQ(bx, c.px);
    EXPECT_FLOAT_EQ(by, c.py);
  }
  EXPECT_EQ(eng::sdl::letterbox(0, 800).w, 0);  // a minimised window has no view
}

}  // namespace
}  // namespace ts::test
