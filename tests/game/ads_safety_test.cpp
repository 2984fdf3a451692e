// The rules a children's game keeps for its ads, the consent keys, the facade and the
// stand-alone ad components.
#include <gtest/gtest.h>

#include "ads/ads_calling_script.h"
#include "ads/app_open_ad_manager.h"
#include "ads/concent_and_policy.h"
#include "ads/na_script.h"
#include "ads/rewarded_video.h"
#include "ads_fixture.h"
#include "common/back_key.h"
#include "common/names.h"
#include "platform/scene/screens.h"
#include "platform/store/store.h"
#include "platform/time/pause.h"
#include "promo/server_icon_ad.h"
#include "shell/mainmenu.h"

namespace ts::test {
namespace {

using eng::ads::Answer;
using eng::ads::Format;

// The stand-alone RewardedVideo is added so that its own loads are checked together with the
// manager's. The 1.5 s run gives it time to ask, and Play is pressed before the show calls because
// a full-screen ad is skipped until then. The count of eight guards the loop below, which would
// pass on an empty list.
TEST(AdsSafety, EveryRequestIsChildDirectedAndCarriesNoIdentifier) {
  AdsWorld a;
  a.make();
  a.w.create("Rewarded").add<RewardedVideo>();
  a.run(1.5f);
  AdPolicy::play_pressed();
  a.ads->ShowInterstitial();
  a.ads->ShowRewardedInterstitialAd();
  a.settle();
  ASSERT_GE(a.net->requests().size(), 8u);
  for (const auto& r : a.net->requests()) {
    EXPECT_TRUE(eng::ads::child_safe(r.request)) << eng::ads::format_name(r.format);
    EXPECT_EQ(r.request.max_rating, eng::ads::MaxRating::G);
  }
  // Searching from the back finds the latest matching request. Both conditions are needed, the
  // unit id and a keyword list that is not empty, and the assertion after it keeps the iterator
  // from being read when nothing matched.
  const auto& last_rewarded = std::find_if(a.net->requests().rbegin(), a.net->requests().rend(),
                                           [](const auto& r) { return r.unit_id == RewardedVideo::AdmobRewardedVideoID &&
                                                                      !r.request.keywords.empty(); });
  ASSERT_NE(last_rewarded, a.net->requests().rend()) << "the stand-alone video loaded";
  EXPECT_EQ(last_rewarded->request.keywords, std::vector<std::string>{"game"});
}

// When a full-screen ad may show: each row sets the scene up and says whether the loaded
// interstitial is shown.
TEST(AdsSafety, WhenAFullScreenAdMayShow) {
  // A row's set_up runs after the ads have loaded and before ShowInterstitial, so the policy alone
  // decides the outcome, not a load still under way.
  struct Case {
    const char* name;
    std::function<void(AdsWorld&)> set_up;
    bool shown;
  };
  const Case cases[] = {
      {"after Play", [](AdsWorld&) { AdPolicy::play_pressed(); }, true},
      {"before Play", [](AdsWorld&) {}, false},
      {"over a freezing panel (the gate)",
       [](AdsWorld& a) {
         // Any holder of the pause will do here: the reason is added by hand under the gate's
         // name, and no gate object exists.
         AdPolicy::play_pressed();
         a.w.pause().add("ParentalGate");
       },
       false},
      {"over the privacy panel",
       [](AdsWorld& a) {
         AdPolicy::play_pressed();
         AdPolicy::add_ad_free_panel(a.w.create("privacyPanel"));
       },
       false},
      {"within a minute of the last one",
       [](AdsWorld& a) {
         AdPolicy::play_pressed();
         // Moves the end of the last ad back instead of running the world: 30 s ago is inside the
         // 60 s gap, and the 61 s of the next row is just past it.
         AdPolicy::last_end = a.w.clock().real_time() - 30;
       },
       false},
      {"a minute after the last one",
       [](AdsWorld& a) {
         AdPolicy::play_pressed();
         AdPolicy::last_end = a.w.clock().real_time() - 61;
       },
       true},
  };
  for (const Case& c : cases) {
    // Each row gets a world of its own. The second row expects no ad although the first one
    // pressed Play, so the table relies on AdsWorld starting the static AdPolicy state afresh.
    AdsWorld a;
    a.make();
    a.settle();
    c.set_up(a);
    a.ads->ShowInterstitial();
    a.settle();
    EXPECT_EQ(a.net->showing() == Format::Interstitial, c.shown) << c.name;
    // The skip line must appear exactly once when the ad is held back. This tells a refusal by the
    // policy from an interstitial that merely had not loaded, which would also leave nothing on
    // screen.
    EXPECT_EQ(a.log_count("ads: interstitial skipped"), c.shown ? 0u : 1u) << c.name;
  }
}

TEST(AdsSafety, TwoFullScreenAdsInAMinuteShowOnlyTheFirstAndTheAppOpenAdWaitsThirtySeconds) {
  AdsWorld a;
  a.make();
  a.settle();
  AdPolicy::play_pressed();
  // Play is already pressed and no other ad has shown, so the age of the run is the only thing
  // left to refuse this one. The refusal must not start the minute's gap, or the interstitial
  // below would be skipped too.
  a.ads->ShowAppOpenAd();
  a.settle();
  EXPECT_TRUE(a.w.log().contains("ads: app-open ad skipped, too early in the run"));
  a.ads->ShowInterstitial();
  a.settle();
  ASSERT_EQ(a.net->showing(), Format::Interstitial);
  a.ads->ShowRewardedAd();  // while the interstitial is up
  a.settle();
  EXPECT_EQ(a.net->showing(), Format::Interstitial);
  a.net->close_showing();
  a.settle();
  // The gap is tested from both sides: about 20 s after the close the rewarded ad is refused, and
  // 45 s later, at about 65 s, the same call shows it. The gap holds across formats, an
  // interstitial delaying a rewarded ad.
  a.run(20);
  a.ads->ShowRewardedAd();
  a.settle();
  EXPECT_FALSE(a.net->showing()) << "inside the minute after the last ad";
  a.run(45);
  a.ads->ShowRewardedAd();
  a.settle();
  EXPECT_EQ(a.net->showing(), Format::Rewarded);
}

TEST(AdsSafety, OnlyOneBannerPlacementOnAScreen) {
  AdsWorld a;
  AdPanel panel(a.w);
  a.make();
  a.settle();
  EXPECT_TRUE(a.ads->banner_on_screen());
  EXPECT_FALSE(a.ads->custom_banner_on_screen()) << "the medium rectangle waits";
  EXPECT_EQ(a.net->banners_shown(), 1);
  EXPECT_TRUE(panel.creatives->banner.root->active_self());
  EXPECT_FALSE(panel.creatives->rectangle.root->active_self());
  a.ads->HideBanner();
  // The rectangle takes the free place only when a frame runs, while ShowBanner further down swaps
  // the two within the call, with no frame in between. The count of shown banners stays at one
  // through both changes.
  a.frames(1);
  EXPECT_TRUE(a.ads->custom_banner_on_screen());
  EXPECT_EQ(a.net->banners_shown(), 1);
  EXPECT_TRUE(panel.creatives->rectangle.root->active_self());
  a.ads->ShowBanner();
  EXPECT_EQ(a.net->banners_shown(), 1);
  EXPECT_TRUE(panel.creatives->banner.root->active_self());
  EXPECT_FALSE(panel.creatives->rectangle.root->active_self());
}

TEST(AdsSafety, FullScreenAdShowsItsCloseButtonWithinFiveSecondsAndClosesOnTheBackKey) {
  AdsWorld a;
  AdPanel panel(a.w);
  AdCreatives& c = *panel.creatives;
  a.make();
  a.settle();
  AdPolicy::play_pressed();
  a.ads->ShowInterstitial();
  a.settle();
  ASSERT_TRUE(c.full_screen_shown());
  EXPECT_TRUE(c.full.root->active_self());
  // The state is read before any time has run, then again after exactly kCloseAfterSeconds. The
  // bound of 5 s is checked on the constant itself, so raising the constant beyond it fails here
  // even if the panel follows it.
  EXPECT_FALSE(c.close_shown()) << "not at once: a stray tap does not close it";
  a.run(AdCreatives::kCloseAfterSeconds);
  EXPECT_TRUE(c.close_shown());
  EXPECT_LE(AdCreatives::kCloseAfterSeconds, 5.0f);
  EXPECT_TRUE(a.w.pause().holds(AdPolicy::kPauseReason));
  // answer_back_key returns true when something took the key. Closing this way has to go through
  // the manager's closed event and give the pause back, which is why the log and the freeze are
  // checked after the settle.
  EXPECT_TRUE(answer_back_key(a.w)) << "the open ad takes the back key";
  a.settle();
  EXPECT_FALSE(c.full_screen_shown());
  EXPECT_TRUE(a.w.log().contains("HandleInterstitialClosed event received"));
  EXPECT_FALSE(a.w.pause().frozen());
  EXPECT_FALSE(answer_back_key(a.w)) << "the key goes to the exit dialog again";
}

TEST(AdsSafety, RewardedPanelEarnsTheRewardAfterItsTimeOnly) {
  AdsWorld a;
  AdPanel panel(a.w);
  a.make();
  a.settle();
  AdPolicy::play_pressed();
  int rewards = 0;
  a.ads->ShowRewardedAd([&] { ++rewards; }, {});
  a.settle();
  ASSERT_TRUE(panel.creatives->full_screen_shown());
  // One second short of the reward time nothing is earned, and 1.2 s more lands 0.2 s past it.
  // Closing afterwards must not pay a second time, so the count is read again once the ad is gone.
  a.run(AdCreatives::kRewardAfterSeconds - 1);
  EXPECT_EQ(rewards, 0);
  a.run(1.2f);
  EXPECT_EQ(rewards, 1);
  EXPECT_GT(panel.creatives->rewardBar->fill_amount, 0.99f);
  panel.creatives->CloseAd();
  a.settle();
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(a.w.pause().frozen());
}

TEST(AdsSafety, ATapOnAnAdOpensOnlyThroughTheGate) {
  AdsWorld a;
  AdPanel panel(a.w);
  Answer fill = Answer::fill();
  fill.creative.click_url = "https://example.org/sea-puzzles";
  // The answer is set before make(), because the manager's first loads use whatever the source
  // holds at that moment.
  a.src->answer(Format::Banner, fill);
  a.make();
  a.settle();
  panel.creatives->banner.tap->click();
  EXPECT_TRUE(a.w.log().contains("link: no parental gate")) << "no gate: nothing opens";
  // The gate is created only after the first tap. The exact one-element list below shows that the
  // earlier tap was dropped and not kept for later.
  auto& gate = a.w.create("Gate").add<RecordingGate>();
  panel.creatives->banner.tap->click();
  EXPECT_EQ(gate.asked, std::vector<std::string>{"https://example.org/sea-puzzles"});
  a.settle();
  EXPECT_TRUE(a.w.log().contains("HandleAdOpened event received"));
  a.ads->RateUs();
  // The store link takes the same way through the gate as an ad's link, so RateUs adds to the same
  // list.
  EXPECT_EQ(gate.asked.back(), "market://details?id=org.example.tinyshores");
}

TEST(AdsSafety, ALoadThatNeverAnswersOrGoesOfflineFreezesNothing) {
  AdsWorld a;
  // Answer::never() leaves the request waiting until fail_waiting ends it, so the show call meets
  // an ad that is neither loaded nor failed. The pause may be taken only when an ad is really on
  // screen.
  a.src->answer(Format::Interstitial, Answer::never());
  a.make();
  a.settle();
  AdPolicy::play_pressed();
  a.ads->ShowInterstitial();
  a.run(2);
  EXPECT_FALSE(a.w.pause().frozen());
  a.src->fail_waiting("offline");
  a.settle();
  EXPECT_TRUE(a.w.log().contains("HandleInterstitialFailedToLoad event received with message: offline"));
}

TEST(AdsSafety, ASecondManagerInAReloadedSceneGoesAndTheFirstKeepsItsState) {
  AdsWorld a;
  a.make();
  a.settle();
  const int asked = static_cast<int>(a.net->requests().size());
  eng::Object& copy = a.w.create("MobAdsNetwork");
  copy.add<MobAdsNetwork>();
  // The Ref turns false once its object is destroyed. The plain reference to the copy may not be
  // touched after the settle, so the check goes through this one.
  const eng::Ref<eng::Object> gone = copy.ref();
  a.settle();
  EXPECT_FALSE(gone);
  EXPECT_EQ(MobAdsNetwork::instance.get(), a.ads);
  EXPECT_TRUE(a.ads->initialized);
  // The request count is unchanged, so the second manager went away before it loaded any ads of
  // its own.
  EXPECT_EQ(static_cast<int>(a.net->requests().size()), asked);

  NAScript& first = a.w.create("NA").add<NAScript>();
  a.w.create("NA2").add<NAScript>();
  a.frames(1);
  EXPECT_EQ(NAScript::instance.get(), &first);
  EXPECT_EQ(a.w.find("NA2"), nullptr) << "a later copy goes";
}

// ---- consent and privacy ------------------------------------------------------------------

struct ConsentScene {
  // Builds the menu with its two panels and the icon canvas around a started ad manager. The raw
  // pointers refer to objects of this world and are good only as long as the scene lives.
  AdsWorld a;
  ConcentAndPolicy* cp = nullptr;
  eng::Object* consent = nullptr;
  eng::Object* privacy = nullptr;
  eng::Canvas* icons = nullptr;

