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

TEST(Background, TheWorkerPaintsWhatIsQueuedAndSkipsWhatIsGone) {
  std::atomic<int> kept_count = 0, gone_count = 0;
  auto kept = counted(8, 8, 1, kept_count);
  counted(8, 8, 2, gone_count);  // dropped at once: never painted
  eng::background::drain();
  EXPECT_EQ(kept_count, 1);
  EXPECT_EQ(gone_count, 0);
  EXPECT_FALSE(kept->due());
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
