// Clock, timed sequences and delayed calls.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/input/camera.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/time/scheduler.h"

namespace {

using eng::Object;
using eng::World;

// At this frame length a wait of 1.5 s spans 90 steps.
constexpr float kFrame = 1.0f / 60.0f;

// Each coroutine appends to steps as it passes a wait, so a test reads progress and order from
// that one list.
class Sequencer : public eng::Behaviour {
  ENG_COMPONENT(Sequencer)
 public:
  std::vector<std::string> steps;
  bool flag = false;

  // The part before co_await runs inside start_routine, so "begin" is recorded without any frame.
  eng::Routine GameWait(float s) {
    steps.push_back("begin");
    co_await eng::wait(s);
    steps.push_back("after game wait");
  }
  eng::Routine RealWait(float s) {
    co_await eng::wait_real(s);
    steps.push_back("after real wait");
  }
  eng::Routine Frames() {
    co_await eng::next_frame();
    steps.push_back("frame 1");
    co_await eng::next_frame();
    steps.push_back("frame 2");
  }
  // The condition reads flag through this at each evaluation, so a change made between two steps
  // is seen by the next one.
  eng::Routine UntilFlag() {
    co_await eng::wait_until([this] { return flag; });
    steps.push_back("flag seen");
  }
  void BallWork() { steps.push_back("BallWork"); }
  // Maps an operation name to a member function; a new operation needs an entry in this table to
  // be found by name.
  bool receive(std::string_view op, std::optional<int> arg) override {
    static constexpr eng::Op<Sequencer> ops[] = {{"BallWork", &Sequencer::BallWork}};
    return eng::dispatch_op(*this, ops, op, arg);
  }
};

class TimeTest : public ::testing::Test {
 protected:
  void run(float seconds) {
    // The added half rounds to the nearest frame; plain truncation could lose one when the float
    // quotient falls just below a whole number, such as 83.99 for 1.4 s.
    const int n = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  // Must stay declared before obj and seq, whose initialisers use it.
  World world;
  Object& obj = world.create("Seq");
  Sequencer& seq = obj.add<Sequencer>();
};

TEST_F(TimeTest, SequenceRunsToFirstWaitAtOnceAndResumesWhenTheTimeIsUp) {
  seq.start_routine(seq.GameWait(1.5f));
  EXPECT_EQ(seq.steps, (std::vector<std::string>{"begin"}));
  run(1.4f);
  EXPECT_EQ(seq.steps.size(), 1u);
  run(0.1f);
  EXPECT_EQ(seq.steps.back(), "after game wait");
  EXPECT_EQ(world.scheduler().routine_count(), 0u);
}

TEST_F(TimeTest, TimeScaleZeroFreezesGameWaitsButNotRealOnes) {
  seq.start_routine(seq.GameWait(0.5f));
  seq.start_routine(seq.RealWait(0.5f));
  world.clock().set_time_scale(0);
  run(1.0f);
  EXPECT_EQ(seq.steps, (std::vector<std::string>{"begin", "after real wait"}));
  EXPECT_DOUBLE_EQ(world.clock().time(), 0.0);
  EXPECT_NEAR(world.clock().real_time(), 1.0, 1e-4);
  world.clock().set_time_scale(1);
  run(0.5f);
  EXPECT_EQ(seq.steps.back(), "after game wait");
}

// Both sequences resume in the second step, and "frame 2" comes first because Frames was started
// first.
TEST_F(TimeTest, NextFrameAndWaitUntil) {
  seq.start_routine(seq.Frames());
  seq.start_routine(seq.UntilFlag());
  EXPECT_TRUE(seq.steps.empty());
  world.step(kFrame);
  EXPECT_EQ(seq.steps, (std::vector<std::string>{"frame 1"}));
  seq.flag = true;
  world.step(kFrame);
  EXPECT_EQ(seq.steps, (std::vector<std::string>{"frame 1", "frame 2", "flag seen"}));
}

TEST_F(TimeTest, DeactivatingTheOwnerEndsItsSequencesAndDelayedCalls) {
  seq.start_routine(seq.GameWait(1.0f));
  seq.invoke("BallWork", 0.7f);
  run(0.5f);
  obj.set_active(false);
  obj.set_active(true);
  run(1.0f);
  EXPECT_EQ(seq.steps, (std::vector<std::string>{"begin"}));
  EXPECT_EQ(world.scheduler().routine_count(), 0u);
  EXPECT_EQ(world.scheduler().invoke_count(), 0u);
}

// The delay runs out while the object is inactive, and the later activation must not deliver the
// call late.
TEST_F(TimeTest, ADelayedCallOfAnInactiveObjectNeverRuns) {
  obj.set_active(false);
  seq.invoke("BallWork", 0.1f);
  run(0.3f);
  obj.set_active(true);
  run(0.3f);
  EXPECT_TRUE(seq.steps.empty());
}

// Only the scheduler is checked after the run, since seq refers to a component of the destroyed
// object.
TEST_F(TimeTest, DestroyingTheOwnerEndsItsSequences) {
  seq.start_routine(seq.GameWait(1.0f));
  world.destroy(obj);
  run(1.5f);
  EXPECT_EQ(world.scheduler().routine_count(), 0u);
}

TEST_F(TimeTest, SequencesCannotStartOnInactiveObjects) {
  obj.set_active(false);
  seq.start_routine(seq.GameWait(1.0f));
  EXPECT_EQ(world.scheduler().routine_count(), 0u);
  EXPECT_TRUE(world.log().contains("routine: not started, the object is inactive"));
}

// The checks stand on either side of the 0.7 s deadline: 39 frames reach 0.65 s, and 6 more reach
// 0.75 s.
TEST_F(TimeTest, DelayedCallRunsTheOperationByNameAfterTheDelay) {
  seq.invoke("BallWork", 0.7f);
  run(0.65f);
  EXPECT_TRUE(seq.steps.empty());
  run(0.1f);
  EXPECT_EQ(seq.steps, (std::vector<std::string>{"BallWork"}));
  // An unknown name is not an error for the caller: it shows up in the log once the call falls
  // due.
  seq.invoke("NoSuchOp", 0.0f);
  world.step(kFrame);
  EXPECT_TRUE(world.log().contains("NoSuchOp"));
}

// Records each hook that reaches it, to pin the documented order of one frame.
class PhaseProbe : public eng::Behaviour {
  ENG_COMPONENT(PhaseProbe)
 public:
  // Must be set before the first hook fires, because the hooks use it without a null check.
  std::vector<std::string>* out = nullptr;
  void start() override { out->push_back("start"); }
  void update() override {
    out->push_back("update");
    if (Object* doomed = world().find("Doomed")) world().destroy(*doomed);
  }
  void pointer_down() override { out->push_back("down"); }
  void pointer_drag() override { out->push_back("drag"); }
  void trigger_enter(eng::BoxCollider&) override { out->push_back("trigger"); }
  void on_destroy() override { out->push_back("destroy"); }
  // Makes a single pass despite its name, so it adds one "sequence" entry.
  eng::Routine Loop() {
    co_await eng::next_frame();
    out->push_back("sequence");
  }
};

// P and Q overlap at the origin, so P's probe gets one trigger entry; Q has no probe and adds
// none. The two "start" entries come from P and Doomed.
TEST(FrameOrder, OneFrameRunsItsPhasesInTheDocumentedOrder) {
  World world;
  std::vector<std::string> order;
  world.begin_build();
  Object& cam = world.create("Cam");
  cam.set_tag("MainCamera");
  cam.set_local_position({0, 0, -10});
  cam.add<eng::Camera>();
  Object& p = world.create("P");
  p.add<eng::BoxCollider>().is_trigger = true;
  auto& body = p.add<eng::Body>();
  body.is_kinematic = true;
  body.use_gravity = false;
  auto& probe = p.add<PhaseProbe>();
  probe.out = &order;
  Object& q = world.create("Q");
  q.add<eng::BoxCollider>().is_trigger = true;
  Object& doomed = world.create("Doomed");
  doomed.add<PhaseProbe>().out = &order;
  world.end_build();

  probe.start_routine(probe.Loop());
  // Zero duration lets the tween complete within the single frame under test.
  world.tweens().local_move_x(p, 0, 0).on_complete([&] { order.push_back("tween"); });
  world.post_completion([&] { order.push_back("completion"); });
  // Projecting the origin through the camera puts the press on P's box whatever the screen size.
  world.input().mouse_press(cam.get<eng::Camera>()->world_to_screen({0, 0, 0}));
  world.step(eng::kFixedStep);  // one frame holding exactly one physics step
  // "Doomed" is destroyed by the first update, so it gets no update of its own: a component
  // marked for destruction reads as gone at once, and its hooks end at the frame's end.
  EXPECT_EQ(order, (std::vector<std::string>{"down", "trigger", "start", "start", "update", "drag", "completion",
                                             "sequence", "tween", "destroy"}));
}

TEST(Completions, PostedFromAnyThreadRunOnTheFramesThreadInOrderOncePerPost) {
  World world;
  std::vector<int> ran;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) world.post_completion([&ran, i] { ran.push_back(i); });
  });
  // Joining before the next post fixes the order: 0, 1 and 2 are queued ahead of 9.
  worker.join();
  world.post_completion([&] {
    ran.push_back(9);
    world.post_completion([&] { ran.push_back(10); });  // waits for the next frame
  });
  EXPECT_TRUE(ran.empty()) << "nothing runs before the frame";
  world.step(kFrame);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 9}));
  // The second step runs the nested post; the third shows that nothing runs twice.
  world.step(kFrame);
  world.step(kFrame);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 9, 10}));
  EXPECT_EQ(world.pending_completions(), 0u);
}

}  // namespace
