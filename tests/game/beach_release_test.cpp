// The beach character's release: the cases in the order they are tried, the seats taken and
// free, what a character let go back into the roster leaves on the beach, and the fall-through
// past a case whose object the scene lacks.
#include <algorithm>
#include <gtest/gtest.h>
#include <string>

#include "characters/beach_landings.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "spine_fixture.h"

namespace ts::test {
namespace {

namespace chr = beach_chrctr;
using chr::Landing;

// What the scene has of the beach's rule objects.
struct BeachParts {
  bool sub = true, boat = true, drums = true, slots = true;
};

// A beach with its seats, drum kit and drum sound; every character has a swim ring (its last
// child, hidden) as the beach's rig has.
struct Beach : Area<BeachSceneObj, BeachScene_ChrctrDrag> {
  eng::Object* sub = nullptr;
  eng::Object* boat = nullptr;
  eng::Object* drums = nullptr;
  eng::AudioSource* drum_sound = nullptr;

  explicit Beach(BeachParts p = {}) : Area(2, false) {
    w.begin_build();
    if (p.sub) {
      eng::Object& hull = w.create("Submarine", container);
      hull.set_local_position({-44, -2.03f, 0});
      sub = &w.create(std::string(chr::kSubmarineSeat), &hull);
      sub->set_local_position({0, 0.72f, 0});
    }
    if (p.boat) {
      boat = &w.create(std::string(chr::kBoatSeat), container);
      boat->set_local_position({-36.3f, -2.05f, 0});
    }
    if (p.drums) drums = &w.create(std::string(chr::kDrumSeat), container);
    w.audio().add_clip({"drum0", 44100, std::vector<float>(88200, 0.1f)});
    w.audio().add_clip({"drum1", 44100, std::vector<float>(88200, 0.1f)});
    drum_sound = &w.create(std::string(chr::kDrumSound), root).add<eng::AudioSource>();
    ctl->Drum_sound = {"drum0", "drum1"};
    for (eng::Object* c : chars) {
      for (const char* pose : {"DrumPos", "BallPos", "GuitarPos"}) c->get<eng::Animator>()->add_parameter(pose, false);
      eng::Object& ring = w.create("SwimRing", c);
      ring.add<eng::SpriteRenderer>().set_enabled(false);
    }
    if (!p.slots)
      for (eng::Object* c : chars) c->parent()->set_name("Lost" + c->name());
    w.end_build();
    w.step(kFrame);
  }

  BeachScene_ChrctrDrag& drag_of(eng::Object& kid) { return *kid.get<BeachScene_ChrctrDrag>(); }
  eng::SpriteRenderer& ring_of(eng::Object& kid) {
    return *kid.child(kid.child_count() - 1)->get<eng::SpriteRenderer>();
  }

  // Carries the character to `to` and lets go; the landing is left to finish. A character in
  // the roster is first stood loose on the beach beside `to`; the camera is over the character
  // at the press and over `to` for the release.
  void let_go_at(eng::Object& kid, eng::Vec3 to, bool roster_open) {
    if (!roster_open && !BeachSceneObj::Pop) {
      ctl->ChrctrBtn_Click();
      run(w, 0.5f);
    }
    if (roster_open && BeachSceneObj::Pop) open_roster();
    if (kid.parent() && kid.parent()->parent() == panel) {
      kid.set_parent(container, true);
      kid.set_position({to.x + 0.6f, 0.5f, 0});
    }
    cam().object().set_position({kid.position().x, 0, -10});
    press(kid);
    cam().object().set_position({to.x, 0, -10});
    move(to);
    release();
    run(w, 0.2f);
  }
  int log_lines_with(std::string_view text) {
    const auto& lines = w.log().lines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const eng::LogLine& l) { return l.text.find(text) != std::string::npos; }));
  }
};

struct Row {
  const char* what;
  eng::Vec3 at;  // where the character is let go, world
  bool roster_open = false;
  Landing expect;
  const char* parent;
  eng::Vec3 local;  // where it rests, local to that parent
  const char* layer;
  float scale = 0.8f;
};

constexpr float kRosterY = -3.02f;

