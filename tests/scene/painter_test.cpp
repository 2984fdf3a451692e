// The painter: a picture's size is fixed when it is made, its pixels are painted from the
// recorded shapes only when first asked for, and later shapes cover earlier ones.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/renderers.h"
#include "platform/render/ui.h"
#include "platform/jobs/background.h"
#include "scene/art.h"
#include "tests/scene/game_fixture.h"

namespace ts::test {
namespace {

using art::Painter;
using Rgba = std::array<int, 4>;

Rgba at(eng::Texture& t, int x, int y) {
  const std::uint8_t* p = &t.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) +
                                       static_cast<std::size_t>(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(Painter, PaintsOnlyWhenAskedAndWhatWasDrawnBeforeTheTextureWasTaken) {
  Painter p(2, 1, 10);  // 20 x 10 pixels
  p.rect(-1, -0.5f, 1, 0.5f, art::rgb(255, 0, 0));
  const auto red = p.texture();
  p.circle(0.5f, 0, 0.3f, art::rgb(0, 0, 255));
  const auto picture = p.picture("Flag");

  ASSERT_EQ(red->width, 20);
  ASSERT_EQ(red->height, 10);
  EXPECT_TRUE(red->due());
  EXPECT_TRUE(red->rgba.empty()) << "making a picture paints nothing";
  EXPECT_FLOAT_EQ(picture->width, 2);
  EXPECT_FLOAT_EQ(picture->height, 1);

  EXPECT_EQ(at(*red, 15, 5), (Rgba{255, 0, 0, 255})) << "the circle came after this texture";
  eng::Texture& flag = *picture->texture;
  EXPECT_EQ(at(flag, 15, 5), (Rgba{0, 0, 255, 255})) << "later shapes cover earlier ones";
  EXPECT_EQ(at(flag, 2, 2), (Rgba{255, 0, 0, 255}));
}

TEST(Painter, EdgesAreSoftGradientsRunTopToBottomAndOutsideStaysClear) {
  Painter p(1, 1, 40);
  p.circle(0, 0, 0.3f, Painter::Fill(art::rgb(255, 255, 255), art::rgb(0, 0, 0)));
  auto t = p.texture();
  EXPECT_EQ(at(*t, 0, 0), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(at(*t, 20, 20)[3], 255);
  const Rgba top = at(*t, 20, 10), bottom = at(*t, 20, 29);
  EXPECT_GT(top[0], 200);
  EXPECT_LT(bottom[0], 60);
  // The rim, 12 pixels right of the centre, is partly covered.
  bool soft = false;
  for (int x = 30; x < 34; ++x) soft = soft || (at(*t, x, 20)[3] > 0 && at(*t, x, 20)[3] < 255);
  EXPECT_TRUE(soft);
  // Straight colour survives a half-covered edge: the rim keeps the fill's colour.
  for (int x = 30; x < 34; ++x)
    if (at(*t, x, 20)[3] > 0) {
      EXPECT_NEAR(at(*t, x, 20)[0], at(*t, 20, 20)[0], 3);
    }
}

TEST(Painter, ShapesOfEveryKindLandWhereTheyAreDrawn) {
  Painter p(4, 2, 20);  // 80 x 40, 20 pixels a unit, origin at the centre
  const float tri[] = {-2, -1, -1, -1, -1.5f, 0};
  p.polygon(tri, art::rgb(0, 255, 0));
  p.line(0, 0.5f, 1.5f, 0.5f, 0.2f, art::rgb(255, 0, 0));
  p.arc(1, -0.5f, 0.4f, 180, 360, 0.1f, art::rgb(0, 0, 255));
  p.outlined_ellipse(-0.5f, 0.5f, 0.3f, 0.2f, art::rgb(255, 255, 0), art::rgb(0, 0, 0), 0.1f);
  p.outlined_round_rect(0.5f, -0.9f, 0.7f, -0.7f, 0.05f, art::rgb(255, 0, 255), art::rgb(0, 0, 0), 0.02f);
  auto t = p.texture();
  EXPECT_EQ(at(*t, 10, 36), (Rgba{0, 255, 0, 255})) << "inside the triangle";
  EXPECT_EQ(at(*t, 10, 16)[3], 0) << "above the triangle";
  EXPECT_EQ(at(*t, 60, 10), (Rgba{255, 0, 0, 255})) << "on the line";
  EXPECT_EQ(at(*t, 60, 37), (Rgba{0, 0, 255, 255})) << "on the bottom of the arc";
  EXPECT_EQ(at(*t, 60, 27)[3], 0) << "the arc's open top";
  EXPECT_EQ(at(*t, 30, 10), (Rgba{255, 255, 0, 255})) << "the ellipse's fill";
  EXPECT_EQ(at(*t, 30, 4)[0], 0) << "its outline";
  EXPECT_GT(at(*t, 30, 4)[3], 200);
  EXPECT_EQ(at(*t, 52, 36), (Rgba{255, 0, 255, 255})) << "the small rectangle";
}

// Last in this file: once started, the worker runs for the rest of the process.
TEST(Painter, TheWorkerPaintsTheSceneWhileTheGameAsksForItsPictures) {
  Game game;
  std::vector<std::shared_ptr<eng::Texture>> textures;
  auto keep = [&](const eng::PictureRef& p) {
    if (p && p->texture && p->texture->due()) textures.push_back(p->texture);
  };
  for (auto* s : game.w.find_components<eng::SpriteRenderer>(true)) keep(s->sprite);
  for (auto* s : game.w.find_components<eng::SpriteMesh>(true)) keep(s->mesh);
  for (auto* s : game.w.find_components<eng::Image>(true)) keep(s->sprite);
  ASSERT_GT(textures.size(), 50u) << "building the scene paints nothing";

  eng::background::start();
  // From the last, to meet the worker coming from the first.
  for (auto t = textures.rbegin(); t != textures.rend(); ++t)
    EXPECT_EQ((*t)->pixels().size(), static_cast<std::size_t>((*t)->width * (*t)->height * 4));
  eng::background::drain();
  for (const auto& t : textures) EXPECT_FALSE(t->due());
  game.run(0.2f);  // the game plays on beside the worker
}

}  // namespace
}  // namespace ts::test
