// Where things come to rest when a child lets them go anywhere: at and past the screen's edge,
// under a screen button, behind the open roster, on a worn item, in the middle of a hop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "objects/entrance_zones.h"
#include "common/rest_spot.h"
#include "objects/underwater_zones.h"
#include "platform/render/ui.h"
#include "props/cam_move.h"
#include "tests/game/props_fixture.h"
#include "tests/game/spine_fixture.h"

namespace ts::test {
namespace {

using Entrance = PropArea<EntranceObj>;
using UW = PropArea<UnderWaterObj>;

constexpr float kHalfView = 4.8f;  // the fixture camera's half width
constexpr float kHalfProp = 0.15f;  // the fixture props' box

// ---- at and past the edge ----------------------------------------------------------------

template <class Ctl, class Drag, class Coll, class Lock>
void expect_kept_in_reach(float let_go_x) {
  using Area = PropArea<Ctl>;
  constexpr CamPanBounds pan = Lock::kBounds;
  SCOPED_TRACE(std::string(Drag::kTypeName) + " at " + std::to_string(let_go_x));
  eng::Object* p = nullptr;
  Area a([&](Area& s) { p = &s.template prop<Drag, Coll>("Hat", {0, 2.5f, 0}); });
  a.drop_at(*p, {let_go_x, 2.5f, 0});
  a.seconds(0.5f);
  const float lo = pan.min_x - kHalfView + kHalfProp, hi = pan.max_x + kHalfView - kHalfProp;
  EXPECT_NEAR(p->position().x, let_go_x < 0 ? lo : hi, 1e-3f);
}

TEST(PlayFaultsDrop, APropLetGoPastTheEdgeLandsWhereAPanShowsIt) {
  expect_kept_in_reach<EntranceObj, Entrance_ObjDrag, Entrance_CollectableObj, CamEntranceMoveLock>(-12);
  expect_kept_in_reach<EntranceObj, Entrance_ObjDrag, Entrance_CollectableObj, CamEntranceMoveLock>(9.6f);
  expect_kept_in_reach<EntranceObj, ClothEntrance_ObjDrag, void, CamEntranceMoveLock>(-9.6f);
  expect_kept_in_reach<ClothCSceneObj, BeachScene_ObjDrag, void, CamClothMoveLock>(12);
  expect_kept_in_reach<UnderWaterObj, UW_ObjDrag, UW_CollectableObj, CamUnderWaterMoveLock>(-9);
}

TEST(PlayFaultsDrop, APointerOutsideTheWindowCarriesOnlyToTheViewsEdge) {
  eng::Object* p = nullptr;
  Entrance a([&](Entrance& s) { p = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {1, 2.5f, 0}); });
  a.press(*p);
  a.w.input().mouse_move({-300, 700});  // in a letterbox bar, or past the window's edge
  a.frames();
  EXPECT_NEAR(p->position().x, -kHalfView, 1e-3f);
  a.w.input().mouse_move({1700, 700});
  a.frames();
  EXPECT_NEAR(p->position().x, kHalfView, 1e-3f);
  a.release();
}

TEST(PlayFaultsDrop, ACharacterCarriedToTheEdgeAtThePanEndStandsInReach) {
  Area<EntranceObj, Entrance_ChrctrDrag> a(1);
  eng::Object& cam = *a.w.find("Camera");
  cam.set_position({CamEntranceMove::kBounds.min_x, 0, -10});  // panned to the left end
  a.open_roster();
  eng::Object& kid = *a.chars[0];
  a.press(kid);
  a.w.input().mouse_move({-200, 500});  // the finger runs off the screen
  a.w.step(kFrame);
  a.release();
  const float half = half_extent(kid).x;
  EXPECT_EQ(kid.parent(), a.container);
  EXPECT_NEAR(kid.position().x, CamEntranceMove::kBounds.min_x - kHalfView + half, 1e-3f);
}

// ---- drop zones: their left and bottom edges count as outside ----------------------------

TEST(PlayFaultsDrop, ReleasesOnTheLeftAndBottomEdgesOfAZoneFallToTheFloor) {
  struct Edge {
    const char* label;
    float dx, dy;  // from the zone's lower left corner, as shares of its size
    bool lands;
  };
  const Edge edges[] = {{"left edge", 0, 0.5f, false},
                        {"bottom edge", 0.5f, 0, false},
                        {"just right of the left edge", 0.01f, 0.5f, true},
                        {"just above the bottom edge", 0.5f, 0.01f, true}};
  for (const LandingZone& z : {entrance::kSurfaceA, entrance::kSurfaceB, entrance::kSurfaceC})
    for (const Edge& e : edges) {
      SCOPED_TRACE(std::string(z.name) + ", " + e.label);
      eng::Object* p = nullptr;
      Entrance a([&](Entrance& s) {
        s.container->set_local_position({});  // world and local agree exactly, edges included
        p = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {0, 2.5f, 0});
      });
      const DropZone& d = z.zone;
      a.drop_at(*p, {d.x_min + e.dx * (d.x_max - d.x_min), d.y_min + e.dy * (d.y_max - d.y_min), 0});
      a.seconds(0.5f);
      EXPECT_FLOAT_EQ(p->local_position().y, e.lands ? z.rest : -2.7f);
    }
  for (const LandingZone& z : underwater::kLandings)
    for (const Edge& e : edges) {
      SCOPED_TRACE(std::string(z.name) + ", " + e.label);
      eng::Object* p = nullptr;
      UW a([&](UW& s) {
        s.container->set_local_position({});
        p = &s.prop<UW_ObjDrag, UW_CollectableObj>("Pearl", {0, 2.5f, 0});
      });
      const DropZone& d = z.zone;
      a.drop_at(*p, {d.x_min + e.dx * (d.x_max - d.x_min), d.y_min + e.dy * (d.y_max - d.y_min), 0});
      a.seconds(0.5f);
      EXPECT_FLOAT_EQ(p->local_position().y, e.lands ? z.rest : -2.7f);
    }
}