// Each case, and the edges and overlaps where an earlier case wins or a later one takes over.
const Row kRows[] = {
    {"roster, even over zone A",
     {-33, kRosterY + 0.79f, 0},
     true,
     Landing::Roster,
     "PKid0",
     {0, 0, 0},
     "UWchrctrPop",
     1},
    {"submarine seat", {-44.2f, -0.9f, 0}, false, Landing::Submarine, "Submarine_Child", {0, 0, 0}, "Default", 0.5f},
    {"submarine seat with the roster open: into the bay",
     {-44.2f, -0.9f, 0},
     true,
     Landing::ZoneD,
     "BeachController",
     {-44.2f, -4.24f, 0},
     "DLayer"},
    {"zone A", {-33, 1, 0}, false, Landing::ZoneA, "BeachController", {-33, -1.3f, 0}, "DLayer"},
    {"zone A's right edge is outside",
     {-30.01f, 1, 0},
     false,
     Landing::Ground,
     "BeachController",
     {-30.01f, -2.46f, 0},
     "DLayer"},
    {"zones A and D overlap: A",
     {-35.9f, 1, 0},
     false,
     Landing::ZoneA,
     "BeachController",
     {-35.9f, -1.3f, 0},
     "DLayer"},
    {"boat seat, beside zone A", {-36.6f, -1.6f, 0}, false, Landing::Boat, "Boat_Child", {0, 0, 0}, "DLayer", 0.5f},
    {"boat seat with the roster open",
     {-36.6f, -1.6f, 0},
     true,
     Landing::Boat,
     "Boat_Child",
     {0, 0, 0},
     "DLayer",
     0.5f},
    {"zone B", {-65, 0.5f, 0}, false, Landing::ZoneB, "BeachController", {-65.4f, -1.37f, 0}, "Default"},
    {"zone C", {-25, 2, 0}, false, Landing::ZoneC, "BeachController", {-25.07f, 1.2f, 0}, "DLayer", 0.45f},
    {"zone D", {-45, 1, 0}, false, Landing::ZoneD, "BeachController", {-45, -4.24f, 0}, "DLayer"},
    {"drum kit", {-75, 1, 0}, false, Landing::Drums, "DrumsObj", {-75.09f, -0.17f, 0}, "Default"},
    {"the drum rectangle's left edge is outside",
     {-76.42f, 1, 0},
     false,
     Landing::Ground,
     "BeachController",
     {-76.42f, -2.46f, 0},
     "DLayer"},
    {"ground, roster closed", {-10, 1, 0}, false, Landing::Ground, "BeachController", {-10, -2.46f, 0}, "DLayer"},
    {"ground, roster open: it closes",
     {-10, 1, 0},
     true,
     Landing::GroundClosing,
     "BeachController",
     {-10, -2.46f, 0},
     "DLayer"},
};

TEST(BeachRelease, EachCaseInItsOrder) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    Beach a;
    eng::Object& kid = *a.chars[0];
    a.let_go_at(kid, row.at, row.roster_open);
    run(a.w, 0.5f);  // past a roster slide
    EXPECT_EQ(a.drag_of(kid).landing(), row.expect);
    ASSERT_TRUE(kid.parent());
    EXPECT_EQ(kid.parent()->name(), row.parent);
    EXPECT_NEAR(kid.local_position().x, row.local.x, 1e-3f);
    EXPECT_NEAR(kid.local_position().y, row.local.y, 1e-3f);
    EXPECT_NEAR(kid.local_scale().x, row.scale, 1e-4f);
    EXPECT_EQ(Beach::layer_of(kid), row.layer);
    EXPECT_EQ(Beach::mesh_layer_of(kid), row.layer);
    EXPECT_TRUE(CamBeachMoveLock::CamMove);
    // Only the ground with the roster open closes it; every other case leaves it as it was.
    EXPECT_EQ(BeachSceneObj::Pop, !row.roster_open || row.expect == Landing::GroundClosing);
    EXPECT_EQ(a.ring_of(kid).enabled(), row.expect == Landing::ZoneD) << "the swim ring shows only in the bay";
    EXPECT_EQ(kid.get<eng::Animator>()->enabled(), true) << "the beach keeps its characters' animation on";
  }
}

TEST(BeachRelease, TheSeatedScaleIsFlatterInDepth) {
  Beach a;
  eng::Object& kid = *a.chars[0];
  a.let_go_at(kid, {-36.6f, -1.6f, 0}, false);
  EXPECT_EQ(kid.local_scale(), chr::kSeatedScale);
}

