// Textures painted on first use or by the background worker: the size is known at once, the
// pixels are painted exactly once whoever asks first, and the worker skips what is gone.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/render/picture.h"
#include "platform/jobs/background.h"

namespace {

using eng::Texture;

// A w x h texture of one grey level that counts how often it is painted.
std::shared_ptr<Texture> counted(int w, int h, std::uint8_t level, std::atomic<int>& painted) {
  return Texture::make_lazy(w, h, [w, h, level, &painted] {
    ++painted;
    return std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, level);
  });
}

TEST(LazyTexture, SizeAtOncePixelsOnFirstUseAndOnlyOnce) {
  std::atomic<int> painted = 0;
  auto t = counted(3, 2, 7, painted);
  EXPECT_EQ(t->width, 3);
  EXPECT_EQ(t->height, 2);
  EXPECT_TRUE(t->due());
  EXPECT_TRUE(t->rgba.empty());
  EXPECT_EQ(painted, 0);
  const auto picture = eng::Picture::make_texture("Board", t, 0, 1);
  EXPECT_FLOAT_EQ(picture->width, 1.5f) << "the aspect comes from the size, not the pixels";

  EXPECT_EQ(t->pixels(), std::vector<std::uint8_t>(24, 7));
  EXPECT_EQ(t->pixels().size(), 24u);
  EXPECT_FALSE(t->due());
  EXPECT_EQ(painted, 1);

  // A copy of a due texture is painted by the same function, on its own first use.
  std::atomic<int> again = 0;
  auto u = counted(1, 1, 9, again);
  Texture copy = *u;
  EXPECT_TRUE(copy.due());
  EXPECT_EQ(copy.pixels(), std::vector<std::uint8_t>(4, 9));
  EXPECT_TRUE(u->due()) << "the original is still its own";
}

TEST(LazyTexture, ThreadsAskingAtOnceGetOnePainting) {
  std::atomic<int> painted = 0;
  auto t = counted(64, 64, 200, painted);
  std::vector<std::thread> askers;
  std::atomic<int> right = 0;
  for (int i = 0; i < 4; ++i)
    askers.emplace_back([&] {
      if (t->pixels().size() == 64u * 64u * 4u && t->pixels()[100] == 200) ++right;
    });
  for (std::thread& a : askers) a.join();
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(right, 4);
}

// Painted art kept packed: what comes back is what was painted, however often it is packed,
// and a refill (a new version) is packed afresh. Pixels that barely pack stay as they are.
TEST(LazyTexture, PackedPixelsComeBackAsPainted) {
  std::atomic<int> painted = 0;
  // Rows of a vertical gradient over a clear surround, with a few single odd pixels.
  const int w = 40, h = 30;
  auto art = [w, h] {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = 5; y < 25; ++y)
      for (int x = 8; x < 32; ++x) {
        std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
        p[0] = static_cast<std::uint8_t>(y * 8), p[1] = 90, p[2] = static_cast<std::uint8_t>(255 - y), p[3] = 255;
      }
    px[(7 * w + 9) * 4] = 1;
    px[(w * h - 1) * 4 + 3] = 200;
    return px;
  };
  auto t = Texture::make_lazy(w, h, [&painted, art] {
    ++painted;
    return art();
  });
  t->paint_packed();
  EXPECT_FALSE(t->due()) << "painted";
  EXPECT_TRUE(t->rgba.empty()) << "kept packed only";
  EXPECT_GT(t->packed_bytes(), 0u);
  EXPECT_LT(t->packed_bytes(), art().size() / 4);
  EXPECT_EQ(t->pixels(), art());
  EXPECT_TRUE(t->take_read());
  EXPECT_FALSE(t->take_read());
  EXPECT_TRUE(t->release());
  EXPECT_FALSE(t->release()) << "already packed";
  EXPECT_EQ(t->pixels(), art());
  EXPECT_EQ(painted, 1);

  // A refill with a new version is what comes back after the next release.
  t->rgba.assign(t->rgba.size(), 0);
  t->rgba[3] = 77;
  ++t->version;
  const std::vector<std::uint8_t> refilled = t->rgba;
  EXPECT_TRUE(t->release());
  EXPECT_EQ(t->pixels(), refilled);

  // Noise does not pack: its pixels stay. Pixels nobody painted are never released.
  std::vector<std::uint8_t> noise(64 * 4);
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 37 + i / 3);
  auto n = Texture::make_packable(8, 8, noise);
  EXPECT_FALSE(n->release());
  EXPECT_EQ(n->rgba, noise);
  Texture plain;
  plain.width = plain.height = 8;
  plain.rgba.assign(256, 0);
  EXPECT_FALSE(plain.release());
  EXPECT_EQ(plain.rgba.size(), 256u);
}

TEST(Background, TheWorkerPaintsWhatIsQueuedAndSkipsWhatIsGone) {
  std::atomic<int> kept_count = 0, gone_count = 0;
  auto kept = counted(8, 8, 1, kept_count);
  counted(8, 8, 2, gone_count);  // dropped at once: never painted
  eng::background::drain();
  EXPECT_EQ(kept_count, 1);
  EXPECT_EQ(gone_count, 0);
  EXPECT_FALSE(kept->due());
  EXPECT_TRUE(kept->rgba.empty()) << "what the worker paints ahead is kept packed";
  EXPECT_EQ(eng::background::waiting(), 0u);
  EXPECT_EQ(kept->pixels().size(), 256u);
  EXPECT_EQ(kept_count, 1) << "asking after the worker painted paints nothing more";
}

// Last in this file: once started, the worker runs for the rest of the process.
TEST(Background, TheWorkerThreadPaintsAheadOfUse) {
  std::atomic<int> painted = 0;
  std::vector<std::shared_ptr<Texture>> textures;
  for (int i = 0; i < 8; ++i) textures.push_back(counted(32, 32, 3, painted));
  eng::background::start();
  eng::background::start();
  eng::background::drain();
  EXPECT_EQ(painted, 8);
  for (const auto& t : textures) EXPECT_FALSE(t->due());
  // Asked for while the worker may be at it: still painted once.
  auto late = counted(256, 256, 4, painted);
  EXPECT_EQ(late->pixels()[0], 4);
  eng::background::drain();
  EXPECT_EQ(painted, 9);
}

}  // namespace