// ---- under a screen button ---------------------------------------------------------------

// The roster button's spot, reference pixels, as every area has it.
constexpr float kButtonX = -520, kButtonY = -316, kButtonSize = 112;
constexpr float kUnit = 6.4f / 800;  // world units per reference pixel

template <class Ctl>
void add_roster_button(PropArea<Ctl>& s) {
  eng::Object& canvas = s.w.create("AreaUI", s.root);
  canvas.add<eng::Canvas>();
  eng::Object& b = s.w.create("RosterBtn", &canvas);
  b.set_local_position({kButtonX, kButtonY, 0});
  auto& r = b.add<eng::UiRect>();
  r.width = r.height = kButtonSize;
  b.add<eng::Button>();
}

template <class Ctl, class Drag, class Coll>
void expect_clear_of_the_button(const char* name, float pan_end, eng::Vec3 let_go) {
  using Area = PropArea<Ctl>;
  SCOPED_TRACE(name);
  eng::Object* p = nullptr;
  Area a(
      [&](Area& s) {
        p = &s.template prop<Drag, Coll>(name, {pan_end, 2.5f, 0});
        add_roster_button(s);
      },
      {pan_end, 0, -10});
  a.drop_at(*p, let_go);
  a.seconds(0.5f);
  // The button's disc with the camera at this pan end: the prop's box keeps out of it.
  const float bx = pan_end + kButtonX * kUnit, by = kButtonY * kUnit, r = kButtonSize * kUnit / 2;
  const eng::Vec3 c = p->position();
  const float nx = std::clamp(bx, c.x - kHalfProp, c.x + kHalfProp), ny = std::clamp(by, c.y - kHalfProp, c.y + kHalfProp);
  EXPECT_GE(std::hypot(nx - bx, ny - by), r) << "at x " << c.x;
  EXPECT_FLOAT_EQ(p->local_position().y, -2.7f) << "still on the floor";
}

TEST(PlayFaultsDrop, APropIsNudgedOutFromUnderAScreenButton) {
  expect_clear_of_the_button<EntranceObj, Entrance_ObjDrag, Entrance_CollectableObj>(
      "Hat", CamEntranceMove::kBounds.min_x, {-8, 0, 0});
  expect_clear_of_the_button<UnderWaterObj, UW_ObjDrag, UW_CollectableObj>(
      "Crown", CamUnderWaterMove::kBounds.min_x, {-6.5f, 0, 0});
}

// A dialog's buttons waiting off screen are no screen buttons: where such a button would lie
// over the floor with the camera at the other pan end, a prop lands where it is let go.
TEST(PlayFaultsDrop, AButtonOffScreenNudgesNothing) {
  using Area = PropArea<EntranceObj>;
  constexpr CamPanBounds pan = CamEntranceMove::kBounds;
  constexpr float kOffScreenX = 1100;  // right of the 1200-pixel view
  const float under = pan.min_x + kOffScreenX * kUnit;  // its spot with the camera at the left end
  eng::Object* p = nullptr;
  Area a(
      [&](Area& s) {
        p = &s.template prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {under - 1, -2.0f, 0});
        eng::Object& canvas = s.w.create("DialogUI", s.root);
        canvas.add<eng::Canvas>();
        eng::Object& b = s.w.create("BtnYes", &canvas);
        b.set_local_position({kOffScreenX, kButtonY, 0});
        auto& r = b.add<eng::UiRect>();
        r.width = r.height = kButtonSize;
        b.add<eng::Button>();
      },
      {pan.max_x, 0, -10});
  a.drop_at(*p, {under, -2.0f, 0});
  a.seconds(0.5f);
  EXPECT_NEAR(p->position().x, under, 1e-3f);
  EXPECT_FLOAT_EQ(p->local_position().y, -2.7f);
}

