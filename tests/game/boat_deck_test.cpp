// The boat's deck goes where the boat goes: a character let go over the boat out on a ride
// stands on its deck there, and one let go where the boat rests while it is away swims.
// Whatever stands on the deck rides along with the boat until it is picked up.
#include <gtest/gtest.h>

#include <string>

#include "characters/beach_landings.h"
#include "beach_props_fixture.h"
#include "props/boat_anims.h"
#include "spine_fixture.h"

namespace ts::test {
namespace {

namespace chr = beach_chrctr;
using chr::Landing;

// A boat on its way, resting over the deck zone (world x -33.3) with its seat at the stern,
// rocking and riding as the beach's boat does.
struct BoatBay : Area<BeachSceneObj, BeachScene_ChrctrDrag> {
  eng::Object* hull = nullptr;
  BoatAnims* anims = nullptr;

  BoatBay() : Area(2, false) {
    w.begin_build();
    eng::Object& way = w.create("BoatWay", container);
    way.set_local_position({5.37f, 0, 0});
    hull = &w.create("Boat", &way);
    hull->set_local_position({kBoatRightX, -2.1f, 0});
    w.create(std::string(chr::kBoatSeat), hull).set_local_position({-3, 0.05f, 0});
    anims = &hull->add<BoatAnims>();
    anims->Boat = hull->ref();
    for (eng::Object* c : chars) {
      eng::Object& ring = w.create("SwimRing", c);
      ring.add<eng::SpriteRenderer>().set_enabled(false);
    }
    w.end_build();
    w.step(kFrame);
    ctl->ChrctrBtn_Click();  // the roster shut: characters come out loose
    run(w, 0.5f);
  }