TEST(BeachRelease, ATakenSeatPassesToTheNextCaseAndIsFreeAgainOncePickedUp) {
  struct Seat {
    const char* what;
    eng::Vec3 at;
    Landing seated, next;
  } seats[] = {
      {"submarine", {-44.2f, -0.9f, 0}, Landing::Submarine, Landing::ZoneD},
      {"boat", {-36.6f, -1.6f, 0}, Landing::Boat, Landing::ZoneD},
      {"drums", {-75, 1, 0}, Landing::Drums, Landing::Ground},
  };
  for (const Seat& s : seats) {
    SCOPED_TRACE(s.what);
    Beach a;
    eng::Object& first = *a.chars[0];
    eng::Object& second = *a.chars[1];
    a.let_go_at(first, s.at, false);
    ASSERT_EQ(a.drag_of(first).landing(), s.seated);
    a.let_go_at(second, s.at, false);
    EXPECT_EQ(a.drag_of(second).landing(), s.next);
    EXPECT_EQ(second.parent(), a.container);
    // The seated one is carried off; the seat takes the next character.
    a.let_go_at(first, {-10, 1, 0}, false);
    a.let_go_at(second, s.at, false);
    EXPECT_EQ(a.drag_of(second).landing(), s.seated);
  }
}

TEST(BeachRelease, TheDrummerPlaysOneClipAndStopsWhenPickedUp) {
  Beach a;
  eng::Object& kid = *a.chars[0];
  a.let_go_at(kid, {-75, 1, 0}, false);
  EXPECT_TRUE(kid.get<eng::Animator>()->get_bool("DrumPos"));
  EXPECT_TRUE(a.drum_sound->is_playing());
  EXPECT_TRUE(a.drum_sound->clip == "drum0" || a.drum_sound->clip == "drum1") << a.drum_sound->clip;
  a.press(kid);
  EXPECT_FALSE(kid.get<eng::Animator>()->get_bool("DrumPos"));
  EXPECT_FALSE(a.drum_sound->is_playing());
  a.release();

  // With no clips the kit stays silent, and nothing breaks.
  a.ctl->Drum_sound.clear();
  a.let_go_at(kid, {-75, 1, 0}, false);
  EXPECT_EQ(a.drag_of(kid).landing(), Landing::Drums);
  EXPECT_FALSE(a.drum_sound->is_playing());
}

TEST(BeachRelease, ACharacterCarryingAPropIsNeverSeatedAtTheDrums) {
  for (const char* prop : {"Ball", "Guitar", "Collecter", "Metal", "Organic"}) {
    SCOPED_TRACE(prop);
    Beach a;
    eng::Object& kid = *a.chars[0];
    a.w.create(prop, kid.find_child("Head"));
    a.let_go_at(kid, {-75, 1, 0}, false);
    EXPECT_EQ(a.drag_of(kid).landing(), Landing::Ground);
    EXPECT_FLOAT_EQ(kid.local_position().y, -2.46f);
  }
}

// A character picked up again while it still hops into a seat stays on the finger: the hop
// does not pull it to the seat's spot, which under the container is the beach's origin.
TEST(BeachRelease, PickedUpMidLandingItFollowsTheFinger) {
  Beach a;
  eng::Object& kid = *a.chars[0];
  a.cam().object().set_position({-36, 0, -10});
  kid.set_parent(a.container, true);
  kid.set_position({-35, 0.5f, 0});
  a.press(kid);
  a.move({-36.6f, -1.6f, 0});
  a.release();
  ASSERT_EQ(kid.parent(), a.boat);
  a.press(kid);  // one frame into the 0.1 s hop
  a.move({-34, 1, 0});
  run(a.w, 0.3f);
  EXPECT_NEAR(kid.position().x, -34, 0.05f);
  EXPECT_NEAR(kid.position().y, 1, 0.05f);
  EXPECT_EQ(kid.local_scale(), (eng::Vec3{0.8f, 0.8f, 0.8f}));
  a.release();
}

