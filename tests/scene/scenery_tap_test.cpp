// Scenery answers a tap: every reacting piece of every area plays its reaction with its sound,
// ignores a second tap while playing and is back exactly in place after; a real tap reaches it
// only when nothing else takes the press, and never while a character is carried.
#include "props/scenery_tap.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "common/camera_locks.h"
#include "platform/audio/audio.h"
#include "scene/scenery_reactions.h"
#include "tests/scene/game_fixture.h"

namespace ts::test {
namespace {

struct Rest {
  eng::Object* o;
  eng::Vec3 pos, scale, euler;
};

bool has_event(Game& g, const std::string& e) {
  for (const std::string& x : g.w.audio().events())
    if (x == e) return true;
  return false;
}

// Every piece of the shown area's scenery with a reaction, one by one and then all at once.
void every_reaction(Game& g, const char* area) {
  eng::Object& root = g.obj(area);
  eng::Object* scenery = root.find_child("Scenery");
  eng::Object* taps = root.find_child(scene::kSceneryTapObject);
  ASSERT_TRUE(scenery && taps) << area;
  SceneryTap* tap = taps->get<SceneryTap>();
  ASSERT_NE(tap, nullptr);
  std::vector<Rest> all;
  for (std::size_t i = 0; i < scenery->child_count(); ++i) {
    eng::Object* o = scenery->child(i);
    for (const scene::ReactionRow& row : scene::reaction_rows(area))
      if (row.name == o->name()) {
        all.push_back({o, o->local_position(), o->local_scale(), o->local_euler()});
        g.w.audio().clear_events();
        EXPECT_TRUE(tap->react(*o)) << area << " " << o->name();
        EXPECT_TRUE(has_event(g, "oneshot SceneryTaps " + std::string(row.sound))) << o->name();
        g.run(0.1f);
        EXPECT_TRUE(tap->playing(*o)) << o->name();
        EXPECT_FALSE(tap->react(*o)) << o->name() << ": a playing reaction ignores the tap";
        g.run(reaction_seconds(row.move) + 0.1f);
        EXPECT_FALSE(tap->playing(*o)) << o->name();
        EXPECT_EQ(o->local_position(), all.back().pos) << o->name();
        EXPECT_EQ(o->local_scale(), all.back().scale) << o->name();
        EXPECT_EQ(o->local_euler(), all.back().euler) << o->name();
      }
  }
  EXPECT_GE(all.size(), 8u) << area;
  for (const Rest& r : all) tap->react(*r.o);
  EXPECT_EQ(tap->playing_count(), all.size());
  g.run(2.2f);
  for (const Rest& r : all) {
    EXPECT_EQ(r.o->local_position(), r.pos) << r.o->name();
    EXPECT_EQ(r.o->local_scale(), r.scale) << r.o->name();
    EXPECT_EQ(r.o->local_euler(), r.euler) << r.o->name();
  }
}

TEST(SceneryTap, EveryReactingPieceOfEveryAreaAnswersAndIsBackInPlace) {
  Game g;
  g.play_to_entrance();
  every_reaction(g, "EntranceScene");
  struct Visit {
    const char* button;
    const char* area;  // null: only on the way
  };
  for (const Visit& v : {Visit{"BeachBtn", "BeachScene"}, {"ClothBtn", "ClothScene"}, {"BeachBtn", nullptr},
                         {"UnderWaterBtn", "UnderwaterScene"}}) {
    g.tap_button(v.button);
    g.run(0.1f);
    g.wait_out_overlays();
    if (v.area) every_reaction(g, v.area);
  }
}

TEST(SceneryTap, ARealTapReachesScenesOnlyWhenNothingElseTakesItAndNothingIsCarried) {
  Game g;
  g.play_to_entrance();
  eng::Object& picture = *g.obj("EntranceScene").find_child("Scenery")->find_child("WindowTank");
  SceneryTap* tap = g.obj("EntranceScene").find_child(scene::kSceneryTapObject)->get<SceneryTap>();
  // While Mia is carried over the picture, it does not start.
  g.open_roster();
  eng::Object& mia = g.obj("Mia");
  g.press(mia.position() + eng::Vec3{0, 1.2f, 0});
  g.move(picture.position());
  EXPECT_FALSE(tap->playing(picture)) << "nothing starts while carried";
  g.release();
  g.run(0.5f);
  // Mia stands in the room; the picture above her takes a tap of its own.
  g.press(picture.position());
  EXPECT_EQ(g.w.pressed_object(), nullptr);
  EXPECT_TRUE(tap->playing(picture));
  g.release();
  // A press on the apple goes to the apple, and the table under it stays still.
  eng::Object& table = *g.obj("EntranceScene").find_child("Scenery")->find_child("Table");
  g.press({-3.65f, -0.62f, 0});
  EXPECT_NE(g.w.pressed_object(), nullptr);
  EXPECT_FALSE(tap->playing(table));
  g.release();
}

// Each area's surprises, started by real taps: the camera brought over the spot (within the pan's
// reach), a press there goes to no object and starts the surprise, which ends back in place.
void real_surprises(Game& g, const char* area, CamPanBounds reach, std::vector<std::string> expected) {
  eng::Object& root = g.obj(area);
  SceneryTap* tap = root.find_child(scene::kSceneryTapObject)->get<SceneryTap>();
  std::vector<std::string> started;
  eng::Object& cam = g.w.main_camera()->object();
  const eng::Vec3 home = cam.position();
  for (const scene::SurpriseSpot& s : scene::surprise_spots(root)) {
    const eng::Vec3 rest = s.piece->local_position();
    cam.set_position({std::clamp(s.at.x, reach.min_x, reach.max_x), home.y, home.z});
    g.run(0.05f);
    const eng::Vec3 px = g.screen(s.at);
    ASSERT_TRUE(px.x >= 0 && px.x <= 1200 && px.y >= 0 && px.y <= 800) << s.piece->name() << " out of the pan's reach";
    g.press(s.at);
    EXPECT_EQ(g.w.pressed_object(), nullptr) << s.piece->name();
    EXPECT_TRUE(tap->playing(*s.piece)) << area << " " << s.piece->name() << " at " << s.at.x << ", " << s.at.y;
    if (tap->playing(*s.piece)) started.push_back(s.piece->name());
    g.release();
    g.run(2.2f);
    EXPECT_EQ(s.piece->local_position(), rest) << s.piece->name();
  }
  cam.set_position(home);
  g.run(0.05f);
  EXPECT_EQ(started, expected) << area;
}

TEST(SceneryTap, EveryAreaHidesAtLeastThreeSurprisesARealTapStarts) {
  Game g;
  g.play_to_entrance();
  real_surprises(g, "EntranceScene", CamEntranceMoveLock::kBounds,
                 {"Door", "Cooler", "Clock", "LampLeft", "LampRight"});
  struct Visit {
    const char* button;
    const char* area;  // null: only on the way
    CamPanBounds reach;
    std::vector<std::string> surprises;
  };
  for (const Visit& v :
       {Visit{"BeachBtn",
              "BeachScene",
              CamBeachMoveLock::kBounds,
              {"Sun", "Parasol", "ConeCart", "CartParasol", "PicnicParasol", "Truck"}},
        Visit{"ClothBtn", "ClothScene", CamClothMoveLock::kBounds, {"ShoeBox", "Clock", "Closet"}},
        Visit{"BeachBtn", nullptr, {}, {}},
        Visit{"UnderWaterBtn", "UnderwaterScene", CamUnderWaterMoveLock::kBounds, {"BigRock", "Chest", "Turtle"}}}) {
    g.tap_button(v.button);
    g.run(0.1f);
    g.wait_out_overlays();
    if (v.area) real_surprises(g, v.area, v.reach, v.surprises);
  }
  // The shoal's fish take their own taps: its lap is no surprise a tap could start.
  eng::Object& root = g.obj("UnderwaterScene");
  for (const scene::SurpriseSpot& s : scene::surprise_spots(root)) EXPECT_NE(s.piece->name(), "Shoal");
}

TEST(SceneryTap, TheTurtleSwimsOutTurnsRoundAndComesBack) {
  Game g;
  g.play_to_entrance();
  for (const char* b : {"BeachBtn", "UnderWaterBtn"}) {
    g.tap_button(b);
    g.run(0.1f);
    g.wait_out_overlays();
  }
  eng::Object& turtle = *g.obj("UnderwaterScene").find_child("Scenery")->find_child("Turtle");
  SceneryTap* tap = g.obj("UnderwaterScene").find_child(scene::kSceneryTapObject)->get<SceneryTap>();
  const eng::Vec3 rest = turtle.local_position(), scale = turtle.local_scale();
  g.w.audio().clear_events();
  g.press(turtle.position());
  g.release();
  EXPECT_TRUE(has_event(g, "oneshot SceneryTaps swish"));
  g.run(0.9f);
  EXPECT_LT(turtle.local_position().x, rest.x - 0.9f) << "out to the left";
  EXPECT_GT(turtle.local_scale().x, 0) << "still facing the way it swims";
  g.run(0.4f);
  EXPECT_LT(turtle.local_scale().x, 0) << "turned round at the far end";
  g.press(turtle.position());  // a tap while it swims is ignored
  g.release();
  g.run(1.0f);
  EXPECT_FALSE(tap->playing(turtle));
  EXPECT_EQ(turtle.local_position(), rest);
  EXPECT_EQ(turtle.local_scale(), scale);
}

}  // namespace
}  // namespace ts::test