// ---- knocked off a wearer ----------------------------------------------------------------

TEST(PlayFaultsDrop, AKnockedOffItemLandsBesideTheWearerClearOfItsFeet) {
  eng::Object* cap = nullptr;
  eng::Object* bow = nullptr;
  Rig* kid = nullptr;
  Entrance a([&](Entrance& s) {
    kid = &s.kid({1, -1, 0});
    auto& body = kid->root->add<eng::BoxCollider>();  // the character's own box, as the rig has
    body.size = {0.9f, 2.3f, 1.2f};
    body.center = {0, 1.15f, 0};
    cap = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {-3, 2.5f, 0}, 11);
    bow = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {4, 2.5f, 0}, 12);
  });
  a.carry_onto(*cap, *kid->hat);
  ASSERT_EQ(cap->parent(), kid->hat);
  a.press(*bow);
  a.move(kid->hat->position());
  ASSERT_EQ(bow->parent(), kid->hat);
  a.frames(9);
  EXPECT_GT(cap->local_position().y, -2.4f) << "it jumps down, not drops";
  a.seconds(0.3f);
  a.release();
  EXPECT_FLOAT_EQ(cap->local_position().y, -2.7f);
  // The wearer stands right of the area's middle: the cap lands on its left, clear of its feet.
  EXPECT_LE(cap->position().x, kid->root->position().x - 0.45f - kHalfProp);
  EXPECT_EQ(order_of(*cap), 11);
}

// ---- behind the open roster --------------------------------------------------------------

TEST(PlayFaultsDrop, TheOpenRostersCardTakesThePressesOnIt) {
  eng::Object* soda = nullptr;
  eng::Object* panel = nullptr;
  Entrance a([&](Entrance& s) {
    panel = &s.w.create("ChrctrPopUp", s.root);
    s.ctl->ChrctrPopUp = panel->ref();
    eng::Object& card = s.w.create("RosterCard", panel);
    card.set_position({0, -1.7f, 0});
    card.add<eng::SpriteRenderer>().sprite = eng::Picture::make_shape("Card", {}, 8, 3);
    soda = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Soda", {0.5f, -2, 0});
  });
  const eng::Vec3 at = soda->position();
  a.press(*soda);
  a.move({2, 1, 0});
  EXPECT_EQ(soda->position(), at) << "the hidden soda was lifted";
  EXPECT_TRUE(CamEntranceMove::CamMove);
  a.release();
  EXPECT_EQ(soda->position(), at);

  panel->set_active(false);  // the roster shut: the soda is there to take
  a.press(*soda);
  a.move({2, 1, 0});
  EXPECT_NE(soda->position(), at);
  a.release();
}

// ---- in the middle of a hop --------------------------------------------------------------

TEST(PlayFaultsDrop, APressMidHopStopsOnlyTheHopNotTheEating) {
  eng::Object* food = nullptr;
  Rig* kid = nullptr;
  Entrance a([&](Entrance& s) {
    kid = &s.kid({-2, -1, 0});
    food = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Food", {3, 2.5f, 0}, 20, "DrinkCan");  // a drink
  });
  const eng::Ref<eng::Object> ref = food->ref();
  a.carry_onto(*food, *kid->mouth);
  ASSERT_EQ(food->parent(), kid->mouth) << "being eaten";
  a.seconds(0.3f);
  // Pulled out of the mouth and let go over the sideboard: it hops; pressed again mid-hop.
  a.press(*food);
  const DropZone& top = entrance::kSurfaceA.zone;
  a.drop_at(*food, {(top.x_min + top.x_max) / 2, (top.y_min + top.y_max) / 2, 0});
  a.frames(5);
  ASSERT_TRUE(food->get<Entrance_ObjDrag>()->hopping());
  a.press(*food);
  ASSERT_EQ(a.w.pressed_object(), food);
  a.release();
  a.seconds(1.5f);
  EXPECT_FALSE(ref.get()) << "it stays half eaten";
}

}  // namespace
}  // namespace ts::test