// What the scene lacks is skipped with one log line, and the next case applies.
TEST(BeachRelease, AMissingObjectFallsThroughToTheNextCase) {
  struct Gap {
    const char* what;
    BeachParts parts;
    eng::Vec3 at;
    bool roster_open;
    Landing expect;
    const char* logged;
  } gaps[] = {
      {"no submarine seat", {.sub = false}, {-44.2f, -0.9f, 0}, false, Landing::ZoneD, "Submarine_Child"},
      {"no boat seat", {.boat = false}, {-36.6f, -1.6f, 0}, false, Landing::ZoneD, "Boat_Child"},
      {"no drum kit", {.drums = false}, {-75, 1, 0}, false, Landing::Ground, "DrumsObj"},
      {"no roster slot", {.slots = false}, {-10, kRosterY + 0.5f, 0}, true, Landing::GroundClosing, "PKid0"},
  };
  for (const Gap& g : gaps) {
    SCOPED_TRACE(g.what);
    Beach a(g.parts);
    eng::Object& kid = *a.chars[0];
    a.let_go_at(kid, g.at, g.roster_open);
    EXPECT_EQ(a.drag_of(kid).landing(), g.expect);
    EXPECT_EQ(kid.parent(), a.container);
    EXPECT_GT(std::abs(kid.position().x), 5) << "never at the origin";
    EXPECT_EQ(a.log_lines_with(g.logged), 1);
  }
}

// Back into the roster, a character leaves a guitar or a ball it holds on the beach, with the
// hand markers; the toy sits on no one any more, so it can be picked up again at once.
TEST(BeachRelease, BackIntoTheRosterItLeavesItsGuitarOrBallOnTheBeach) {
  for (const char* toy_name : {"Guitar", "Ball"}) {
    SCOPED_TRACE(toy_name);
    const bool guitar = std::string_view(toy_name) == "Guitar";
    Beach a;
    eng::Object& kid = *a.chars[0];
    eng::Object& other = *a.chars[1];
    a.w.audio().add_clip({"strum", 44100, std::vector<float>(44100, 0.1f)});
    auto& strum = a.w.create(std::string(chr::kGuitarSound), a.root).add<eng::AudioSource>();
    strum.clip = "strum";
    strum.loop = true;
    strum.play();
    eng::Object& hand = *kid.find_child("Head");
    eng::Object& toy = a.w.create(toy_name, &hand);
    toy.set_local_position({0.3f, 0, 0});
    auto& toy_sprite = toy.add<eng::SpriteRenderer>();
    toy_sprite.sorting_order = 758;
    auto& toy_box = toy.add<eng::BoxCollider>();
    toy_box.size = {0.4f, 0.4f, 2};
    a.ctl->Picked_Items.push_back(toy.ref());
    std::vector<eng::Object*> markers;
    for (const char* m : {"Dumm", "DummL", "DummR"}) markers.push_back(&a.w.create(m, &hand));
    auto* anim = kid.get<eng::Animator>();
    anim->set_bool("GuitarPos", guitar);
    anim->set_bool("BallPos", !guitar);

    a.let_go_at(kid, {-20, kRosterY + 0.3f, 0}, true);
    ASSERT_EQ(a.drag_of(kid).landing(), Landing::Roster);
    EXPECT_FALSE(anim->get_bool("GuitarPos"));
    EXPECT_FALSE(anim->get_bool("BallPos"));
    EXPECT_TRUE(anim->enabled());
    run(a.w, 0.5f);
    EXPECT_EQ(toy.parent(), a.container);
    EXPECT_NEAR(toy.local_position().y, guitar ? -2.28f : -2.88f, 1e-4f);
    EXPECT_EQ(toy_sprite.sorting_layer, "DLayer");
    EXPECT_EQ(toy_sprite.sorting_order, guitar ? 6 : 7);
    if (guitar) {
      EXPECT_EQ(markers[0]->parent(), a.container);
      EXPECT_FALSE(strum.is_playing());
    } else {
      EXPECT_EQ(markers[1]->parent(), a.container);
      EXPECT_EQ(markers[2]->parent(), a.container);
    }
    EXPECT_TRUE(a.ctl->Picked_Items.empty()) << "the toy sits on no one";
    EXPECT_TRUE(toy_box.enabled());

    // Another character going back to the roster leaves the toy's collider alone.
    a.let_go_at(other, {-20, 0, 0}, true);
    run(a.w, 0.5f);
    a.let_go_at(other, {-20, kRosterY + 0.3f, 0}, true);
    EXPECT_TRUE(toy_box.enabled()) << "the toy can still be picked up";
  }
}

}  // namespace
}  // namespace ts::test
