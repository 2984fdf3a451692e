// Frames drawn again only where they changed must look exactly like frames drawn whole: each
// test draws the same frames into two images, one in parts and one whole, and compares every
// pixel of every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "platform/input/input.h"
#include "platform/sdl/context.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/resample.h"
#include "tests/app/demo_scene.h"

namespace ts::test {
namespace {

constexpr int kW = 600, kH = 400;

// The first pixel where two images differ, as text; empty when they agree.
std::string first_difference(eng::sdl::Offscreen& a, eng::sdl::Offscreen& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) {
        std::ostringstream s;
        s << "at " << x << ", " << y << ": " << std::hex << a.pixel(x, y) << " drawn in parts, " << b.pixel(x, y)
          << " whole";
        return s.str();
      }
  return {};
}

// Draws the world into both images and compares them; counts the frames drawn in parts.
struct Pair {
  eng::sdl::Offscreen parts{kW, kH}, whole{kW, kH};
  int in_parts = 0, skipped = 0;
  long changed = 0;

  std::string frame(eng::World& world) {
    const bool drawn = parts.draw(world, false);
    whole.draw(world, true);
    skipped += !drawn;
    if (drawn && parts.changed_pixels() > 0) {
      ++in_parts;
      changed += parts.changed_pixels();
    }
    const std::string d = first_difference(parts, whole);
    return d.empty() ? d : d + (drawn ? " (drawn, " + std::to_string(parts.changed_pixels()) + " pixels changed)" : " (not drawn)");
  }
};

TEST(Resample, AnyPartOfARowIsTheSameAsInTheWholeRow) {
  // A 12 x 8 picture of colour bands with a clear corner.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x)
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(20 * x), static_cast<std::uint8_t>(30 * y), 180,
                               static_cast<std::uint8_t>(x + y < 3 ? 0 : 255 - 10 * x)});
  eng::sdl::Premultiplied pm;
  pm.assign(rgba.data(), 12, 8);
  struct Case {
    const char* what;
    eng::sdl::Quad map;
    eng::Color tint;
  };
  const float c = std::cos(0.6f), s = std::sin(0.6f);
  const Case cases[] = {
      {"plain, enlarged", {0, 0, 61.3f, 0, 0, -40.7f}, {1, 1, 1, 1}},
      {"turned", {0, 0, 61.3f * c, 61.3f * s, -40.7f * s, -40.7f * c}, {1, 1, 1, 1}},
      {"mirrored and tinted", {0, 0, -47.9f, 0, 0, -33.1f}, {1, 0.6f, 0.4f, 0.7f}},
      {"shrunk (averaged)", {0, 0, 5.3f * c, 5.3f * s, -3.2f * s, -3.2f * c}, {1, 1, 1, 1}},
  };
  for (const Case& k : cases) {
    const int bw = static_cast<int>(std::ceil(std::fabs(k.map.exx) + std::fabs(k.map.eyx))) + 2;
    const int bh = static_cast<int>(std::ceil(std::fabs(k.map.exy) + std::fabs(k.map.eyy))) + 2;
    const eng::sdl::Resampler rs(rgba.data(), pm, k.map, k.tint, bw, bh);
    std::vector<std::uint32_t> whole(static_cast<std::size_t>(bw)), part(static_cast<std::size_t>(bw));
    for (int y = 0; y < bh; ++y) {
      rs.row(y, 0, bw, whole.data());
      for (int x0 : {1, 3, bw / 3, bw / 2, bw - 5})
        for (int x1 : {x0 + 1, x0 + 4, bw}) {
          if (x0 < 0 || x1 > bw || x1 <= x0) continue;
          rs.row(y, x0, x1, part.data());
          for (int x = x0; x < x1; ++x)
            ASSERT_EQ(part[static_cast<std::size_t>(x - x0)], whole[static_cast<std::size_t>(x)])
                << k.what << ": row " << y << ", pixel " << x << " of the part " << x0 << " .. " << x1;
        }
    }
  }
}

