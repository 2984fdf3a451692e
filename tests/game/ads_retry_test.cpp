// The growing pause between retries of a failed ad load, shared by the native ad, the
// stand-alone rewarded video and the app-open keeper: one attempt waits at a time, the pauses
// double, a success starts them over, and an attempt dropped with its host's sequences (the
// host deactivated) does not block the next one.
#include <gtest/gtest.h>

#include "ads/ad_policy.h"
#include "platform/audio/audio.h"
#include "tests/game/ads_fixture.h"

namespace ts::test {
namespace {

TEST(AdsRetry, PausesGrowOneWaitsAndADroppedAttemptDoesNotBlockTheNext) {
  AdsWorld a;
  auto& host = a.w.create("Host").add<eng::AudioSource>();
  LoadRetry retry;
  int runs = 0;
  auto again = [&runs] { ++runs; };

  retry.later(host, again);
  retry.later(host, again);  // one already waits: not a second
  a.run(1.1f);
  EXPECT_EQ(runs, 1) << "after 1 s, once";

  retry.later(host, again);
  a.run(1.8f);
  EXPECT_EQ(runs, 1) << "the second pause is 2 s";
  a.run(0.3f);
  EXPECT_EQ(runs, 2);

  retry.later(host, again);  // a 4 s pause, cut short with the host's sequences
  a.run(0.5f);
  host.object().set_active(false);
  a.run(0.1f);
  host.object().set_active(true);
  EXPECT_FALSE(retry.waiting());
  a.run(5);
  EXPECT_EQ(runs, 2) << "the dropped attempt never runs";

  retry.later(host, again);  // not blocked: waits the next, longer pause
  a.run(7.8f);
  EXPECT_EQ(runs, 2);
  a.run(0.4f);
  EXPECT_EQ(runs, 3);

  retry.reset();
  retry.later(host, again);
  a.run(1.1f);
  EXPECT_EQ(runs, 4) << "a success starts the pauses over";
}

}  // namespace
}  // namespace ts::test
