// Animator: parameters, events by name and timed events over game time x speed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"

namespace {

using eng::Animator;
using eng::World;

// Stands for a game class that an animation event calls.
class EventSink : public eng::Behaviour {
  ENG_COMPONENT(EventSink)
 public:
  std::vector<std::string> got;
  Animator* disable_on_end = nullptr;
  void ClipEnd() {
    got.push_back("ClipEnd");
    if (disable_on_end) disable_on_end->set_enabled(false);
  }
  void OnEnableFalse() { got.push_back("OnEnableFalse"); }
  bool receive(std::string_view op, std::optional<int> arg) override {
    // The table ties each event name to a method, and the test expects a name found in no receiver
    // to end up in the log.
    static constexpr eng::Op<EventSink> ops[] = {{"ClipEnd", &EventSink::ClipEnd},
                                                 {"OnEnableFalse", &EventSink::OnEnableFalse}};
    return eng::dispatch_op(*this, ops, op, arg);
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  // Members are initialised in the order of their declaration, so world must stay first and obj
  // must stay ahead of the two components added to it.
  AnimatorTest() : obj(world.create("Charac")), sink(obj.add<EventSink>()), anim(obj.add<Animator>()) {
    anim.add_parameter("Loadi");
    anim.add_timed_event("Loadi", true, 0.5f, "ClipEnd");
  }
  // Steps whole frames of 0.1 s: easy sums of game time.
  void frames(int n) {
    // With n = 5 at speed 1 and time scale 1 this is 0.5 s, just the delay of the timed event set
    // up above.
    for (int i = 0; i < n; ++i) world.step(0.1f);
  }
  World world;
  eng::Object& obj;
  EventSink& sink;
  Animator& anim;
};

using Got = std::vector<std::string>;

TEST_F(AnimatorTest, TimedEventFiresOnceAfterTheParameterHeldAndReArmsOnChange) {
  frames(10);
  EXPECT_TRUE(sink.got.empty()) << "not while the parameter has the other value";
  anim.set_bool("Loadi", true);
  // Four frames give 0.4 s, short of the 0.5 s delay; the single frame after them reaches it.
  frames(4);
  EXPECT_TRUE(sink.got.empty());
  frames(1);
  EXPECT_EQ(sink.got, Got{"ClipEnd"});
  frames(20);
  EXPECT_EQ(sink.got, Got{"ClipEnd"}) << "once per hold";

  // A flip away and back between two frames re-arms too.
  anim.set_bool("Loadi", false);
  // The parameter ends at true as it began, so the second event shows that the change itself
  // re-arms, not the value seen at the next frame.
  anim.set_bool("Loadi", true);
  anim.set_bool("Loadi", true);  // setting the same value changes nothing
  frames(5);
  EXPECT_EQ(sink.got, (Got{"ClipEnd", "ClipEnd"}));
}

TEST_F(AnimatorTest, SpeedScalesTimeAndADisabledAnimatorStandsStill) {
  anim.speed = 2;
  anim.set_bool("Loadi", true);
  // Two frames of 0.1 s at speed 2 make 0.4 s of play time, still below 0.5 s; the third brings it
  // to 0.6 s.
  frames(2);
  EXPECT_TRUE(sink.got.empty());
  EXPECT_NEAR(anim.play_time(), 0.4f, 1e-5f);
  frames(1);  // 0.3 s x 2
  EXPECT_EQ(sink.got, Got{"ClipEnd"});

  anim.speed = 1;
  anim.set_bool("Loadi", false);
  anim.set_bool("Loadi", true);
  // The flip just above armed the event again, so the ten frames would fire it if the animator
  // were running.
  anim.set_enabled(false);
  frames(10);
  EXPECT_EQ(sink.got.size(), 1u) << "a disabled animator runs no events";
  anim.set_enabled(true);  // restarts the state machine: clock at zero, events armed
  EXPECT_FLOAT_EQ(anim.play_time(), 0.0f);
  frames(5);
  EXPECT_EQ(sink.got.size(), 2u);

  anim.speed = 0;
  anim.set_bool("Loadi", false);
  anim.set_bool("Loadi", true);
  frames(20);
  EXPECT_EQ(sink.got.size(), 2u) << "speed 0 freezes the clip";
  // Speed goes back to 1 below, so only the time scale can hold the clip still this time.
  world.clock().set_time_scale(0);
  anim.speed = 1;
  frames(20);
  EXPECT_EQ(sink.got.size(), 2u) << "game time stands still at time scale 0";
}

TEST_F(AnimatorTest, EventsGoByNameToTheObjectsComponentsAndUnknownNamesAreLogged) {
  anim.fire_event("OnEnableFalse");
  EXPECT_EQ(sink.got, Got{"OnEnableFalse"});
  anim.fire_event("NoSuchOp");
  EXPECT_TRUE(world.log().contains("message: NoSuchOp has no receiver (Charac)"));

  // Setting an unknown parameter logs a message and does not create it.
  anim.set_bool("Missing", true);
  EXPECT_FALSE(anim.has_parameter("Missing"));
  EXPECT_FALSE(anim.get_bool("Missing"));
  EXPECT_TRUE(world.log().contains("animator: no parameter Missing"));
  anim.add_parameter("Loadi", true);  // adding again sets the value
  EXPECT_TRUE(anim.get_bool("Loadi"));
  EXPECT_EQ(anim.parameters().size(), 1u);
}

TEST_F(AnimatorTest, AReceiverThatDisablesTheAnimatorStopsTheRestOfTheFrame) {
  // Both events fall due in the same frame. ClipEnd was added first and its receiver disables the
  // animator, so OnEnableFalse must not follow.
  anim.add_timed_event("Loadi", true, 0.5f, "OnEnableFalse");
  sink.disable_on_end = &anim;
  anim.set_bool("Loadi", true);
  frames(5);
  EXPECT_EQ(sink.got, Got{"ClipEnd"});
  // Loadi is still true after the disabling, so five more frames are enough for ClipEnd to fire
  // and disable the animator again.
  anim.set_enabled(true);
  frames(5);
  EXPECT_EQ(sink.got, (Got{"ClipEnd", "ClipEnd"})) << "re-enabled: armed again from the start";
}

TEST_F(AnimatorTest, ACopyKeepsParametersAndEventsButStartsItsOwnClock) {
  anim.set_bool("Loadi", true);
  frames(3);
  // The copy is made 0.3 s into the hold, before the original's event fires, so both sinks are
  // still empty at this point.
  eng::Object& copy = world.instantiate(obj);
  Animator* ca = copy.get<Animator>();
  ASSERT_NE(ca, nullptr);
  EXPECT_TRUE(ca->get_bool("Loadi"));
  EXPECT_FLOAT_EQ(ca->play_time(), 0.0f);
  // The original reaches 0.5 s here, while the copy, whose clock began at zero, needs the three
  // further frames below.
  frames(2);
  EXPECT_EQ(sink.got, Got{"ClipEnd"});
  EXPECT_TRUE(copy.get<EventSink>()->got.empty()) << "the copy has held only 0.2 s";
  frames(3);
  EXPECT_EQ(copy.get<EventSink>()->got, Got{"ClipEnd"});
}

}  // namespace