// The host's demo scene with a backdrop bigger than the screen (drawn in tiles) and a progress
// bar (drawn by SDL), through moving, turning and pulsing pictures, particles, a picture shown
// and hidden, a change of drawing order, a new text, a camera pan and the bar filling.
TEST(Redraw, PartsDrawnAgainMatchTheWholeFrame) {
  eng::sdl::Context sdl(eng::sdl::Context::Video::Headless);
  ASSERT_TRUE(sdl.ok()) << sdl.error();
  eng::World world;
  build_demo_scene(world);
  world.begin_build();
  eng::Shape sky;
  sky.kind = eng::ShapeKind::Rect;
  sky.fill = eng::Color::rgb(250, 230, 200);
  sky.fill_bottom = eng::Color::rgb(90, 160, 220);
  sprite(world, "Backdrop", eng::Picture::make_shape("Backdrop", sky, 40, 8), {0, 0, 1}, -5).sorting_layer =
      "Background";
  eng::Object& bar = ui_element(world, "Bar", *world.find("Canvas"), {0, -200, 0}, 500, 40);
  auto& fill = bar.add<eng::Image>();
  fill.sprite = box("BarFill", eng::Color::rgb(250, 200, 40));
  fill.fill = eng::Image::Fill::Horizontal;
  fill.fill_amount = 0.3f;
  world.end_build();
  eng::Object& fish = *world.find("Fish");
  eng::Object& hat = *world.find("Hat");
  eng::Object& sail = *world.find("Sail");
  eng::Object& crab = *world.find("Crab");
  eng::Object& cam = *world.find("Main Camera");

  Pair out;
  for (int f = 0; f < 200; ++f) {
    world.step(1.0f / 60);
    fish.set_local_position({3.5f - 0.013f * static_cast<float>(f), -0.5f, 0});
    if (f < 100) hat.set_local_euler({0, 0, 30 + 1.7f * static_cast<float>(f)});
    if (f < 100) sail.set_local_scale({1, 1 + 0.1f * std::sin(0.2f * static_cast<float>(f)), 1});
    if (f % 20 == 10) crab.set_active(!crab.active_self());
    if (f == 40) world.find("RedBox")->get<eng::SpriteRenderer>()->sorting_order = 5;
    if (f == 50) world.find("Label")->get<eng::Text>()->text = "Go";
    if (f >= 60 && f < 66) cam.set_local_position({0.1f * static_cast<float>(f - 59), 0, -10});
    if (f >= 70 && f < 80) fill.fill_amount = 0.3f + 0.05f * static_cast<float>(f - 69);
    if (f == 100) world.find("Sparkles")->get<eng::ParticleSystem>()->stop();
    const std::string diff = out.frame(world);
    ASSERT_TRUE(diff.empty()) << "frame " << f << ": " << diff;
  }
  EXPECT_GT(out.in_parts, 40) << "most frames change only in parts";
  EXPECT_LT(out.changed / out.in_parts, kW * kH / 2) << "and those parts are small";
  EXPECT_GT(out.skipped, 5) << "once everything has stopped, nothing is drawn";
}

// The game's own areas at rest and in play (fish swim, boats rock, faces blink, a character
// dragged across the beach): every frame drawn in parts matches the whole frame.
TEST(Redraw, EveryAreaDrawnInPartsMatchesTheWholeFrame) {
  struct Area {
    const char* name;
    std::string script;
  };
  const std::string place =
      "click RosterBtn\nwait 0.6\ndrag -2.3 -1.56 -3.5 0.4 0.5\nwait 0.8\n"
      "click RosterBtn\nwait 0.6\ndrag 1.5 -1.56 1.2 0.4 0.5\nwait 1\n";
  const Area areas[] = {
      {"menu", "wait 0.5\n"},
      {"entrance", "click PlayBtn\nwait 3.5\nwait 3.4\n" + place},
      {"wardrobe", "click PlayBtn\nwait 3.5\nclick BeachBtn\nwait 3.6\nclick ClothBtn\nwait 3.6\n" + place},
      {"beach", "click PlayBtn\nwait 3.5\nclick BeachBtn\nwait 3.6\n" + place},
      {"underwater", "click PlayBtn\nwait 3.5\nclick BeachBtn\nwait 3.6\nclick UnderWaterBtn\nwait 3.6\n" + place},
  };
  for (const Area& area : areas) {
    SCOPED_TRACE(area.name);
    std::ostringstream quiet, warnings;
    app::RunOptions o;
    o.out_dir = std::filesystem::temp_directory_path() / "ts_redraw_test";
    o.out = &quiet;
    o.err = &warnings;
    bool ran = false;
    o.inspect = [&](eng::World& world) {
      ran = true;
      Pair out;
      eng::Camera* cam = world.main_camera();
      ASSERT_NE(cam, nullptr);
      const auto screen = [&](float x, float y) {
        eng::Vec3 p = cam->world_to_screen({x, y, cam->object().position().z});
        p.z = 0;
        return p;
      };
      for (int f = 0; f < 150; ++f) {
        // The second character placed is carried across the view and let go.
        if (f == 60) world.input().mouse_press(screen(1.2f, 0.4f));
        if (f > 60 && f <= 90) world.input().mouse_move(screen(1.2f - 0.1f * static_cast<float>(f - 60), 0.4f));
        if (f == 91) world.input().mouse_release();
        world.step(app::kFrameTime);
        const std::string diff = out.frame(world);
        if (!diff.empty() && std::getenv("REDRAW_SHOTS")) {
          out.parts.save_png(std::string(std::getenv("REDRAW_SHOTS")) + "/" + area.name + "_parts.png");
          out.whole.save_png(std::string(std::getenv("REDRAW_SHOTS")) + "/" + area.name + "_whole.png");
        }
        ASSERT_TRUE(diff.empty()) << "frame " << f << ": " << diff;
      }
      EXPECT_GT(out.in_parts + out.skipped, 50) << "most frames change only in parts, or not at all";
    };
    ASSERT_EQ(app::run_script(area.script, o), app::kExitOk) << warnings.str();
    EXPECT_TRUE(ran);
    EXPECT_EQ(warnings.str(), "") << "the way into the area went as planned";
  }
}

}  // namespace
}  // namespace ts::test
