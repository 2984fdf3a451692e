// The boat's deck goes where the boat goes: a character let go over the boat out on a ride
// stands on its deck there, and one let go where the boat rests while it is away swims.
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

}  // namespace
}  // namespace ts::test
