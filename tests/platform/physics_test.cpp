// Colliders, bodies, contacts and ray casts, driven through World::step.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace {

using eng::Body;
using eng::BoxCollider;
using eng::Object;
using eng::Ray;
using eng::Vec3;
using eng::World;
using Trace = std::vector<std::string>;

// Steps worlds and compares contact callbacks, body motion, bounds and ray hits with worked-out
// values. Rec components write their callbacks through this pointer into the fixture's trace,
// which SetUp attaches and TearDown detaches. take() hands over the trace and empties it, so a
// check covers the events since the last take. Traces are compared whole, which makes the order of
// callbacks part of what is tested: it follows the order in which colliders were added.
Trace* g_trace = nullptr;

// Records contact hooks as "<receiver> <event> <other collider's object>"; `on_enter` lets a
// test act from inside a callback.
class Rec : public eng::Behaviour {
  ENG_COMPONENT(Rec)
 public:
  // Called for trigger and solid contacts alike, after the event is written, so a callback that
  // destroys its own object still leaves its line in the trace.
  std::function<void(BoxCollider&)> on_enter;
  void trigger_enter(BoxCollider& other) override {
    note("enter", other);
    if (on_enter) on_enter(other);
  }
  void trigger_exit(BoxCollider& other) override { note("exit", other); }
  void collision_enter(BoxCollider& other) override {
    note("collide", other);
    if (on_enter) on_enter(other);
  }

