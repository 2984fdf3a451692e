// The beach's props that move by themselves: the jet ski's and the boat's rides, the
// submarine's trip with and without a passenger, the shower, the sand pile with its spade, and
// the players' poses restored when the beach is shown again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/camera_locks.h"
#include "common/carried_prop.h"
#include "common/names.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "props/beach_props.h"
#include "props/boat_anims.h"
#include "props/tap_button.h"
#include "tests/game/statics.h"

namespace ts {
namespace {

// Every test builds a bare Beach world with just the objects its prop looks up, triggers the prop
// by a click, a message or a touch, and steps the world to chosen moments of the timed sequence.
// The helpers submarine and Dig put together the larger props, and leave_for hides the beach and
// shows it again to see what survives. Run times add up within a test, so lengthening one run
// shifts every later check. Sounds and effects start silent, so a playing one shows that the prop
// started it.
constexpr float kFrame = 1.0f / 60.0f;

struct Beach {
  eng::World w;
  eng::Object* root;
  eng::Object* ctn;
  eng::Object* sounds;
  Beach() {
    // Game statics such as the camera lock outlive a world, so they are reset before the beach is
    // built and again when it goes, to keep one test from colouring the next.
    test::reset_game_statics(true);
    root = &w.create("BeachScene");
    ctn = &w.create(std::string(kBeachContainer), root);
    sounds = &w.create("Sounds", root);
    w.audio().add_clip(eng::ClipData{.name = "hum", .rate = 100, .samples = std::vector<float>(100)});
    for (std::string_view n : {kJetSkiSound, kBoatSound, kSubmarineSound, kShowerSound}) {
      // The clip lasts 100 / 100 = 1 s, so it has to loop: the submarine's trip takes over 12 s,
      // and a sound that ran out by itself would look like one the prop had stopped.
      auto& s = w.create(std::string(n), sounds).add<eng::AudioSource>();
      s.clip = "hum";
      s.loop = true;
    }
  }
  ~Beach() { test::reset_game_statics(); }
  void run(float seconds) {
    // The small margin absorbs rounding in the summed t. For 0.1 s the loop makes 6 steps; without
    // it, a sum just under 0.1 would add a seventh.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) w.step(kFrame);
  }
  bool sounding(std::string_view n) { return w.find_any(n)->get<eng::AudioSource>()->is_playing(); }
  // Time runs on while the beach is hidden. The 0.1 s afterwards gives its components six frames
  // to pick up again before anything is checked.
  void leave_for(float seconds) {
    root->set_active(false);
    run(seconds);
    root->set_active(true);
    run(0.1f);
  }
  eng::ParticleSystem& effect(eng::Object& parent, const char* name) {
    auto& ps = w.create(name, &parent).add<eng::ParticleSystem>();
    ps.play_on_awake = false;
    return ps;
  }
};

// Brings a negative turn onto the same scale as a positive one, so -90 reads as 270 and equal
// headings compare equal.
float turn_y(const eng::Object& o) { return std::fmod(o.local_euler().y + 360.0f, 360.0f); }

TEST(Vehicles, EachRidesToOneEndAndBackTurningRound) {
  struct Case {
    const char* name;
    // The spray is told apart by its place among the vehicle's children, so the order in which
    // they are created matters.
    std::size_t spray_child;
    std::string_view sound;
    float right_x, left_x;
    void (BoatAnims::*click)();
  };
  const Case cases[] = {
      {"JetSki", 0, kJetSkiSound, kJetSkiRightX, kJetSkiLeftX, &BoatAnims::JetSkiClick},
      {"Boat", 1, kBoatSound, kBoatRightX, kBoatLeftX, &BoatAnims::BoatClick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Beach b;
    eng::Object& v = b.w.create(c.name, b.ctn);
    v.set_local_position({c.left_x, -2, 0});
    // Takes child place 0, which pushes the boat's spray to place 1; the jet ski's spray is its
    // first child.
    if (c.spray_child == 1) b.w.create("Deck", &v);
    eng::ParticleSystem& spray = b.effect(v, "Spray");
    BoatAnims& a = v.add<BoatAnims>();
    (c.spray_child == 0 ? a.JetSki : a.Boat) = v.ref();
    b.run(0.1f);
    EXPECT_TRUE(a.Right);

    (a.*c.click)();
    EXPECT_TRUE(spray.is_playing());
    EXPECT_TRUE(b.sounding(c.sound));
    b.run(0.15f);
    EXPECT_NEAR(turn_y(v), kFacingRight, 1e-3f) << "turned in 0.1 s";
    EXPECT_TRUE(a.Right) << "the flag changes only on arrival";
    const float seconds = std::fabs(c.right_x - c.left_x) / kRideSpeed;
    // The 0.15 s already run count toward the ride, so a full ride's time from here leaves that
    // much to spare.
    b.run(seconds);
    EXPECT_NEAR(v.local_position().x, c.right_x, 1e-4f);
    EXPECT_FALSE(a.Right);
    EXPECT_FALSE(spray.is_playing()) << "the spray runs only while it moves";
    EXPECT_FALSE(b.sounding(c.sound));
    EXPECT_LT(std::fabs(v.local_euler().z - kRockDegrees), 1.1f) << "still rocking";

    (a.*c.click)();
    b.run(0.15f);
    EXPECT_NEAR(turn_y(v), kFacingLeft, 1e-3f);
    // Stops halfway with Right still false, since the flag waits for the arrival. The tap that
    // follows therefore must not turn the vehicle round.
    b.run(seconds / 2);
    (a.*c.click)();  // a tap mid-ride carries on to the same end
    b.run(seconds);
    EXPECT_NEAR(v.local_position().x, c.left_x, 1e-4f);
    EXPECT_TRUE(a.Right);
    EXPECT_FALSE(spray.is_playing());

    // A vehicle resting at the end its flag names rides to the other one.
    v.set_local_position({c.right_x, -2, 0});
    (a.*c.click)();
    // Right is true from the last arrival, yet the vehicle already stands at right_x, so the ride
    // has to go left. The distance is the same as before, with 0.2 s to spare.
    b.run(seconds + 0.2f);
    EXPECT_NEAR(v.local_position().x, c.left_x, 1e-4f);
  }
}

// Pointers into the Beach's world, valid only as long as that Beach lives.
struct Sub {
  eng::Object *sub, *cap, *seat;
  BoatAnims* anims;
  TapButton* tap;
};
// Builds the submarine in its resting state: surfaced, hatch open, seat up. The closing frames let
// the components start before the first click.
Sub submarine(Beach& b) {
  eng::Object& s = b.w.create("Submarine", b.ctn);
  s.set_local_position({-44, kSubUpY, 0});
  eng::Object& cap = b.w.create("SubCap", &s);
  cap.set_local_euler({0, 0, kHatchOpen});
  eng::Object& seat = b.w.create("Submarine_Child", &s);
  seat.set_local_position({0, kSeatUpY, 0});
  BoatAnims& a = s.add<BoatAnims>();
  a.Submarine = s.ref();
  a.SubCap = cap.ref();
  a.Sub_Child = seat.ref();
  TapButton& t = s.add<TapButton>();
  t.targetObject = s.ref();
  t.TouchUp = "SubmarineClick";
  b.run(0.1f);
  return {&s, &cap, &seat, &a, &t};
}

TEST(Submarine, DivesAndSurfacesWithOrWithoutAPassenger) {
  for (bool with_passenger : {false, true}) {
    SCOPED_TRACE(with_passenger ? "with a passenger" : "empty");
    Beach b;
    Sub s = submarine(b);
    eng::BoxCollider* box = nullptr;
    if (with_passenger) box = &b.w.create("Kid", s.seat).add<eng::BoxCollider>();
    // Sent by name, the way TapButton's TouchUp names it, so the test also covers that the message
    // finds its method.
    s.sub->send_message("SubmarineClick");
    EXPECT_FALSE(s.tap->enabled()) << "no taps during the trip";
    EXPECT_TRUE(b.sounding(kSubmarineSound));
    if (box) {
      EXPECT_FALSE(box->enabled()) << "the passenger stays in";
    }
    b.run(0.75f);
    EXPECT_NEAR(s.seat->local_position().y, kSeatDownY, 1e-4f);
    // 1.75 s after the click: the seat is already down when the hatch is checked shut, so the
    // passenger is inside before it closes.
    b.run(1.0f);
    EXPECT_NEAR(s.cap->local_euler().z, kHatchShut, 1e-3f);
    // 5.75 s after the click: the dive is over and Right has changed, but the trip is only half
    // done, so taps stay off.
    b.run(4.0f);
    EXPECT_NEAR(s.sub->local_position().y, kSubDownY, 1e-4f);
    EXPECT_FALSE(s.anims->Right);
    EXPECT_FALSE(s.tap->enabled());
    // 11.35 s after the click: back at the surface with the engine off, while the hatch and the
    // seat still have to open and rise.
    b.run(5.6f);
    EXPECT_NEAR(s.sub->local_position().y, kSubUpY, 1e-4f);
    EXPECT_FALSE(b.sounding(kSubmarineSound));
    if (box) {
      EXPECT_FALSE(box->enabled()) << "until the seat is up";
    }
    b.run(1.3f);  // 12.4 s in all, and a little more
    EXPECT_NEAR(s.cap->local_euler().z, kHatchOpen, 1e-3f);
    EXPECT_NEAR(s.seat->local_position().y, kSeatUpY, 1e-4f);
    EXPECT_TRUE(s.anims->Right);
    EXPECT_TRUE(s.tap->enabled());
    if (box) {
      EXPECT_TRUE(box->enabled());
    }
  }
}

TEST(Submarine, LeftMidTripItFinishesAndGivesThePassengerBack) {
  Beach b;
  Sub s = submarine(b);
  eng::BoxCollider& box = b.w.create("Kid", s.seat).add<eng::BoxCollider>();
  s.sub->send_message("SubmarineClick");
  b.run(3);
  // 3 s before, 4 s hidden, 0.1 s and the 6 s below make 13.1 s, just over the 12.4 s of a trip.
  // If the hidden time did not count, only 9.1 s would have passed and the last checks would fail.
  b.leave_for(4);
  EXPECT_TRUE(b.sounding(kSubmarineSound)) << "its engine comes back with the beach";
  b.run(6);
  EXPECT_TRUE(s.tap->enabled());
  EXPECT_TRUE(box.enabled());
  EXPECT_TRUE(s.anims->Right);
  EXPECT_NEAR(s.sub->local_position().y, kSubUpY, 1e-4f);
}

// Show turns false as soon as the water starts, and a click made while it is false stops the water
// again.
TEST(Shower, RunsAndStopsWithItsButtonOffWhileItSquashes) {
  Beach b;
  eng::Object& sh = b.w.create("Shower", b.ctn);
  eng::ParticleSystem& w0 = b.effect(sh, "Water0");
  eng::ParticleSystem& w1 = b.effect(sh, "Water1");
  ShowerObj& s = sh.add<ShowerObj>();
  TapButton& t = sh.add<TapButton>();
  b.run(0.1f);
  s.ShowerClick();
  EXPECT_FALSE(t.enabled());
  EXPECT_FALSE(s.Show) << "at once";
  EXPECT_TRUE(w0.is_playing() && w1.is_playing());
  EXPECT_TRUE(b.sounding(kShowerSound));
  // Long enough for the squash to finish, which is when the button must take taps again.
  b.run(1.05f);
  EXPECT_NEAR(sh.local_scale().y, kShowerSquashY, 1e-4f);
  EXPECT_TRUE(t.enabled());

  b.leave_for(1);
  EXPECT_TRUE(w0.is_playing() && w1.is_playing()) << "left running, it runs on";
  EXPECT_TRUE(b.sounding(kShowerSound));

  s.ShowerClick();
  EXPECT_FALSE(t.enabled());
  EXPECT_FALSE(w0.is_playing() || w1.is_playing());
  // Stopping ends the flow but must not clear the drops already in the air.
  EXPECT_FALSE(w0.particles().empty()) << "the last water still falls";
  b.run(0.25f);
  EXPECT_NEAR(sh.local_scale().y, 1, 1e-4f);
  EXPECT_TRUE(t.enabled());
  EXPECT_TRUE(s.Show);
  EXPECT_FALSE(b.sounding(kShowerSound));
}

// A spade as the beach's prop drags leave it: a drag, a collectable, its box, and its edge.
class SpadeDrag : public ObjDragCore {
  ENG_COMPONENT(SpadeDrag)
};
// Has no behaviour of its own; the type name is all that marks it as the collectable the pile must
// take off the spade.
class SpadeCollectable : public eng::Behaviour {
 public:
  std::string_view type_name() const override { return kSpadeCollectable; }
};

// A pile, a carried spade and the sand effect, ready for the touch. The pile's scale is the only
// thing that varies between tests.
struct Dig {
  Beach b;
  eng::Object* pile;
  eng::Object* spade;
  SandCave* cave;
  eng::ParticleSystem* sand;
  explicit Dig(float pile_scale) {
    pile = &b.w.create("SandPile", b.ctn);
    pile->set_local_position({-59, -1.7f, 0});
    pile->set_local_scale({pile_scale, pile_scale, 1});
    auto& box = pile->add<eng::BoxCollider>();
    box.is_trigger = true;
    // Dividing by the scale keeps the box 2 by 1 in the world for any pile: at 0.5 it is 4 by 2,
    // halved again by the scale. The touch then happens alike for small and large piles.
    box.size = {2 / pile_scale, 1 / pile_scale, 1};
    cave = &pile->add<SandCave>();
    sand = &b.effect(*b.ctn, std::string(kSandPar).c_str());
    sand->duration = 0.5f;
    spade = &b.w.create("Spade", b.ctn);
    // Nine units right of the pile, so the digging cannot begin before touch() brings the spade
    // over.
    spade->set_local_position({-50, -2.5f, 0});
    spade->add<eng::BoxCollider>().is_trigger = true;
    spade->add<SpadeDrag>();
    spade->add<SpadeCollectable>();
    spade->add<eng::SpriteRenderer>().sorting_order = 758;
    spade->add<eng::Body>().is_kinematic = true;  // carried
    eng::Object& edge = b.w.create(std::string(kPanCol), spade);
    edge.set_local_position({0, -0.4f, 0});
    auto& eb = edge.add<eng::BoxCollider>();
    eb.is_trigger = true;
    eb.size = {0.3f, 0.3f, 1};
    b.run(0.1f);
    // Set by hand because no real press took place. The pile must release it, since the spade
    // loses its drag component on touch.
    CamBeachMoveLock::CamMove = false;  // the carry holds the camera
  }
  // The finger carries the spade's edge into the pile.
  void touch() {
    // The edge hangs 0.4 below the spade, so at -1.3 it lies at -1.7, the pile's own centre.
    spade->set_local_position({-59, -1.3f, 0});
    b.run(0.05f);
  }
};

TEST(SandPile, TakesTheSpadeOutOfTheHandAndGivesTheCameraBack) {
  Dig d(1);
  d.touch();
  EXPECT_TRUE(d.cave->digging());
  EXPECT_EQ(d.cave->obj1.get(), d.spade);
  EXPECT_EQ(d.spade->get<ObjDragCore>(), nullptr);
  EXPECT_EQ(d.spade->get<eng::BoxCollider>(), nullptr);
  for (const auto& c : d.spade->components()) EXPECT_NE(c->type_name(), kSpadeCollectable);
  EXPECT_TRUE(CamBeachMoveLock::CamMove) << "the camera may pan again at once";
  EXPECT_TRUE(CamBeachMoveLock::skip_press) << "but not with the finger still down";
  // About 0.55 s after the touch: the spade has reached its place, but the sand is still to come.
  // The next 0.1 s crosses the 0.6 s mark where it starts.
  d.b.run(0.5f);
  EXPECT_NEAR(d.spade->local_position().x, kSpadeAtPile.x, 1e-3f);
  EXPECT_NEAR(d.spade->local_position().y, kSpadeAtPile.y, 1e-3f);
  EXPECT_EQ(d.spade->get<eng::SpriteRenderer>()->sorting_order, kSpadeOrder);
  EXPECT_FALSE(d.sand->is_playing());
  d.b.run(0.1f);
  EXPECT_TRUE(d.sand->is_playing()) << "0.6 s into the cycle the sand flies";
  EXPECT_LT(d.spade->local_euler().z, -10.0f) << "the spade digs in";
  // Four cycles take the pile from 1 down past 0.3; then it goes, and the spade with it.
  d.b.run(1.52f * 4 + 1);
  EXPECT_FALSE(d.pile->active_self());
  EXPECT_TRUE(d.spade->destroyed() || !d.cave->obj1);
  EXPECT_FALSE(d.cave->digging());
}

TEST(SandPile, ThePilesRuleOfThreeTenths) {
  struct Case {
    float scale;
    float gone_by;  // seconds after the touch
  };
  // A pile at 0.3 is dug once; one at 0.5 reads 0.317 at its first check (its shrink is still
  // under way), so it is dug twice.
  for (const Case c : {Case{0.3f, 1.6f}, Case{0.5f, 3.1f}}) {
    SCOPED_TRACE(c.scale);
    Dig d(c.scale);
    d.touch();
    // touch() has already used 0.05 s, so this stops 0.1 s short of gone_by: at 1.5 s for one
    // cycle of 1.52 s and at 3.0 s for two, or 3.04 s. The 0.2 s run then passes the check in both
    // cases.
    d.b.run(c.gone_by - 0.15f);
    EXPECT_TRUE(d.pile->active_self()) << "not before its last check";
    d.b.run(0.2f);
    EXPECT_FALSE(d.pile->active_self());
  }
}

TEST(SandPile, ADigLeftMidWayGoesOnWhenTheBeachIsShownAgain) {
  Dig d(1);
  d.touch();
  d.b.run(1);
  d.b.leave_for(3);
  EXPECT_TRUE(d.cave->digging());
  // Five cycles outlast the four a pile at 1 needs, so the dig can finish from here even if it
  // gained nothing while hidden.
  d.b.run(1.52f * 5);
  EXPECT_FALSE(d.pile->active_self()) << "the pile is dug away after all";
  EXPECT_FALSE(d.cave->obj1) << "and the spade is gone";
}

TEST(BeachEnable, PosesComeBackWhenTheBeachIsShown) {
  Beach b;
  // The refs are filled in before end_build, so BeachEnable has them all by the time it first
  // runs.
  b.w.begin_build();
  eng::Object& canvas3 = b.w.create("canvas3");
  canvas3.set_active(false);
  eng::Object& seat = b.w.create("DrumsObj", b.ctn);
  eng::Animator& drummer = b.w.create("Drummer", &seat).add<eng::Animator>();
  drummer.add_parameter(std::string(kDrumPose));
  eng::Object& player = b.w.create("Player", b.ctn);
  eng::Animator& strummer = player.add<eng::Animator>();
  strummer.add_parameter(std::string(kGuitarPose));
  eng::Object* at = &player;
  // Puts the player exactly kGuitarPlayerLevels parents above the guitar. With 3, say, two levels
  // lie between them and the third parent up is the player.
  for (int i = 0; i < kGuitarPlayerLevels - 1; ++i) at = &b.w.create("Level" + std::to_string(i), at);
  eng::Object& guitar = b.w.create("Guitar", at);
  BeachEnable& be = b.ctn->add<BeachEnable>();
  be.DrumsObj = seat.ref();
  be.Guitar = guitar.ref();
  be.canvas3 = canvas3.ref();
  b.w.end_build();
  b.run(0.1f);
  EXPECT_TRUE(canvas3.active_self()) << "shown when it starts";
  drummer.set_bool(kDrumPose, false);
  strummer.set_bool(kGuitarPose, false);
  b.leave_for(0.5f);
  EXPECT_TRUE(drummer.get_bool(kDrumPose));
  EXPECT_TRUE(strummer.get_bool(kGuitarPose));

  guitar.set_parent(b.ctn);  // put down: nobody plays it
  strummer.set_bool(kGuitarPose, false);
  // The guitar now hangs straight under the container, with no player above it, so showing the
  // beach must leave the pose off.
  b.leave_for(0.5f);
  EXPECT_FALSE(strummer.get_bool(kGuitarPose));
}

}  // namespace
}  // namespace ts