  explicit ConsentScene(std::optional<int> stored_consent, bool online = true) {
    a.w.reachability().set_online(online);
    // The stored answer and the network state go in before make() and before the consent component
    // exists, since both are read at the start. An empty optional leaves the key unset, which
    // stands for a first start.
    if (stored_consent) a.w.store().set_int(kKeyConsentSet, *stored_consent);
    a.make();
    // ConcentAndPolicy is added before its panel references are filled in, so the whole group is
    // created between begin_build and end_build, and a frame runs only afterwards.
    a.w.begin_build();
    eng::Object& icon_obj = a.w.create("ServerIconAD");
    icons = &icon_obj.add<eng::Canvas>();
    icon_obj.add<ServerIconAD>();
    eng::Object& menu = a.w.create("MainmenuScene");
    menu.add<Mainmenu>();
    consent = &a.w.create("consentPanel", &menu);
    privacy = &a.w.create("privacyPanel", &menu);
    cp = &privacy->add<ConcentAndPolicy>();
    cp->consentPanel = consent->ref();
    cp->privacyPanel = privacy->ref();
    a.w.end_build();
    a.frames(1);
  }
};

TEST(AdsConsent, AStoredAnswerIsKeptAtStartAndAFirstStartRecordsConsent) {
  for (const auto& [stored, expected] : {std::pair<std::optional<int>, int>{std::nullopt, 1}, {0, 0}, {1, 1}}) {
    ConsentScene s(stored);
    // The default of -1 tells a missing key from a stored 0. A first start must end at 1, while a
    // stored refusal stays 0 and is not overwritten.
    EXPECT_EQ(s.a.w.store().get_int(kKeyConsentSet, -1), expected);
  }
}

TEST(AdsConsent, DeclineStoresZeroAndStillStartsTheAds) {
  // Offline, so that the ads are not yet initialised and the answer has something to start. The
  // calls are compared with the count taken before Decline, because the start-up may have made
  // some already.
  ConsentScene s(std::nullopt, /*online=*/false);
  AdsWorld& a = s.a;
  a.run(0.1f);
  const int calls = a.ads->initialize_calls;
  s.cp->Decline();
  EXPECT_EQ(a.w.store().get_int(kKeyConsentSet), 0);
  EXPECT_EQ(a.ads->initialize_calls, calls + 1) << "the ads start whatever the answer";
  EXPECT_FALSE(s.consent->active_self());
  s.cp->Accept();
  EXPECT_EQ(a.w.store().get_int(kKeyConsentSet), 1);
}

TEST(AdsConsent, PrivacyOkayShowsTheIconsStoresTheKeyAndInitialisesOnlyWhenNeeded) {
  ConsentScene s(std::nullopt);
  AdsWorld& a = s.a;
  a.settle();
  ASSERT_TRUE(a.ads->initialized);
  s.cp->ShowPrivacy();
  EXPECT_FALSE(s.icons->enabled());
  EXPECT_TRUE(s.privacy->active_self());
  // Unlike the offline case above, the manager is ready here, so PrivacyOkay has to leave the call
  // count as it is. ShowPrivacy switches off only the canvas of the icons, and PrivacyOkay must
  // switch it on again.
  const int calls = a.ads->initialize_calls;
  s.cp->PrivacyOkay();
  EXPECT_TRUE(s.icons->enabled());
  EXPECT_FALSE(s.privacy->active_self());
  EXPECT_EQ(a.w.store().get_int(kKeyPrivacyShown), 1);
  EXPECT_EQ(a.ads->initialize_calls, calls) << "already initialised";
  s.cp->PrivacyOkay();  // the key was 1 already
  EXPECT_EQ(a.w.store().get_int(kKeyPrivacyShown), 1);
}

// ---- facade and stand-alone components ----------------------------------------------------

TEST(AdsFacade, ForwardsToTheManagerAndChangesScreensByName) {
  AdsWorld a;
  a.make();
  eng::Object& menu = a.w.create("MainmenuScene");
  eng::Object& beach = a.w.create("BeachScene");
  beach.set_active(false);
  a.w.screens().add("MainmenuScene", menu.ref());
  a.w.screens().add("BeachScene", beach.ref());
  eng::Object& f = a.w.create("Facade");
  f.add<AdsCallingScript>();
  a.settle();
  // Operations are found by their text, so the string has to match the receiver's name letter for
  // letter. A true result means that a component took the message.
  EXPECT_TRUE(f.send_message("HideBanner"));
  EXPECT_EQ(a.ads->statusOfBanner, BannerStatus::Hide);
  EXPECT_TRUE(f.send_message("ShowRewawrdedInterstitialAd"));
  // Play was not pressed, so the skip line is the proof that the call reached the manager.
  EXPECT_TRUE(a.w.log().contains("ads: rewarded interstitial skipped, before play"));

  eng::Button& to_beach = a.w.create("ToBeach").add<eng::Button>();
  to_beach.on_click.push_back({f.ref(), "AdsCallingScript", "ChangeScene", std::string("BeachScene")});
  to_beach.click();
  EXPECT_TRUE(beach.active_self());
  EXPECT_FALSE(menu.active_self());
  // Only the argument of the binding changes. The unknown name must be logged without hiding the
  // current screen, or the player would be left with nothing to look at.
  to_beach.on_click.back().text = "NoSuchScreen";
  to_beach.click();
  EXPECT_EQ(a.log_count("screens: no screen named NoSuchScreen"), 1u);
  EXPECT_TRUE(beach.active_self()) << "an unknown name changes nothing";
}

TEST(AdsStandAlone, OneRewardedLoadPerRunAndTheRewardLineForItsScreen) {
  AdsWorld a;
  auto& first = a.w.create("RV1").add<RewardedVideo>();
  auto& second = a.w.create("RV2").add<RewardedVideo>();
  first.activeScene = RewardedVideo::ActiveScene::Level;
  second.activeScene = RewardedVideo::ActiveScene::Gameplay;
  a.run(1.2f);
  a.settle();
  // Two components share a single load, and the first one can still show it. The load counts for
  // the run, so after the video is closed a second show finds nothing ready.
  EXPECT_EQ(a.asked(Format::Rewarded).size(), 1u);
  EXPECT_TRUE(a.w.log().contains("RewardedAdLoaded event received"));
  AdPolicy::play_pressed();
  first.ShowRewardedAd();
  a.settle();
  // Finishing pays the reward and closing is a separate step, so the reward line has to be there
  // before the ad is closed. The Level value of activeScene gives the LS in it.
  a.net->finish_showing();
  a.settle();
  EXPECT_TRUE(a.w.log().contains("onSuccess: LS"));
  a.net->close_showing();
  a.settle();
  EXPECT_TRUE(a.w.log().contains("RewardedAdClosed event received"));
  first.ShowRewardedAd();
  EXPECT_TRUE(a.w.log().contains("Rewarded ad is not ready yet")) << "no second video in the run";
}

TEST(AdsStandAlone, RewardedVideoRetriesAFailedLoadAfterAGrowingPause) {
  AdsWorld a;
  a.src->answer(Format::Rewarded, Answer::no_fill());
  a.w.create("RV").add<RewardedVideo>();
  a.run(1.1f);
  a.run(3.5f);  // 1 s, then 2 s later
  // Three requests are the first load and two retries. The next pause would be 4 s and ends after
  // the 4.6 s that this test runs.
  EXPECT_EQ(a.asked(Format::Rewarded).size(), 3u);
}

TEST(AdsStandAlone, AppOpenKeeperShowsOnceAndNotWhenFourHoursOld) {
  AdsWorld a;
  AdClock::time_point now{};
  AdClock::now_for_test = [&now] { return now; };
  auto& demo = a.w.create("OpenApp").add<OpenAppDemoScript>();
  a.settle();
  AppOpenAdManager& keeper = AppOpenAdManager::Instance();
  ASSERT_TRUE(keeper.IsAdAvailable());
  AdPolicy::play_pressed();
  // Passes the 30 s at the start of the run in which an app-open ad is refused.
  a.run(31);
  demo.ShowOpenAppAd();
  a.settle();
  ASSERT_EQ(a.net->showing(), Format::AppOpen);
  EXPECT_TRUE(keeper.isShowingAd);
  demo.ShowOpenAppAd();  // a second call while on screen
  a.net->close_showing();
  a.settle();
  EXPECT_TRUE(a.w.log().contains("Closed app open ad"));
  // The first request is the load at the start and the second is the replacement for the ad that
  // was shown. The call made while the ad was on screen added none.
  EXPECT_EQ(a.asked(Format::AppOpen).size(), 2u);
  // Exactly four hours already counts as too old. Clearing last_end in the next step takes the
  // one-minute gap out of play, so the age is the only reason left for showing nothing.
  now += std::chrono::hours(4);
  AdPolicy::last_end = -1e18;
  demo.ShowOpenAppAd();
  a.settle();
  EXPECT_FALSE(a.net->showing());
  EXPECT_EQ(a.asked(Format::AppOpen).size(), 2u) << "an old ad is neither shown nor replaced";
}

}  // namespace
}  // namespace ts::test