  // Stands the character loose beside `to`, carries it there and lets go.
  Landing let_go_at(eng::Object& kid, eng::Vec3 to) {
    kid.set_parent(container, true);
    kid.set_position({to.x + 0.6f, 0.5f, 0});
    cam().object().set_position({kid.position().x, 0, -10});
    press(kid);
    move(to);
    release();
    run(w, 0.5f);
    return kid.get<BeachScene_ChrctrDrag>()->landing();
  }
};

TEST(BoatDeck, TheDeckRidesWithTheBoatAndWhereItRestsIsWaterMeanwhile) {
  struct Row {
    const char* what;
    bool away;
    float x;
    Landing expect;
    float y;  // local resting height
  };
  const Row rows[] = {
      {"the boat at rest: its deck", false, -33, Landing::ZoneA, chr::kZoneAY},
      {"the boat away: where it rests is water", true, -33, Landing::ZoneD, chr::kZoneDY},
      {"the boat away: its deck where it is now", true, -42.6f, Landing::ZoneA, chr::kZoneAY},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    BoatBay b;
    if (row.away) {
      b.anims->BoatClick();
      run(b.w, 6);  // 9.6 units at 2 a second
      ASSERT_NEAR(b.hull->local_position().x, kBoatLeftX, 1e-3f);
    }
    eng::Object& kid = *b.chars[0];
    EXPECT_EQ(b.let_go_at(kid, {row.x, 1, 0}), row.expect);
    EXPECT_EQ(kid.parent(), b.container);
    EXPECT_NEAR(kid.local_position().y, row.y, 1e-3f);
  }
}

// Props the same: over the deck where the boat is now they land on it; where it rests while it
// is away they float in the water there.
TEST(BoatDeck, APropLetGoOverTheBoatOutOnARideLandsOnItsDeck) {
  struct Row {
    const char* what;
    float x;  // world, let go at y 0
    bool rocks;
  };
  const Row rows[] = {{"on the deck where the boat is now", -42.6f, false},
                      {"where the boat rests: floating in the water", -33, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    eng::Object* p = nullptr;
    eng::Object* boat = nullptr;
    Beach a([&](PropArea<BeachSceneObj>& s) {
      beach_objects(s);
      boat = s.w.find_any("Boat");
      boat->set_local_position({kBoatRightX, boat->local_position().y, 0});  // at rest over its deck zone
      boat->add<BoatAnims>().Boat = boat->ref();
      p = &beach_prop(s, "Collecter", {row.x, 2.5f, 0});
    }, {row.x, 0, -10});
    boat->get<BoatAnims>()->BoatClick();
    a.seconds(6);
    ASSERT_NEAR(boat->local_position().x, kBoatLeftX, 1e-3f);
    a.drop_at(*p, {row.x, 0, 0});
    a.seconds(0.6f);
    EXPECT_NEAR(p->position().x, row.x, 1e-3f);
    EXPECT_NEAR(p->local_position().y, -1.63f, 1e-3f) << "at the deck's height, not on the floor";
    EXPECT_EQ(p->get<BoatAnims>() != nullptr, row.rocks);
  }
}


float off_boat(const eng::Object& o, const eng::Object& hull) { return o.position().x - hull.position().x; }

// The boat rides out and back with a character on its deck (landed at rest, or out at the far
// end): each time it arrives the character stands on the deck where it was let go, under the
// beach container, on its layer and order, at the deck's height.
TEST(BoatDeck, ACharacterOnTheDeckRidesOutAndBackWithTheBoat) {
  struct Row {
    const char* what;
    bool land_away;  // let go once the boat is at the far end
    float x;
  };
  const Row rows[] = {{"landed with the boat at rest", false, -33}, {"landed at the far end", true, -42.6f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    BoatBay b;
    if (row.land_away) {
      b.anims->BoatClick();
      run(b.w, 6);
    }
    eng::Object& kid = *b.chars[0];
    ASSERT_EQ(b.let_go_at(kid, {row.x, 1, 0}), Landing::ZoneA);
    ASSERT_TRUE(b.anims->carries(kid));
    const float offset = off_boat(kid, *b.hull);
    const int order = kid.find_child("Body")->get<eng::SpriteRenderer>()->sorting_order;
    const std::string layer = kid.find_child("Body")->get<eng::SpriteRenderer>()->sorting_layer;
    for (float end : {row.land_away ? kBoatRightX : kBoatLeftX, row.land_away ? kBoatLeftX : kBoatRightX}) {
      b.anims->BoatClick();
      run(b.w, 2);
      EXPECT_NEAR(off_boat(kid, *b.hull), offset, 1e-3f) << "mid-ride";
      run(b.w, 4);
      ASSERT_NEAR(b.hull->local_position().x, end, 1e-3f);
      EXPECT_NEAR(off_boat(kid, *b.hull), offset, 1e-3f);
      EXPECT_EQ(kid.parent(), b.container);
      EXPECT_NEAR(kid.local_position().y, chr::kZoneAY, 1e-3f);
      EXPECT_EQ(kid.find_child("Body")->get<eng::SpriteRenderer>()->sorting_order, order);
      EXPECT_EQ(kid.find_child("Body")->get<eng::SpriteRenderer>()->sorting_layer, layer);
    }
  }
}

// Let go over the deck while the boat moves: when its hop ends it stands where it was let go on
// the deck, and from then on keeps that place as the boat rides on.
TEST(BoatDeck, ACharacterLetGoOnTheDeckMidRideKeepsItsPlaceOnIt) {
  BoatBay b;
  eng::Object& kid = *b.chars[0];
  kid.set_parent(b.container, true);
  b.anims->BoatClick();
  run(b.w, 1);
  const eng::Vec3 to{b.hull->position().x + 2, 1, 0};
  kid.set_position({to.x + 0.6f, 0.5f, 0});
  b.cam().object().set_position({kid.position().x, 0, -10});
  b.press(kid);
  b.move(to);
  const float at_release = b.hull->position().x;  // the release comes before the frame's ride
  b.release();
  const float offset = kid.position().x - at_release;
  run(b.w, 6);
  ASSERT_EQ(kid.get<BeachScene_ChrctrDrag>()->landing(), Landing::ZoneA);
  ASSERT_NEAR(b.hull->local_position().x, kBoatLeftX, 1e-3f);
  EXPECT_NEAR(off_boat(kid, *b.hull), offset, 1e-3f);
  EXPECT_NEAR(kid.local_position().y, chr::kZoneAY, 1e-3f);
}

// Taken off the deck mid-ride, the character stays in the finger while the boat goes on, and
// once let go elsewhere the boat no longer moves it.
TEST(BoatDeck, ACharacterPickedUpMidRideIsLeftWhereTheFingerPutsIt) {
  BoatBay b;
  eng::Object& kid = *b.chars[0];
  ASSERT_EQ(b.let_go_at(kid, {-33, 1, 0}), Landing::ZoneA);
  b.anims->BoatClick();
  run(b.w, 1);
  b.press(kid);
  const eng::Vec3 held = kid.position();
  run(b.w, 1);
  EXPECT_FALSE(b.anims->carries(kid));
  EXPECT_NEAR(kid.position().x, held.x, 1e-3f) << "held still in the finger";
  b.move({-25, 1, 0});
  b.release();
  run(b.w, 0.5f);
  ASSERT_TRUE(b.anims->riding());
  const eng::Vec3 landed = kid.position();
  run(b.w, 6);
  EXPECT_FALSE(b.anims->riding());
  EXPECT_NEAR(kid.position().x, landed.x, 1e-3f);
}

// The beach left mid-ride: the ride ends while it is hidden, and back on the beach the rider
// stands on the deck where the boat is now.
TEST(BoatDeck, ARiderLeftMidRideIsOnTheDeckWhenTheBeachIsBack) {
  BoatBay b;
  eng::Object& kid = *b.chars[0];
  ASSERT_EQ(b.let_go_at(kid, {-33, 1, 0}), Landing::ZoneA);
  const float offset = off_boat(kid, *b.hull);
  b.anims->BoatClick();
  run(b.w, 1);
  b.root->set_active(false);
  run(b.w, 6);
  b.root->set_active(true);
  EXPECT_NEAR(off_boat(kid, *b.hull), offset, 1e-3f) << "already as the beach shows";
  b.w.step(kFrame);
  ASSERT_NEAR(b.hull->local_position().x, kBoatLeftX, 1e-3f);
  EXPECT_NEAR(off_boat(kid, *b.hull), offset, 1e-3f);
  EXPECT_TRUE(b.anims->carries(kid));
}

// A prop on the deck rides out and back too; picked up off it, it rides no more.
TEST(BoatDeck, APropOnTheDeckRidesWithTheBoatUntilPickedUp) {
  eng::Object* p = nullptr;
  eng::Object* boat = nullptr;
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s);
    boat = s.w.find_any("Boat");
    boat->set_local_position({kBoatRightX, boat->local_position().y, 0});
    boat->add<BoatAnims>().Boat = boat->ref();
    p = &beach_prop(s, "Collecter", {-30, 2.5f, 0});
  }, {-33, 0, -10});
  BoatAnims& anims = *boat->get<BoatAnims>();
  a.drop_at(*p, {-33, 0, 0});
  a.seconds(0.6f);
  ASSERT_TRUE(anims.carries(*p));
  const float offset = off_boat(*p, *boat);
  const eng::Object* parent = p->parent();
  for (float end : {kBoatLeftX, kBoatRightX}) {
    anims.BoatClick();
    a.seconds(6);
    ASSERT_NEAR(boat->local_position().x, end, 1e-3f);
    EXPECT_NEAR(off_boat(*p, *boat), offset, 1e-3f);
    EXPECT_NEAR(p->local_position().y, -1.63f, 1e-3f);
    EXPECT_EQ(p->parent(), parent);
  }
  anims.BoatClick();
  a.seconds(1);
  a.press(*p);
  EXPECT_FALSE(anims.carries(*p));
  const float held = p->position().x;
  a.seconds(1);
  EXPECT_NEAR(p->position().x, held, 1e-3f);
  a.release();
}

}  // namespace
}  // namespace ts::test
