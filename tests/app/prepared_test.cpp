// The software renderer's prepared copies: their memory cap, turning pictures drawn with no
// room for copies, frames skipped when nothing on screen changed, and the runs and blends that
// draw copies into the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/blend.h"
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

// Painted pixels the renderer has not read for a couple of seconds are kept packed only: a still
// picture draws from its copy meanwhile, and one shown again at a new size is unpacked for it.
TEST_F(Prepared, PaintedPixelsArePackedWhileUnreadAndDrawRightAfter) {
  auto t = eng::Texture::make_lazy(8, 8, [] {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 64; ++i) px.insert(px.end(), {static_cast<std::uint8_t>(i < 32 ? 250 : 20), 60, 30, 255});
    return px;
  });
  eng::Object& board = sprite(world_, "Board", eng::Picture::make_texture("Board", t, 1, 1), {0, 0, 0}).object();
  eng::sdl::Offscreen out(600, 400);
  const auto check = [&](const char* when, int half) {
    EXPECT_EQ(rgb_of(out.pixel(300, 200 - half)), 0xFA3C1Eu) << when;  // the top half
    EXPECT_EQ(rgb_of(out.pixel(300, 200 + half)), 0x143C1Eu) << when;  // the bottom half
  };
  for (int f = 0; f < 200; ++f) out.draw(world_, true);
  EXPECT_TRUE(t->rgba.empty()) << "at rest, drawn from its copy";
  check("at rest", 20);
  board.set_local_scale({2, 2, 1});
  for (int f = 0; f < 3; ++f) out.draw(world_, true);
  check("twice the size", 50);
  board.set_active(false);
  for (int f = 0; f < 200; ++f) out.draw(world_, true);
  EXPECT_TRUE(t->rgba.empty()) << "hidden";
  board.set_active(true);
  board.set_local_scale({1.5f, 1.5f, 1});
  out.draw(world_, true);
  check("shown again", 35);

  // Frames drawn seconds of play apart (the runner's screenshots) are trimmed after each: what
  // the last one did not show is packed at once.
  eng::sdl::Offscreen shots(600, 400);
  shots.draw(world_, true);
  shots.trim();
  EXPECT_FALSE(t->rgba.empty()) << "shown in the last shot";
  board.set_active(false);
  shots.draw(world_, true);
  shots.trim();
  EXPECT_TRUE(t->rgba.empty()) << "not in the last shot";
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

TEST_F(Prepared, TurningPictureLooksTheSameFromCopiesAndDrawnStraight) {
  // A half-clear, tinted bar of four colours turning: the frame from cached copies and the one
  // resampled straight into the frame (no room for copies) must agree everywhere.
  auto t = std::make_shared<eng::Texture>();
  t->width = 8;
  t->height = 4;
  for (int i = 0; i < 32; ++i) {
    const auto c = static_cast<std::uint8_t>(60 * (i % 4));
    t->rgba.insert(t->rgba.end(), {c, static_cast<std::uint8_t>(255 - c), 200, static_cast<std::uint8_t>(i < 16 ? 255 : 120)});
  }
  auto& r = sprite(world_, "Bar", eng::Picture::make_texture("Bar", t, 3, 1.5f), {0.3f, -0.2f, 0});
  r.color = eng::Color::rgb(255, 200, 160);
  std::vector<std::uint32_t> frames[2];
  int i = 0;
  for (std::size_t cap : {std::size_t{40} << 20, std::size_t{0}}) {
    eng::sdl::Offscreen out(300, 200);
    out.set_prepared_cap(cap);
    for (int f = 0; f <= 12; ++f) {
      r.object().set_local_euler({0, 0, 3.0f * static_cast<float>(f)});
      r.object().set_local_scale({1 + 0.01f * static_cast<float>(f), 1 + 0.01f * static_cast<float>(f), 1});
      out.draw(world_);
    }
    if (cap > 0) {
      EXPECT_GT(out.prepared_bytes(), 0u);
    }
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x) frames[i].push_back(out.pixel(x, y));
    ++i;
  }
  int worst = 0, lit = 0;
  for (std::size_t k = 0; k < frames[0].size(); ++k) {
    lit += rgb_of(frames[0][k]) != 0;
    for (int sh = 8; sh < 32; sh += 8)
      worst = std::max(worst, std::abs(static_cast<int>((frames[0][k] >> sh) & 255) - static_cast<int>((frames[1][k] >> sh) & 255)));
  }
  EXPECT_GT(lit, 5000) << "the bar is drawn";
  EXPECT_LE(worst, 1);
}

