// The software renderer's prepared copies: their memory cap, turning pictures drawn with no
// room for copies, and frames skipped when nothing on screen changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/context.h"
#include "platform/sdl/offscreen.h"
#include "tests/app/demo_scene.h"

namespace ts::test {
namespace {

std::uint32_t rgb_of(std::uint32_t px) { return px >> 8; }

class Prepared : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sdl_.ok()) << sdl_.error();
    world_.begin_build();
    eng::Object& cam = world_.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.set_local_position({0, 0, -10});
    auto& c = cam.add<eng::Camera>();
    c.background[0] = c.background[1] = c.background[2] = 0;
    world_.end_build();
  }
  // A plain square of one colour, one world unit wide (62.5 px at 600 x 400).
  eng::PictureRef square(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto t = std::make_shared<eng::Texture>();
    t->width = t->height = 4;
    for (int i = 0; i < 16; ++i) t->rgba.insert(t->rgba.end(), {r, g, b, 255});
    return eng::Picture::make_texture("Square", t, 1, 1);
  }

  eng::sdl::Context sdl_{eng::sdl::Context::Video::Headless};
  eng::World world_;
};

TEST_F(Prepared, CopiesStayUnderTheirCapAndThoseInUseAreKept) {
  // A square's copy is about 65 x 65 x 4 = 17 KB: the cap holds three.
  constexpr std::size_t kCap = 56u << 10;
  std::vector<eng::Object*> squares;
  for (int i = 0; i < 12; ++i) {
    const auto v = static_cast<std::uint8_t>(40 + 17 * i);
    squares.push_back(&sprite(world_, "Sq" + std::to_string(i), square(v, 255 - v, 90), {-2.5f + 0.45f * i, 0, 0}, i).object());
  }
  eng::sdl::Offscreen out(600, 400);
  out.set_prepared_cap(kCap);
  // Two squares at a time, the first always among them, each pair shown for three frames.
  for (int i = 1; i < 12; ++i) {
    for (std::size_t k = 0; k < squares.size(); ++k) squares[k]->set_active(k == 0 || k == static_cast<std::size_t>(i));
    for (int f = 0; f < 3; ++f) {
      world_.step(1.0f / 60);
      out.draw(world_);
    }
    EXPECT_LE(out.prepared_bytes(), kCap) << "pair " << i;
    EXPECT_GE(out.prepared_count(), 2u) << "the squares on screen keep their copies";
    const eng::Vec3 s = world_.main_camera()->world_to_screen(squares[static_cast<std::size_t>(i)]->position());
    const std::uint32_t px = out.pixel(static_cast<int>(s.x), 400 - static_cast<int>(s.y));
    const auto v = static_cast<std::uint32_t>(40 + 17 * i);
    EXPECT_NEAR(static_cast<int>(rgb_of(px) >> 16), static_cast<int>(v), 3) << "pair " << i;
  }
}

TEST_F(Prepared, TurningPictureLooksRightWithRoomForCopiesOrNone) {
  // A bar, red on its left half and blue on its right, turns a quarter anticlockwise.
  auto t = std::make_shared<eng::Texture>();
  t->width = 8;
  t->height = 2;
  for (int i = 0; i < 16; ++i) t->rgba.insert(t->rgba.end(), {static_cast<std::uint8_t>(i % 8 < 4 ? 255 : 0), 0, static_cast<std::uint8_t>(i % 8 < 4 ? 0 : 255), 255});
  eng::Object& bar = sprite(world_, "Bar", eng::Picture::make_texture("Bar", t, 3, 0.75f), {0, 0, 0}).object();
  for (std::size_t cap : {std::size_t{40} << 20, std::size_t{0}}) {
    eng::sdl::Offscreen out(600, 400);
    out.set_prepared_cap(cap);
    for (int f = 0; f <= 45; ++f) {
      bar.set_local_euler({0, 0, 2.0f * static_cast<float>(f)});
      out.draw(world_);
    }
    // Upright: red below the centre, blue above, nothing beside.
    EXPECT_EQ(rgb_of(out.pixel(300, 200 + 60)), 0xFF0000u) << "cap " << cap;
    EXPECT_EQ(rgb_of(out.pixel(300, 200 - 60)), 0x0000FFu) << "cap " << cap;
    EXPECT_EQ(rgb_of(out.pixel(300 + 60, 200)), 0u) << "cap " << cap;
    if (cap == 0) {
      EXPECT_EQ(out.prepared_bytes(), 0u) << "no copies beyond the cap";
    }
  }
}

TEST_F(Prepared, UnchangedFrameIsSkippedAndAChangedOneDrawn) {
  eng::Object& crab = sprite(world_, "Crab", square(200, 40, 40), {0, 0, 0}).object();
  eng::sdl::Offscreen out(600, 400);
  EXPECT_TRUE(out.draw(world_, false)) << "the first frame is drawn";
  EXPECT_FALSE(out.draw(world_, false)) << "the same frame again is not";
  EXPECT_TRUE(out.draw(world_, true)) << "unless forced";
  crab.set_local_position({1, 0, 0});
  EXPECT_TRUE(out.draw(world_, false)) << "a moved sprite is drawn";
  EXPECT_EQ(rgb_of(out.pixel(300 + 62, 200)), 0xC82828u) << "where it went";
  EXPECT_FALSE(out.draw(world_, false));
  crab.set_active(false);
  EXPECT_TRUE(out.draw(world_, false)) << "a hidden sprite is drawn away";
  EXPECT_EQ(rgb_of(out.pixel(300 + 62, 200)), 0u);
}

}  // namespace
}  // namespace ts::test
