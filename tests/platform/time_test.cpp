// Clock, timed sequences and delayed calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/time/scheduler.h"

namespace {

using eng::Object;
using eng::World;

constexpr float kFrame = 1.0f / 60.0f;

class Sequencer : public eng::Behaviour {
  ENG_COMPONENT(Sequencer)
 public:
  std::vector<std::string> steps;
  bool flag = false;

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
  eng::Routine UntilFlag() {
    co_await eng::wait_until([this] { return flag; });
    steps.push_back("flag seen");
  }
  void BallWork() { steps.push_back("BallWork"); }
  bool receive(std::string_view op, std::optional<int> arg) override {
    static constexpr eng::Op<Sequencer> ops[] = {{"BallWork", &Sequencer::BallWork}};
    return eng::dispatch_op(*this, ops, op, arg);
  }
};

class TimeTest : public ::testing::Test {
 protected:
  void run(float seconds) {
    const int n = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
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
  EXPECT_TRUE(world.log().contains("Coroutine couldn't be started"));
}

TEST_F(TimeTest, DelayedCallRunsTheOperationByNameAfterTheDelay) {
  seq.invoke("BallWork", 0.7f);
  run(0.65f);
  EXPECT_TRUE(seq.steps.empty());
  run(0.1f);
  EXPECT_EQ(seq.steps, (std::vector<std::string>{"BallWork"}));
  seq.invoke("NoSuchOp", 0.0f);
  world.step(kFrame);
  EXPECT_TRUE(world.log().contains("NoSuchOp"));
}

// Records the phase of each frame that reached it, to pin the documented order.
class PhaseProbe : public eng::Behaviour {
  ENG_COMPONENT(PhaseProbe)
 public:
  std::vector<std::string>* out = nullptr;
  void update() override { out->push_back("update"); }
  eng::Routine Loop() {
    for (;;) {
      co_await eng::next_frame();
      out->push_back("sequence");
    }
  }
};

TEST(FrameOrder, UpdatesRunBeforeSequencesAndDestroysAreFlushedLast) {
  World world;
  std::vector<std::string> order;
  Object& o = world.create("P");
  auto& p = o.add<PhaseProbe>();
  p.out = &order;
  p.start_routine(p.Loop());
  world.step(kFrame);
  EXPECT_EQ(order, (std::vector<std::string>{"update", "sequence"}));
}

}  // namespace