// d * (255 - a) / 255 + s per channel, rounded to nearest.
std::uint32_t over(std::uint32_t d, std::uint32_t s) {
  std::uint32_t out = 0;
  const double ia = 255.0 - static_cast<double>(s >> 24);
  for (int sh = 0; sh < 32; sh += 8)
    out |= (static_cast<std::uint32_t>(std::lround(static_cast<double>((d >> sh) & 255) * ia / 255.0)) + ((s >> sh) & 255)) << sh;
  return out;
}

std::uint32_t pm(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r * a / 255 << 16) | (g * a / 255 << 8) | (b * a / 255);
}

TEST(Blend, SpansOfEveryLengthMatchTheExactFormula) {
  const std::uint32_t kinds[] = {0, pm(255, 10, 200, 30), pm(1, 255, 255, 255), pm(128, 250, 5, 90), pm(254, 3, 99, 255)};
  for (int n = 0; n <= 11; ++n) {
    std::vector<std::uint32_t> src, dst, want;
    for (int i = 0; i < n; ++i) {
      src.push_back(kinds[static_cast<std::size_t>(i * 3 + n) % 5]);
      dst.push_back(0xFF000000u | (0x10305070u * static_cast<std::uint32_t>(i + 1)));
    }
    // Four clear or four opaque pixels in a row take their own shortcuts.
    if (n >= 8) std::fill(src.begin() + 4, src.begin() + 8, n % 2 ? 0u : pm(255, 1, 2, 3));
    for (int i = 0; i < n; ++i) want.push_back(over(dst[static_cast<std::size_t>(i)], src[static_cast<std::size_t>(i)]));
    dst.push_back(0xDEADBEEF);  // past the end: untouched
    eng::sdl::blend_span(dst.data(), src.data(), n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(dst[static_cast<std::size_t>(i)], want[static_cast<std::size_t>(i)]) << "n " << n << " at " << i;
    EXPECT_EQ(dst.back(), 0xDEADBEEFu) << "n " << n;
  }
}

TEST(Blend, RunImageDrawsOnlyInsideTheClipAtAnyPlace) {
  // 7 x 3: clear, opaque and translucent stretches.
  constexpr int kW = 7, kH = 3;
  std::vector<std::uint32_t> img(kW * kH, 0);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) img[static_cast<std::size_t>(y * kW + x)] = (x + y) % 3 == 0 ? 0 : x < 4 ? pm(255, 200, 40, x * 30) : pm(90, 30, 220, 100);
  eng::sdl::RunImage runs;
  runs.assign(img.data(), kW, kH);
  EXPECT_LT(runs.bytes(), img.size() * 4 + 16 * 12) << "clear pixels are not kept";
  // A 16 x 10 buffer whose view is 8 x 5 at (4, 3), clipped to all of it or to a part.
  constexpr int kBw = 16, kBh = 10;
  const eng::sdl::Frame view = {nullptr, kBw, 4, 3, 8, 5, 0, 0, 8, 5};
  struct Place {
    int x, y;
  };
  for (const eng::sdl::Frame& clip_of : {view, view.clipped(2, 1, 4, 3), view.clipped(-2, 3, 20, 9)}) {
    for (Place p : {Place{0, 0}, Place{2, 1}, Place{-3, 1}, Place{5, -1}, Place{6, 4}, Place{-7, 0}, Place{8, 0}, Place{1, -3}}) {
      std::vector<std::uint32_t> buf(kBw * kBh), want;
      for (std::size_t i = 0; i < buf.size(); ++i) buf[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x010203u);
      want = buf;
      const int cx0 = clip_of.x + clip_of.clip_x, cy0 = clip_of.y + clip_of.clip_y;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const int bx = clip_of.x + p.x + x, by = clip_of.y + p.y + y;
          if (bx < cx0 || bx >= cx0 + clip_of.clip_w || by < cy0 || by >= cy0 + clip_of.clip_h) continue;
          std::uint32_t& d = want[static_cast<std::size_t>(by * kBw + bx)];
          d = over(d, img[static_cast<std::size_t>(y * kW + x)]);
        }
      eng::sdl::Frame f = clip_of;
      f.px = buf.data();
      runs.draw(f, p.x, p.y);
      EXPECT_EQ(buf, want) << "at " << p.x << ", " << p.y << " clipped to " << clip_of.clip_x << ", " << clip_of.clip_y
                           << ", " << clip_of.clip_w << " x " << clip_of.clip_h;
    }
  }
}

}  // namespace
}  // namespace ts::test
