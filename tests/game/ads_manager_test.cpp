// The ad manager over a scripted network: initialisation, banners, the interstitial rotation,
// the rewarded video, the app-open ad's age and the native-ad panel.
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "platform/time/pause.h"
#include "platform/time/scheduler.h"

namespace ts::test {
namespace {

using eng::ads::Answer;
using eng::ads::Format;

// ---- initialisation -----------------------------------------------------------------------

TEST(AdsInit, OnlineStartLoadsEverySwitchedOnFormatOnce) {
  AdsWorld a;
  a.make();
  a.settle();
  ASSERT_TRUE(a.ads->initialized);
  EXPECT_EQ(a.net->initialize_calls(), 1);
  // Comparing with a one-element vector checks two things at once: the right unit id was asked
  // for, and it was asked for only once.
  EXPECT_EQ(a.asked(Format::Banner), std::vector<std::string>{a.ads->BannerID});
  EXPECT_EQ(a.asked(Format::MediumRectangle), std::vector<std::string>{a.ads->CustomBannerID});
  // The fixture gives three interstitial ids, but the start asks for the first alone; the later
  // ones are reached only when a load fails and the ad is asked for again.
  EXPECT_EQ(a.asked(Format::Interstitial), std::vector<std::string>{"int-0"});
  EXPECT_EQ(a.asked(Format::Rewarded).size(), 1u);
  EXPECT_EQ(a.asked(Format::RewardedInterstitial).size(), 1u);
  EXPECT_EQ(a.asked(Format::AppOpen).size(), 1u);
  EXPECT_EQ(a.asked(Format::Native).size(), 1u);
  EXPECT_TRUE(a.w.log().contains("Package Name IS :org.example.tinyshores"));
}

TEST(AdsInit, SwitchedOffFormatsAreNotLoadedAndAnEmptyPackageNameIsReported) {
  AdsWorld a;
  // The setup runs after the fixture has filled in its package name and ids and before the manager
  // wakes, so what is cleared here is what the manager starts with.
  a.make([](MobAdsNetwork& m) {
    m.PackageName.clear();
    m.bannerUsed = m.customBannerUsed = m.rewardedAdUsed = m.nativeAdUsed = false;
  });
  a.settle();
  EXPECT_TRUE(a.asked(Format::Banner).empty());
  EXPECT_TRUE(a.asked(Format::Rewarded).empty());
  EXPECT_TRUE(a.asked(Format::Native).empty());
  // The interstitial is not switched off above, so its one request shows that initialisation went
  // ahead in spite of the empty package name.
  EXPECT_EQ(a.asked(Format::Interstitial).size(), 1u);
  EXPECT_TRUE(a.w.log().contains("Enter a valid package name in inspector view!"));
}

TEST(AdsInit, OfflineRetriesEveryFiveRealSecondsWithOneWaitingAttempt) {
  AdsWorld a;
  // The network has to be off before the manager is made, or its first attempt would find the
  // connection up and there would be no retry to watch.
  a.w.reachability().set_online(false);
  a.make();
  a.frames(2);
  for (int i = 0; i < 3; ++i) a.ads->InitializeAds();  // more asks while one attempt waits
  EXPECT_TRUE(a.ads->initializedCalled);
  a.w.pause().add("Prompt");  // the game's time stands still; the retry counts real time
  a.run(12);
  EXPECT_EQ(a.net->initialize_calls(), 0) << "no network call while offline";
  EXPECT_EQ(a.w.scheduler().routine_count(), 1u) << "one waiting attempt at most";
  a.w.reachability().set_online(true);
  // With a check every 5 s, the 12 s above hold the ones at about 5 and 10 s. The next falls at
  // about 15 s, inside this run, which ends near 17 s.
  a.run(5.0f);
  EXPECT_EQ(a.net->initialize_calls(), 1) << "at the first check after coming online";
  a.settle();
  EXPECT_TRUE(a.ads->initialized);
}

TEST(AdsInit, SecondInitialiseInFlightLoadsOnlyOnce) {
  AdsWorld a;
  // The network takes one second to start. Two frames are about 0.03 s, so the second call below
  // lands in the middle of the first start, and the 1.5 s run carries on past its end.
  a.src->set_start(1.0f);
  a.make();
  a.frames(2);
  a.ads->InitializeAds();  // while the first is in flight
  a.run(1.5f);
  EXPECT_TRUE(a.ads->initialized);
  EXPECT_EQ(a.asked(Format::Interstitial).size(), 1u);
  EXPECT_EQ(a.asked(Format::Banner).size(), 1u);
  EXPECT_EQ(a.asked(Format::MediumRectangle).size(), 1u);
}

// ---- banners ------------------------------------------------------------------------------

TEST(AdsBanner, StatusAskedBeforeInitialisationIsAppliedOnLoad) {
  struct Case {
    const char* name;
    std::function<void(MobAdsNetwork&)> before;  // run before initialisation
    bool shown;
  };
  const Case cases[] = {
      {"default", [](MobAdsNetwork&) {}, true},
      {"hidden before init", [](MobAdsNetwork& m) { m.HideBanner(); }, false},
      {"hidden then shown", [](MobAdsNetwork& m) { m.HideBanner(); m.ShowBanner(); }, true},
  };
  for (const Case& c : cases) {
    AdsWorld a;
    // Starting offline holds initialisation back, so the calls in `before` can only leave a wish
    // behind for the banner that loads later.
    a.w.reachability().set_online(false);
    // The rectangle is switched off here so that the count of banners shown below is about the
    // ordinary banner alone.
    a.make([](MobAdsNetwork& m) { m.customBannerUsed = false; });
    a.frames(1);
    c.before(*a.ads);
    EXPECT_FALSE(a.ads->bannerView) << c.name << ": nothing is requested before initialisation";
    a.w.reachability().set_online(true);
    // Just over one retry interval of 5 s, enough for the waiting attempt to find the network
    // back; settling then lets the banner's answer arrive.
    a.run(5.2f);
    a.settle();
    EXPECT_EQ(a.ads->banner_on_screen(), c.shown) << c.name;
    EXPECT_EQ(a.net->banners_shown(), c.shown ? 1 : 0) << c.name;
  }
}

TEST(AdsBanner, HiddenWhileLoadingStaysHiddenAndAFailedBannerIsNotRetried) {
  AdsWorld a;
  // The banner's answer takes 2 s. Settling uses 6 frames, or 0.1 s, so the hide comes while the
  // load is still under way, and the 2.5 s run reaches the answer.
  a.src->answer(Format::Banner, Answer::fill(2.0f));
  a.make([](MobAdsNetwork& m) { m.customBannerUsed = false; });
  a.settle();
  a.ads->HideBanner();
  a.run(2.5f);
  // Without this line a count of zero would prove little, since a banner that never arrived is not
  // shown either.
  EXPECT_TRUE(a.w.log().contains("HandleAdLoaded event received"));
  EXPECT_EQ(a.net->banners_shown(), 0);

  // Building a second world resets the game's statics, so the checks on the first one are finished
  // before this point.
  AdsWorld b;
  b.src->answer(Format::Banner, Answer::no_fill("Network error"));
  b.make([](MobAdsNetwork& m) { m.customBannerUsed = false; });
  b.settle();
  EXPECT_TRUE(b.w.log().contains("HandleFailedToReceiveAd event received with message: Network error"));
  b.ads->ShowBanner();
  b.run(1);
  EXPECT_EQ(b.asked(Format::Banner).size(), 1u) << "the failed view stays; no new request";
}

// ---- interstitial rotation ----------------------------------------------------------------

TEST(AdsInterstitial, RotationOverTheIds) {
  struct Case {
    const char* name;
    std::vector<std::string> ids;
    std::vector<std::string> failing;
    int shows;                          // ShowInterstitial calls after the first load, each settled
    std::vector<std::string> expected;  // unit ids loaded, in order
    int counter;                        // interstitialCounter at the end
  };
  // In the first row "a" fails at the start, the first show asks for "b", which fails, and the
  // second asks for "c", which fills and leaves the counter at 0. In the second row "c" fails too,
  // so the third show wraps to "a", whose failure leaves the counter at 1. The last row wraps
  // after "c" although "d" is there: the rotation covers three ids at most.
  const Case cases[] = {
      {"first two fail", {"a", "b", "c"}, {"a", "b"}, 2, {"a", "b", "c"}, 0},
      {"all three fail: back to the first", {"a", "b", "c"}, {"a", "b", "c"}, 3, {"a", "b", "c", "a"}, 1},
      {"one id that fails wraps to it", {"a"}, {"a"}, 2, {"a", "a", "a"}, 1},
      {"a fourth id is never used", {"a", "b", "c", "d"}, {"a", "b", "c", "d"}, 4, {"a", "b", "c", "a", "b"}, 2},
  };
  for (const Case& c : cases) {
    AdsWorld a;
    for (const auto& id : c.failing) a.src->answer_for(id, Answer::no_fill());
    a.make([&](MobAdsNetwork& m) { m.InterstitialIds = c.ids; });
    a.settle();
    for (int i = 0; i < c.shows; ++i) {
      // With no ad ready, a show only starts a load. Settling after it lets the answer move the
      // counter before the next show reads it.
      a.ads->ShowInterstitial();
      a.settle();
    }
    EXPECT_EQ(a.asked(Format::Interstitial), c.expected) << c.name;
    EXPECT_EQ(a.ads->interstitialCounter, c.counter) << c.name;
  }
}

TEST(AdsInterstitial, AFallbackThatDeliversSendsTheNextLoadAfterClosingToTheFirstId) {
  AdsWorld a;
  a.src->queue_for("int-0", Answer::no_fill());
  a.make();
  a.settle();
  AdPolicy::play_pressed();
  a.ads->ShowInterstitial();  // loads int-1, which fills
  a.settle();
  // The fill from int-1 puts the rotation back to the start. That is why the load after closing
  // asks for int-0 again and does not go on to int-2.
  EXPECT_EQ(a.ads->interstitialCounter, 0);
  // The same call now has a loaded ad, so it puts it on screen where the one before only loaded.
  a.ads->ShowInterstitial();
  a.settle();
  ASSERT_EQ(a.net->showing(), Format::Interstitial);
  a.net->close_showing();
  a.settle();
  EXPECT_TRUE(a.w.log().contains("HandleInterstitialClosed event received"));
  EXPECT_EQ(a.asked(Format::Interstitial), (std::vector<std::string>{"int-0", "int-1", "int-0"}));
}

TEST(AdsInterstitial, IndexOutsideTheIdsDoesNothingWithOneLogLine) {
  AdsWorld a;
  a.make();
  a.settle();
  for (int bad : {-1, 3, 1000}) {
    const std::size_t before = a.asked(Format::Interstitial).size();
    // No frame runs between the message and the checks, so both the refusal and its log line must
    // happen within the call itself.
    a.ads->object().send_message("LoadInterstitial", bad);
    EXPECT_EQ(a.asked(Format::Interstitial).size(), before) << bad;
    EXPECT_EQ(a.log_count("ads: interstitial index " + std::to_string(bad)), 1u) << bad;
  }
  // Index 2 is the highest valid one for three ids, right beside the refused 3, and its request
  // also shows that the message does reach the loader.
  a.ads->object().send_message("LoadInterstitial", 2);
  EXPECT_EQ(a.asked(Format::Interstitial).back(), "int-2");

  AdsWorld empty;
  // With no ids even index 0 is out of range, so neither the load at the start nor the one on show
  // may make a request.
  empty.make([](MobAdsNetwork& m) { m.InterstitialIds.clear(); });
  empty.settle();
  empty.ads->ShowInterstitial();
  empty.settle();
  EXPECT_TRUE(empty.asked(Format::Interstitial).empty());
}

TEST(AdsInterstitial, NothingLoadsOnShowWhileOfflineOrBeforeInitialisation) {
  AdsWorld a;
  a.w.reachability().set_online(false);
  a.make();
  a.frames(2);
  a.ads->ShowInterstitial();
  a.frames(3);
  EXPECT_TRUE(a.asked(Format::Interstitial).empty());
}

// ---- rewarded video -----------------------------------------------------------------------

struct Outcome {
  int success = 0, fail = 0;
  // The callbacks hold a pointer to this object, so it must stay where it is, neither moved nor
  // destroyed, for as long as the manager may still call them.
  std::function<void()> s() {
    return [this] { ++success; };
  }
  std::function<void()> f() {
    return [this] { ++fail; };
  }
};

TEST(AdsRewarded, OfflineWithNoVideoFailsAtOnceAndLoadsNothing) {
  AdsWorld a;
  a.w.reachability().set_online(false);
  a.make();
  a.frames(2);
  Outcome o;
  a.ads->ShowRewardedAd(o.s(), o.f());
  // Checked before any frame has run: the failure is reported inside the call. The second that
  // follows shows it is not reported again.
  EXPECT_EQ(o.fail, 1);
  a.run(1);
  EXPECT_EQ(o.fail, 1);
  EXPECT_EQ(o.success, 0);
  EXPECT_TRUE(a.asked(Format::Rewarded).empty());
}

TEST(AdsRewarded, SuccessWhenWatchedToTheEndNeitherWhenClosedEarlyAndANewVideoEachTime) {
  for (bool watched : {true, false}) {
    AdsWorld a;
    a.make();
    a.settle();
    AdPolicy::play_pressed();
    Outcome o;
    a.ads->ShowRewardedAd(o.s(), o.f());
    a.settle();
    ASSERT_EQ(a.net->showing(), Format::Rewarded);
    EXPECT_TRUE(a.w.pause().holds(AdPolicy::kPauseReason)) << "the game is frozen under the ad";
    // Finishing must come before closing, because the reward depends on the end being reached.
    // Closing alone is the early exit, which runs neither callback.
    if (watched) a.net->finish_showing();
    a.settle();
    a.net->close_showing();
    a.settle();
    EXPECT_EQ(o.success, watched ? 1 : 0);
    EXPECT_EQ(o.fail, 0);
    EXPECT_TRUE(a.w.log().contains("RewardedAdClosed event received"));
    EXPECT_EQ(a.asked(Format::Rewarded).size(), 2u) << "a new video loads after closing";
    EXPECT_FALSE(a.w.pause().frozen());
  }
}

TEST(AdsRewarded, FailureToShowRunsFailAndKeepsTheAd) {
  AdsWorld a;
  // The video loads normally and only its showing fails, which is why the single request made at
  // the start is still the only one at the end.
  a.src->answer(Format::Rewarded, Answer::show_fails());
  a.make();
  a.settle();
  AdPolicy::play_pressed();
  Outcome o;
  a.ads->ShowRewardedAd(o.s(), o.f());
  a.settle();
  EXPECT_EQ(o.fail, 1);
  EXPECT_TRUE(a.w.log().contains("RewardedAdFailedToShow event received with message: "));
  EXPECT_EQ(a.asked(Format::Rewarded).size(), 1u);
  EXPECT_FALSE(a.w.pause().frozen()) << "a failed showing never leaves the game frozen";
}

// ---- app-open ad --------------------------------------------------------------------------

TEST(AdsAppOpen, UsableForLessThanFourHours) {
  struct Case {
    std::chrono::minutes age;
    bool shown;
  };
  for (const Case c : {Case{std::chrono::minutes(239), true}, Case{std::chrono::minutes(240), false}}) {
    AdsWorld a;
    AdClock::time_point now{};
    // Set before the manager is made, so the loaded ad's age is measured on the test's own clock.
    // The clock reads `now` by reference, so changing that variable later makes the ad older.
    AdClock::now_for_test = [&now] { return now; };
    a.make();
    a.settle();
    AdPolicy::play_pressed();
    a.run(31);  // not in the first 30 s of a run
    // Stepping frames does not change `now`, so the ad is exactly 239 or 240 minutes old. Four
    // hours are 240 minutes, so the limit itself already counts as expired.
    now += c.age;
    a.ads->ShowAppOpenAd();
    a.settle();
    EXPECT_EQ(a.net->showing() == Format::AppOpen, c.shown) << c.age.count();
    EXPECT_EQ(a.asked(Format::AppOpen).size(), 1u) << "an expired ad is not replaced";
    if (c.shown) {
      EXPECT_TRUE(a.ads->isShowingAd);
      // This must not start another ad: the total of two requests below is the first load plus the
      // one replacement after closing.
      a.ads->ShowAppOpenAd();  // while it is on screen
      a.net->close_showing();
      a.settle();
      EXPECT_TRUE(a.w.log().contains("Closed app open ad"));
      EXPECT_EQ(a.asked(Format::AppOpen).size(), 2u) << "a new one after dismissal";
    }
  }
}

// ---- native ad ----------------------------------------------------------------------------

struct NativePanel {
  eng::Object* panel;
  eng::Text* headline;
  eng::Text* cta;
  eng::Text* advertiser;
  eng::RawImage* icon;
};

// Meant to be called from the fixture's setup, so the links are in place before the manager starts
// and hides the panel. The returned pointers are to things the world owns and are good only while
// it lives.
NativePanel native_panel(MobAdsNetwork& m, eng::World& w) {
  eng::Object& canvas = w.create("NativeCanvas");
  auto& cv = canvas.add<eng::Canvas>();
  eng::Object& panel = w.create("NativePanel", &canvas);
  NativePanel p{&panel, &w.create("Headline", &panel).add<eng::Text>(), &w.create("Cta", &panel).add<eng::Text>(),
                &w.create("Advertiser", &panel).add<eng::Text>(), &w.create("Icon", &panel).add<eng::RawImage>()};
  m.nativeAdCanvas = cv.ref<eng::Canvas>();
  m.adNativePanel = panel.ref();
  m.adHeadline = p.headline->ref<eng::Text>();
  m.adCallToAction = p.cta->ref<eng::Text>();
  m.adAdvertiser = p.advertiser->ref<eng::Text>();
  m.adIcon = p.icon->ref<eng::RawImage>();
  return p;
}

TEST(AdsNative, PanelIsFilledInTheFrameAfterTheAdArrives) {
  AdsWorld a;
  Answer fill = Answer::fill();
  fill.creative.headline = "Sea Puzzles";
  fill.creative.call_to_action = "Look";
  fill.creative.advertiser = "Tiny Studio";
  a.src->answer(Format::Native, fill);
  NativePanel p{};
  a.make([&](MobAdsNetwork& m) { p = native_panel(m, a.w); });
  a.frames(1);
  EXPECT_FALSE(p.panel->active_self()) << "the manager's start hides the panel";
  a.ads->ShowNativeAd();
  EXPECT_TRUE(a.ads->nativeAdCanvas->enabled());
  // Frames are taken one at a time so the loop stops in the very frame the ad arrives. Settling
  // would run past the moment when the flag is set but the texts are still empty. The cap of 20
  // keeps a missing ad from hanging the test.
  for (int i = 0; i < 20 && !a.w.log().contains("Native ad loaded."); ++i) a.frames(1);
  ASSERT_TRUE(a.ads->nativeAdLoaded);
  EXPECT_TRUE(p.headline->text.empty()) << "not filled in the event";
  a.frames(1);
  // The flag is cleared as the panel is filled, so one arrival fills it once.
  EXPECT_FALSE(a.ads->nativeAdLoaded);
  EXPECT_EQ(p.headline->text, "Sea Puzzles");
  EXPECT_EQ(p.cta->text, "Look");
  EXPECT_EQ(p.advertiser->text, "Tiny Studio");
  EXPECT_TRUE(p.panel->active_self());
  a.ads->HideNativeAd();
  EXPECT_FALSE(a.ads->nativeAdCanvas->enabled());
}

TEST(AdsNative, FailedLoadsRetryAfterAGrowingPauseOnlyWhileOnline) {
  AdsWorld a;
  a.src->answer(Format::Native, Answer::no_fill("No fill"));
  a.make();
  a.settle();
  ASSERT_EQ(a.asked(Format::Native).size(), 1u);
  // The pauses add up, so the retries fall at about 1, 3 and 7 s. All three fit in 7.5 s and make
  // four requests with the first one.
  a.run(7.5f);  // retries after 1, 2 and 4 s
  EXPECT_EQ(a.asked(Format::Native).size(), 4u);
  EXPECT_EQ(a.log_count("Native ad failed to load: No fill"), 4u);
  a.w.reachability().set_online(false);
  // Long enough to outlast the next pause, which would be 8 s if the doubling goes on, so an
  // unchanged count comes from being offline and not from stopping too soon.
  a.run(20);
  EXPECT_EQ(a.asked(Format::Native).size(), 4u) << "no retries while offline";
}

}  // namespace
}  // namespace ts::test
