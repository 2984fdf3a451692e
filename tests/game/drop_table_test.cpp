// Drop tables of the entrance and the underwater world: for each case a prop is let go at a
// world position, and the test watches where it ends, how it gets there and its order.
#include <gtest/gtest.h>

#include "props_fixture.h"

namespace ts::test {
namespace {

// Lets props go at chosen world positions and checks the resting height, the kind of movement and
// the drawing order for each. Rows of Case feed expect_case, which builds a fresh area per row,
// drags the prop there, releases it and follows the landing that the row's Move asks for. The
// template parameters let the entrance and the underwater world share that check, with only the
// jump height differing. Props without a collectable have a separate test, because they never hop.
enum class Move { Hop, HomeHop, AtOnce };

// The release point is in world space but the resting height is local to the props' container, so
// the two must not be compared directly.
struct Case {
  const char* label;
  const char* name;
  const char* tag;
  eng::Vec3 at;    // world position at the release
  float y;         // local y it ends at
  Move move;
};

// The height matters for the HomeHop rows: a prop let go in its own spot returns to local y 2.5,
// its starting height.
constexpr eng::Vec3 kStart{0, 2.5f, 0};  // outside every zone; `Pos` y is 2.5
// Must differ from 758, the order used during a hop, or the checks could not tell a raised prop
// from one put back in its own order.
constexpr int kSort = 17;

// Lets the prop go at `c.at` and checks the whole landing. `jump` is the jump height of hops.
template <class Ctl, class Drag, class Coll>
void expect_case(const Case& c, float jump) {
  SCOPED_TRACE(c.label);
  using Area = PropArea<Ctl>;
  eng::Object* p = nullptr;
  Area a([&](Area& s) { p = &s.template prop<Drag, Coll>(c.name, kStart, kSort, c.tag); });
  a.press(*p);
  // As if a character had held it: every row releases the collectable.
  Coll* coll = p->get<Coll>();
  // Both values are set to what the release has to undo; left at their defaults, the later checks
  // on onetime and Picked_Items would prove nothing.
  coll->onetime = false;
  a.ctl->Picked_Items.push_back(p->ref());
  a.w.input().mouse_move(a.screen(c.at));
  a.frames();
  // The drag goes through screen coordinates, which can round. Setting the position directly makes
  // the edge rows test the exact boundary value.
  p->set_position(c.at);
  // Taken before the release, since the half-way height of a hop is measured from here.
  const float y0 = p->local_position().y;
  a.release();

  EXPECT_FALSE(coll->enabled());
  EXPECT_TRUE(coll->onetime);
  EXPECT_TRUE(a.ctl->Picked_Items.empty());
  EXPECT_FALSE(has_body(*p));
  EXPECT_TRUE(a.heard("play UpSound"));
  // The x never changes in any landing, not even when a prop hops home; only the height comes from
  // the table.
  const eng::Vec3 end{c.at.x - kContainerAt.x, c.y, 0};
  switch (c.move) {
    case Move::AtOnce:
      EXPECT_EQ(p->local_position(), end);
      EXPECT_EQ(order_of(*p), kSort);
      break;
    case Move::HomeHop:
      // A hop home does not raise the order, unlike a hop onto a surface, so it is checked while
      // the prop is still moving.
      EXPECT_EQ(order_of(*p), kSort) << "at once";
      break;
    case Move::Hop:
      EXPECT_EQ(order_of(*p), 758) << "until it lands";
      a.frames(9);  // 0.2 s of 0.4 s: out-quad along the line plus the whole jump height
      // Out-quad at half time has covered 1 - 0.5 * 0.5 = 0.75 of the way. A can that starts at
      // local y 0 and lands on A at -1.15 with a jump of 0.4 would be at -0.8625 + 0.4 = -0.4625.
      EXPECT_NEAR(p->local_position().y, y0 + (c.y - y0) * 0.75f + jump, 2e-3f);
      break;
  }
  if (c.move != Move::AtOnce) {
    // Shows that the prop is still on its way; without it, one that was simply placed at its end
    // would pass the hop rows too.
    EXPECT_NE(p->local_position().y, c.y);
    a.seconds(0.4f);
    EXPECT_EQ(p->local_position(), end);
    EXPECT_EQ(order_of(*p), kSort);
  }
}

TEST(EntranceDropTable, EveryRowInsideOnTheEdgeFirstMatchAndFallback) {
  // Edges are exclusive: a fish at x 0.34 is already outside its zone and goes to the floor at
  // -2.7. Row order matters where areas overlap: at (-4, 0.2) the glass matches its own spot
  // before surface B and returns to 2.5, while a hat at the same point lands on B at -0.62.
  const Case cases[] = {
      {"fish in its zone", "Fish", "Fish", {0, 0, 0}, -0.55f, Move::Hop},
      {"fish on its zone's edge", "Fish", "Fish", {0.34f, 0, 0}, -2.7f, Move::AtOnce},
      {"fish over surface A", "Fish", "Fish", {4, 0, 0}, -2.7f, Move::AtOnce},
      {"can in its spot", "Can", "DrinkCan", {2, 0, 0}, 2.5f, Move::HomeHop},
      {"can on A", "Can", "DrinkCan", {4, 0, 0}, -1.15f, Move::Hop},
      {"can on B", "Can", "DrinkCan", {-3, 0, 0}, -0.62f, Move::Hop},
      {"can on C", "Can", "DrinkCan", {-7, 0, 0}, -0.58f, Move::Hop},
      {"can elsewhere", "Can", "DrinkCan", {0, 2, 0}, -2.7f, Move::AtOnce},
      {"glass in its spot (inside B)", "Glass", "Untagged", {-4, 0.2f, 0}, 2.5f, Move::HomeHop},
      {"glass on its spot's edge", "Glass", "Untagged", {-3.35f, 0.2f, 0}, -0.62f, Move::Hop},
      {"glass elsewhere on B", "Glass", "Untagged", {-3, -0.5f, 0}, -0.62f, Move::Hop},
      {"glass on A", "Glass", "Untagged", {4, 0, 0}, -1.15f, Move::Hop},
      {"glass on C", "Glass", "Untagged", {-7, 0, 0}, -0.58f, Move::Hop},
      {"glass elsewhere", "Glass", "Untagged", {0, 0, 0}, -2.7f, Move::AtOnce},
      {"hat on A", "Hat", "Untagged", {4, 0, 0}, -1.15f, Move::Hop},
      {"hat on A's edge", "Hat", "Untagged", {5.18f, 0, 0}, -2.7f, Move::AtOnce},
      {"hat on B", "Hat", "Untagged", {-3, 0, 0}, -0.62f, Move::Hop},
      {"hat on C", "Hat", "Untagged", {-7, 0, 0}, -0.58f, Move::Hop},
      {"hat in the glass spot", "Hat", "Untagged", {-4, 0.2f, 0}, -0.62f, Move::Hop},
      {"necklace on A", "Mala", "Untagged", {4, 0, 0}, -0.92f, Move::Hop},
      {"necklace on B", "Mala", "Untagged", {-3, 0, 0}, -0.53f, Move::Hop},
      {"necklace on C", "Mala", "Untagged", {-7, 0, 0}, -0.37f, Move::Hop},
      {"necklace elsewhere", "Mala", "Untagged", {0, 0, 0}, -2.7f, Move::AtOnce},
      {"any other prop on A", "Ball", "Untagged", {4, 0, 0}, -2.7f, Move::AtOnce},
  };
  for (const Case& c : cases) expect_case<EntranceObj, Entrance_ObjDrag, Entrance_CollectableObj>(c, 0.4f);
}

TEST(UnderWaterDropTable, SurfacesTheirEdgesAndTheFloor) {
  // The gaps between surfaces are real: x -1.5 and -3.5 belong to none, so the prop goes to the
  // floor at -2.7.
  const Case cases[] = {
      {"surface 1", "Shell", "Untagged", {-1, -1, 0}, -1.4f, Move::Hop},
      {"surface 1's top edge", "Shell", "Untagged", {-1, -0.4f, 0}, -2.7f, Move::AtOnce},
      {"surface 2", "Coin", "Untagged", {-2.5f, -1, 0}, -1.35f, Move::Hop},
      {"surface 3", "Crown", "Untagged", {-5, -1, 0}, -1.008f, Move::Hop},
      {"between surfaces 1 and 2", "Shell", "Untagged", {-1.5f, -1, 0}, -2.7f, Move::AtOnce},
      {"between surfaces 2 and 3", "Shell", "Untagged", {-3.5f, -1, 0}, -2.7f, Move::AtOnce},
  };
  for (const Case& c : cases) expect_case<UnderWaterObj, UW_ObjDrag, UW_CollectableObj>(c, 0.7f);
}

TEST(EntranceDropTable, PropsWithoutACollectableGoToTheClothSpotOrTheFloorAtOnce) {
  using Entrance = PropArea<EntranceObj>;
  struct Drop {
    eng::Vec3 at;
    float y;
  };
  // The cloth spot ends before x -2.24, and the last row, where a hat would land on surface A,
  // shows that a towel ignores that surface. Its floor is -2.98, lower than the -2.7 of the other
  // props.
  for (const Drop d : {Drop{{-2.5f, 0, 0}, -0.767f}, Drop{{-2.24f, 0, 0}, -2.98f}, Drop{{4, 0, 0}, -2.98f}}) {
    SCOPED_TRACE(d.at.x);
    eng::Object* towel = nullptr;
    Entrance a([&](Entrance& s) { towel = &s.prop<ClothEntrance_ObjDrag>("Towel", kStart, kSort); });
    towel->get<ClothEntrance_ObjDrag>()->Dragging_Bool = false;  // the release sets it again
    a.drop_at(*towel, d.at);
    EXPECT_EQ(towel->local_position(), (eng::Vec3{d.at.x - kContainerAt.x, d.y, 0}));
    EXPECT_EQ(order_of(*towel), kSort);
    EXPECT_FALSE(has_body(*towel));
    EXPECT_TRUE(towel->get<ClothEntrance_ObjDrag>()->Dragging_Bool);
    // The whole list is compared, so an extra sound or the wrong order fails as well.
    EXPECT_EQ(a.sounds(), (std::vector<std::string>{"play DownSound", "play UpSound"}));
    EXPECT_FALSE(a.w.tweens().is_tweening(*towel));
  }
}

}  // namespace
}  // namespace ts::test
