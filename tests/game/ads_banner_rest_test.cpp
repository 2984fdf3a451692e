// The ad banner along the bottom edge takes the presses on its strip, so play is kept from
// under it: a thing that lands mostly under the banner is moved beside it, one that only grazes
// its top edge stays where it was let go, and with no banner up nothing moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "objects/entrance_zones.h"
#include "objects/obj_drags.h"
#include "platform/render/ui.h"
#include "tests/game/props_fixture.h"

namespace ts::test {
namespace {

using Entrance = PropArea<EntranceObj>;

constexpr float kUnit = 6.4f / 800;  // world units per reference pixel
constexpr float kBannerW = 480, kBannerH = 45;
constexpr float kHalfProp = 0.15f;  // the fixture props' box

void add_banner(Entrance& s, bool shown) {
  eng::Object& canvas = s.w.create("AdBanners", s.root);
  canvas.add<eng::Canvas>();
  eng::Object& b = s.w.create("Banner", &canvas);
  b.set_local_position({0, -400 + kBannerH / 2, 0});
  auto& r = b.add<eng::UiRect>();
  r.width = kBannerW;
  r.height = kBannerH;
  b.add<eng::Button>();
  b.set_active(shown);
}

TEST(AdsBannerRest, PlayIsKeptFromUnderTheBanner) {
  struct Case {
    const char* name;
    bool low_floor;  // lands on the garments' floor, mostly in the banner's strip
    bool banner;
    float let_go_x;  // world, the camera at 0
    bool moved;
  };
  const Case cases[] = {
      {"under the banner's middle", true, true, 0.3f, true},
      {"under its left end", true, true, -1.7f, true},
      {"beside it", true, true, 2.6f, false},
      {"grazing its top edge", false, true, 0.3f, false},
      {"no banner up", true, false, 0.3f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::Object* p = nullptr;
    Entrance a([&](Entrance& s) {
      p = c.low_floor ? &s.prop<ClothEntrance_ObjDrag>("Shirt", {c.let_go_x, 2.5f, 0})
                      : &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {c.let_go_x, 2.5f, 0});
      add_banner(s, c.banner);
    });
    a.drop_at(*p, {c.let_go_x, 0, 0});
    a.seconds(0.5f);
    const eng::Vec3 at = p->position();
    EXPECT_FLOAT_EQ(p->local_position().y, c.low_floor ? -2.98f : -2.7f) << "on its floor";
    if (!c.moved) {
      EXPECT_NEAR(at.x, c.let_go_x, 1e-3f);
      continue;
    }
    // Clear of the strip, to the nearer side, and still on screen.
    EXPECT_GE(std::fabs(at.x), kBannerW * kUnit / 2 + kHalfProp) << "at x " << at.x;
    EXPECT_EQ(at.x < 0, c.let_go_x < 0) << "at x " << at.x;
    EXPECT_LE(std::fabs(at.x), 4.8f - kHalfProp);
  }
}

}  // namespace
}  // namespace ts::test