 private:
  void note(const char* what, BoxCollider& other) {
    if (g_trace) g_trace->push_back(object().name() + " " + what + " " + other.object().name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  // The world is destroyed after this call, and after trace, which is declared later. Detaching
  // here keeps hooks that run during the teardown from writing into a dead vector.
  void TearDown() override { g_trace = nullptr; }

  // Makes a box without a body, which counts as static until carry() is called on it or on a
  // parent. Expected traces depend on the order of these calls.
  Object& box(std::string name, Vec3 pos, Vec3 size = {1, 1, 1}, bool trigger = true, Object* parent = nullptr) {
    Object& o = world.create(std::move(name), parent);
    o.set_local_position(pos);
    auto& c = o.add<BoxCollider>();
    c.size = size;
    c.is_trigger = trigger;
    o.add<Rec>();
    return o;
  }
  // A body moved by code, as a carried prop has.
  static Body& carry(Object& o) {
    // Kinematic and free of gravity, so a step does not move it and tests can place it exactly.
    auto& b = o.add<Body>();
    b.use_gravity = false;
    b.is_kinematic = true;
    return b;
  }
  void fixed_step() { world.step(eng::kFixedStep); }  // exactly one physics step
  Trace take() { return std::exchange(trace, {}); }

  World world;
  Trace trace;
};

TEST_F(PhysicsTest, ContactsCountOnlyWhileOneSideHasABody) {
  Object& a = box("A", {0, 0, 0});
  box("B", {0.5f, 0, 0});
  fixed_step();
  EXPECT_TRUE(take().empty()) << "two static volumes never touch";

  carry(a);
  fixed_step();
  // Both sides hear of the contact, the collider added first before the other.
  EXPECT_EQ(take(), (Trace{"A enter B", "B enter A"}));
  fixed_step();
  EXPECT_TRUE(take().empty()) << "entered once while overlapping";

  // Two colliders moved by the same body do not touch each other.
  box("A2", {0.2f, 0, 0}, {1, 1, 1}, true, &a);
  fixed_step();
  // A and B have been in contact since earlier, so all three lines come from the new pair of B and
  // A2. B was added before A2 and hears first; on the other side the collider's object A2 comes
  // before the body's object A.
  EXPECT_EQ(take(), (Trace{"B enter A2", "A2 enter B", "A enter B"})) << "the body's object hears its child";

  // Put under the body's object, B rides the same body: its pairs end silently; taken out
  // again, they enter again.
  Object& b = *world.find("B");
  b.set_parent(&a);
  fixed_step();
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(world.physics().contact_count(), 0u);
  b.set_parent(nullptr);
  fixed_step();
  // The pairs are A with B and A2 with B. A with A2 shares a body and does not count.
  EXPECT_EQ(world.physics().contact_count(), 2u);
}

TEST_F(PhysicsTest, OverlapIsStrictAndCountsDepth) {
  struct Case {
    const char* what;
    Vec3 other;
    bool touches;
  };
  // The boxes are one unit wide, reaching 0.5 from the centre. At 0.9 apart they overlap by 0.1 on
  // every axis; at 1 the faces meet with no overlap, which is not a contact. Being apart on one
  // axis is enough to miss, and z counts like the others.
  const Case cases[] = {
      {"overlapping", {0.9f, 0.9f, 0.9f}, true},
      {"sharing a face on x", {1, 0, 0}, false},
      {"apart on y", {0, 1.5f, 0}, false},
      {"behind on z", {0, 0, 1.2f}, false},
  };
  for (const Case& c : cases) {
    World w;
    Object& a = w.create("A");
    a.add<BoxCollider>().is_trigger = true;
    carry(a);
    a.add<Rec>();
    Object& b = w.create("B");
    b.set_local_position(c.other);
    b.add<BoxCollider>().is_trigger = true;
    w.step(eng::kFixedStep);
    EXPECT_EQ(!take().empty(), c.touches) << c.what;
    EXPECT_EQ(w.physics().contact_count(), c.touches ? 1u : 0u) << c.what;
  }
}

TEST_F(PhysicsTest, MovingThroughAVolumeEntersOnceAndLeavesOnce) {
  Object& mover = box("Mover", {-3, 0, 0});
  carry(mover);
  box("Place", {0, 0, 0});
  std::vector<std::pair<std::string, float>> seen;  // event and the mover's x when seen
  for (int frame = 0; frame < 120; ++frame) {
    // The boxes overlap while x lies between -1 and 1, and x grows by 0.05 a frame. A frame is
    // shorter than a fixed step, so some frames run no physics and an event may show one frame
    // late. The limits below leave room for that: entry is due at about -0.95 and must be seen
    // before -0.85.
    mover.set_position({-3 + frame * 0.05f, 0, 0});
    world.step(1.0f / 60.0f);
    for (const std::string& e : take())
      if (e.rfind("Mover ", 0) == 0) seen.emplace_back(e, mover.position().x);
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, "Mover enter Place");
  EXPECT_GT(seen[0].second, -1.0f) << "entered only once the boxes overlap";
  EXPECT_LT(seen[0].second, -0.85f);
  EXPECT_EQ(seen[1].first, "Mover exit Place");
  EXPECT_GT(seen[1].second, 0.99f);
  EXPECT_LT(seen[1].second, 1.15f);
}

TEST_F(PhysicsTest, EnteredBeforeLeftInRegistrationOrder) {
  Object& mover = box("Mover", {0, 0, 0});
  carry(mover);
  box("Old", {0, 0, 0});
  box("C1", {5, 0, 0});
  box("C2", {5, 0, 0});
  fixed_step();
  take();
  // One jump ends the contact with Old and begins two others in the same step. The enters are
  // expected first, in the order the boxes were added, and the exit last, although Old's contact
  // is the oldest.
  mover.set_position({5, 0, 0});
  fixed_step();
  EXPECT_EQ(take(), (Trace{"Mover enter C1", "C1 enter Mover", "Mover enter C2", "C2 enter Mover",
                           "Mover exit Old", "Old exit Mover"}));
}

TEST_F(PhysicsTest, PairsThatStopCountingEndSilentlyAndEnterAgain) {
  struct Case {
    const char* what;
    // stop takes away something a contact needs while the boxes stay where they are; resume puts
    // it back. The pair must then enter as if new.
    std::function<void(Object& mover, Object& place)> stop, resume;
  };
  const Case cases[] = {
      {"collider disabled", [](Object&, Object& p) { p.get<BoxCollider>()->set_enabled(false); },
       [](Object&, Object& p) { p.get<BoxCollider>()->set_enabled(true); }},
      {"object deactivated", [](Object&, Object& p) { p.set_active(false); },
       [](Object&, Object& p) { p.set_active(true); }},
      {"body removed", [](Object& m, Object&) { m.world().destroy(*m.get<Body>()); },
       [](Object& m, Object&) { carry(m); }},
      {"collider destroyed", [](Object&, Object& p) { p.world().destroy(*p.get<BoxCollider>()); },
       [](Object&, Object& p) { p.add<BoxCollider>().is_trigger = true; }},
  };
  for (const Case& c : cases) {
    World w;
    trace.clear();
    Object& mover = w.create("Mover");
    mover.add<BoxCollider>().is_trigger = true;
    carry(mover);
    mover.add<Rec>();
    Object& place = w.create("Place");
    place.add<BoxCollider>().is_trigger = true;
    w.step(eng::kFixedStep);
    // Place has no Rec, so just the mover's side is recorded.
    EXPECT_EQ(take(), (Trace{"Mover enter Place"})) << c.what;

    c.stop(mover, place);
    // Two steps, so that an exit reported one step late would be caught as well.
    w.step(eng::kFixedStep);
    w.step(eng::kFixedStep);
    EXPECT_TRUE(take().empty()) << c.what << ": no exit";
    EXPECT_EQ(w.physics().contact_count(), 0u) << c.what;

    c.resume(mover, place);
    w.step(eng::kFixedStep);
    EXPECT_EQ(take(), (Trace{"Mover enter Place"})) << c.what << ": entered again";
  }
}

TEST_F(PhysicsTest, DisableAndEnableBetweenStepsStillEntersAgain) {
  Object& mover = box("Mover", {0, 0, 0});
  carry(mover);
  Object& place = box("Place", {0, 0, 0});
  fixed_step();
  take();
  // No step runs between these two calls, so the next one finds the pair overlapping just as
  // before. The fresh enter shows that disabling itself ends the contact, without a step having to
  // notice it.
  place.get<BoxCollider>()->set_enabled(false);
  place.get<BoxCollider>()->set_enabled(true);
  fixed_step();
  EXPECT_EQ(take(), (Trace{"Mover enter Place", "Place enter Mover"}));
}

TEST_F(PhysicsTest, EventsReachBothObjectsAndTheBodyOwnerWithTheOtherCollider) {
  // The collider sits on a child ("Hand") of the body's object ("Prop").
  Object& prop = world.create("Prop");
  prop.add<Rec>();
  carry(prop);
  Object& hand = box("Hand", {0, 0, 0}, {1, 1, 1}, true, &prop);
  Object& place = box("Place", {0.5f, 0, 0});
  fixed_step();
  // On the side with the body, the collider's object hears first and the body's object after it.
  // Place is told of Hand, the collider it touched, and not of Prop, which owns the body.
  EXPECT_EQ(take(), (Trace{"Hand enter Place", "Prop enter Place", "Place enter Hand"}));

  // The child moves while the body's object stays at the origin; contacts follow the collider's
  // own position.
  hand.set_position({3, 0, 0});
  fixed_step();
  EXPECT_EQ(take(), (Trace{"Hand exit Place", "Prop exit Place", "Place exit Hand"}));

  // Disabled components hear nothing; the others still do.
  place.get<Rec>()->set_enabled(false);
  hand.set_position({0, 0, 0});
  fixed_step();
  EXPECT_EQ(take(), (Trace{"Hand enter Place", "Prop enter Place"}));
}

TEST_F(PhysicsTest, SolidPairsReportTheBeginningOnlyAndTriggersWin) {
  Object& ball = box("Ball", {0, 0, 0}, {1, 1, 1}, false);
  auto& body = ball.add<Body>();
  body.use_gravity = false;
  box("Catch", {0.5f, 0, 0}, {1, 1, 1}, false);
  // One trigger is enough: the pair of Ball and Zone reports enter and exit although Ball is
  // solid.
  box("Zone", {-0.5f, 0, 0}, {1, 1, 1}, true);
  fixed_step();
  EXPECT_EQ(take(), (Trace{"Ball collide Catch", "Catch collide Ball", "Ball enter Zone", "Zone enter Ball"}));
  // At 100 units a second one step of 0.02 s lifts the ball by 2, more than the height of a box,
  // so it leaves Catch and Zone together. Zone alone reports it.
  body.velocity = {0, 100, 0};
  fixed_step();
  fixed_step();
  EXPECT_EQ(take(), (Trace{"Ball exit Zone", "Zone exit Ball"})) << "solid pairs have no end event";
}

TEST_F(PhysicsTest, CallbacksMayDestroyDeactivateAndReparent) {
  Object& mover = box("Mover", {0, 0, 0});
  carry(mover);
  Object& a = box("A", {0, 0, 0});
  Object& b = box("B", {0, 0, 0});
  Object& c = box("C", {0, 0, 0});
  // The mover's first enter destroys B at once and deactivates C; a re-parent moves the
  // mover under A, which has no body.
  bool first = true;
  // The flag limits this to the first enter, because the mover meets C and D later and must not
  // destroy B a second time.
  mover.get<Rec>()->on_enter = [&](BoxCollider&) {
    if (!first) return;
    first = false;
    world.destroy_immediate(b);
    c.set_active(false);
  };
  a.get<Rec>()->on_enter = [&](BoxCollider&) { mover.set_parent(&a); };
  fixed_step();
  // Three pairs began in this step. By the time their turn came B was destroyed and C inactive, so
  // neither may be told, and neither may the mover about them.
  EXPECT_EQ(take(), (Trace{"Mover enter A", "A enter Mover"}));
  EXPECT_EQ(mover.parent(), &a);
  // The mover now hangs under A but kept its own body, so C can still enter against it. A and the
  // mover stay in contact and say nothing new.
  c.set_active(true);
  fixed_step();
  EXPECT_EQ(take(), (Trace{"Mover enter C", "C enter Mover"}));

  // A callback that destroys its own object and the body mid-dispatch.
  Object& d = box("D", {0, 0, 0});
  Object& e = box("E", {0, 0, 0});
  // Runs on D's side of the pair, after the mover's side has been told, which is why both lines
  // are expected even though the body and D are gone afterwards.
  d.get<Rec>()->on_enter = [&](BoxCollider&) {
    world.destroy_immediate(*mover.get<Body>());
    world.destroy_immediate(d);
  };
  fixed_step();
  EXPECT_EQ(take(), (Trace{"Mover enter D", "D enter Mover"})) << "E's pair lost its body before its turn";
  (void)e;
}

TEST_F(PhysicsTest, ForceOverOneStepDividesByMass) {
  struct Case {
    float mass;
    bool kinematic;
    Vec3 velocity;
  };
  // The velocity gained is force x step / mass: 100 x 0.02 / 1 = 2 and 300 x 0.02 / 1 = 6, halved
  // for mass 2. A kinematic body ignores the force, and a mass of zero must leave the body at rest
  // instead of dividing by it.
  const Case cases[] = {{1, false, {2, 6, 0}}, {2, false, {1, 3, 0}}, {1, true, {0, 0, 0}}, {0, false, {0, 0, 0}}};
  for (const Case& c : cases) {
    World w;
    Object& ball = w.create("Ball");
    ball.set_local_position({1, 1, 0});
    auto& body = ball.add<Body>();
    body.use_gravity = false;
    body.mass = c.mass;
    body.is_kinematic = c.kinematic;
    body.add_force({100, 300, 0});
    w.step(eng::kFixedStep);
    EXPECT_NEAR(body.velocity.x, c.velocity.x, 1e-4f) << c.mass;
    EXPECT_NEAR(body.velocity.y, c.velocity.y, 1e-4f) << c.mass;
    // The new velocity already moves the ball in the same step: for mass 1, x becomes 1 + 2 x 0.02
    // = 1.04.
    EXPECT_NEAR(ball.position().x, 1 + c.velocity.x * eng::kFixedStep, 1e-5f);
    EXPECT_NEAR(ball.position().y, 1 + c.velocity.y * eng::kFixedStep, 1e-5f);
    w.step(eng::kFixedStep);
    EXPECT_NEAR(body.velocity.y, c.velocity.y, 1e-4f) << "the force acts over one step only";
  }
}

TEST_F(PhysicsTest, GravityPullsDynamicBodiesOnly) {
  Object& ball = world.create("Ball");
  auto& body = ball.add<Body>();
  Object& held = world.create("Held");
  held.add<Body>().is_kinematic = true;
  Object& floating = world.create("Floating");
  floating.add<Body>().use_gravity = false;
  Object& off = world.create("Off");
  off.add<Body>();
  off.set_active(false);
  for (int i = 0; i < 50; ++i) fixed_step();  // one second
  EXPECT_NEAR(body.velocity.y, -9.81f, 1e-3f);
  // Velocity is updated before position, so step k moves the ball by 9.81 x 0.02 x 0.02 x k. The
  // steps from 1 to 50 add up to 1275, which gives -5.003. The exact curve gives -4.905, and the
  // tolerance of 0.01 tells the two apart.
  EXPECT_NEAR(ball.position().y, -9.81f * 0.02f * 0.02f * (50 * 51 / 2), 1e-2f);
  EXPECT_EQ(held.position(), Vec3{});
  EXPECT_EQ(floating.position(), Vec3{});
  EXPECT_EQ(off.position(), Vec3{});
}

TEST_F(PhysicsTest, WorldBoundsFollowTheHierarchyAndItsChanges) {
  Object& root = world.create("Root");
  Object& mid = world.create("Mid", &root);
  Object& leaf = world.create("Leaf", &mid);
  auto& c = leaf.add<BoxCollider>();
  c.center = {1, 0, 0};
  c.size = {2, 1, 0.5f};
  // Asks for the bounds anew on each call. Every change below is followed by a check, so a box
  // remembered from before the change would fail.
  auto expect_box = [&](Vec3 lo, Vec3 hi, const char* what) {
    const eng::Aabb b = c.world_bounds();
    EXPECT_NEAR(b.min.x, lo.x, 1e-4f) << what;
    EXPECT_NEAR(b.min.y, lo.y, 1e-4f) << what;
    EXPECT_NEAR(b.min.z, lo.z, 1e-4f) << what;
    EXPECT_NEAR(b.max.x, hi.x, 1e-4f) << what;
    EXPECT_NEAR(b.max.y, hi.y, 1e-4f) << what;
    EXPECT_NEAR(b.max.z, hi.z, 1e-4f) << what;
  };
  expect_box({0, -0.5f, -0.25f}, {2, 0.5f, 0.25f}, "plain");
  root.set_local_position({10, 0, 0});
  expect_box({10, -0.5f, -0.25f}, {12, 0.5f, 0.25f}, "grandparent moved");
  // The local x range of 0 to 2 doubles to 4 and starts at the root's 10. In y the half height 0.5
  // x 3 = 1.5 stays positive despite the sign.
  mid.set_local_scale({2, -3, 1});
  expect_box({10, -1.5f, -0.25f}, {14, 1.5f, 0.25f}, "negative scale keeps the extent");
  mid.set_local_euler({0, 180, 0});
  expect_box({6, -1.5f, -0.25f}, {10, 1.5f, 0.25f}, "a y half-turn mirrors the centre");
  // The scaled centre (2, 0, 0) turns to x = 10 - 1.732 and z = -1. The half width is 2 x 0.866 +
  // 0.25 x 0.5 = 1.857, giving 6.411 to 10.125. The half depth stays 0.25, where the true turned
  // box would need about 1.22.
  mid.set_local_euler({0, 150, 0});
  expect_box({6.4109f, -1.5f, -1.25f}, {10.125f, 1.5f, -0.75f},
             "a turn about y keeps the box's own depth, not its length");
  mid.set_local_euler({0, 0, 90});
  mid.set_local_scale({1, 1, 1});
  expect_box({9.5f, 0, -0.25f}, {10.5f, 2, 0.25f}, "a quarter turn about z swaps the extents");
  c.size = {2, 3, 0.5f};
  expect_box({8.5f, 0, -0.25f}, {11.5f, 2, 0.25f}, "size changed");
  // With false the leaf keeps its local values instead of its place in the world, so the root's
  // offset and the quarter turn both drop out.
  leaf.set_parent(nullptr, false);
  expect_box({0, -1.5f, -0.25f}, {2, 1.5f, 0.25f}, "re-parented to the root");
}

TEST_F(PhysicsTest, RaycastFindsTheNearestLiveCollider) {
  Object& far_box = box("Far", {0, 0, 5}, {1, 1, 1}, false);
  Object& near_box = box("Near", {0, 0, 2});          // a trigger: triggers count
  Object& tie = box("Tie", {0, 0, 2});                // same distance, registered later
  box("Aside", {3, 0, 0});
  box("Behind", {0, 0, -20});
  // Only the origin is given; the default direction runs towards larger z.
  const Ray ray{{0, 0, -10}};
  auto hit_name = [&](float max = std::numeric_limits<float>::infinity()) -> std::string {
    auto hit = world.physics().raycast(ray, max);
    return hit ? hit->collider->object().name() : "none";
  };

  auto hit = world.physics().raycast(ray);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->object().name(), "Near");
  // The near face lies at 2 - 0.5 = 1.5, which is 11.5 from the origin at -10. Tie is just as far,
  // and Near wins by having been added first. A limit of 11.4 therefore finds nothing.
  EXPECT_FLOAT_EQ(hit->distance, 11.5f) << "to the near face";
  EXPECT_FLOAT_EQ(hit->point.z, 1.5f);
  EXPECT_EQ(hit_name(11.4f), "none") << "beyond the distance limit";

  near_box.get<BoxCollider>()->set_enabled(false);
  EXPECT_EQ(hit_name(), "Tie");
  tie.set_active(false);
  EXPECT_EQ(hit_name(), "Far");
  // No step runs between this and the query, so the collider must be passed over as soon as it is
  // marked.
  world.destroy(*far_box.get<BoxCollider>());
  EXPECT_EQ(hit_name(), "none") << "marked for destruction counts as gone";

  // Against one collider only: no test for what lies in front.
  near_box.get<BoxCollider>()->set_enabled(true);
  auto one = eng::Physics::raycast(*tie.get<BoxCollider>(), ray);
  EXPECT_FALSE(one) << "an inactive collider is never hit";
  tie.set_active(true);
  // Near is enabled again and would win the search through the world, but this form tests the
  // given collider alone.
  one = eng::Physics::raycast(*tie.get<BoxCollider>(), ray);
  ASSERT_TRUE(one);
  EXPECT_FLOAT_EQ(one->distance, 11.5f);
  EXPECT_FALSE(eng::Physics::raycast(*tie.get<BoxCollider>(), Ray{{0.6f, 0, -10}})) << "outside its xy extent";
  EXPECT_FALSE(eng::Physics::raycast(*tie.get<BoxCollider>(), Ray{{0, 0, 10}})) << "behind the origin";
}

TEST_F(PhysicsTest, DestroyingTheWorldWithContactsOpenIsClean) {
  Object& a = box("A", {0, 0, 0});
  carry(a);
  box("B", {0, 0, 0});
  fixed_step();
  // Replaces the scene while A and B are in contact. The counts must drop to zero, and the step
  // after it must not reach for the old pair.
  world.load_scene([](World& w) { w.create("Empty"); });
  EXPECT_EQ(world.physics().collider_count(), 0u);
  EXPECT_EQ(world.physics().contact_count(), 0u);
  fixed_step();
  Object& c = box("C", {0, 0, 0});
  carry(c);
  box("D", {0, 0, 0});
  fixed_step();  // the world is torn down with this contact open
}

}  // namespace
