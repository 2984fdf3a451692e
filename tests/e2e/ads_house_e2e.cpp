// The house-ads script (ads_house.txt) against the promotion server in-process with the game's
// own house-ad content: every format comes over real HTTP with its picture, shows with its
// close button and "Ad" mark, and the play goes on after each.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/net/http.h"
#include "platform/scene/world.h"
#include "scene/game.h"
#include "tests/e2e/e2e.h"
#include "tests/scene/game_fixture.h"
#include "tools/promo-server/server.h"

namespace ts::e2e {
namespace {

using json = nlohmann::ordered_json;

struct HouseServer {
  promo_server::PromoServer server;
  std::string error;
  bool start() {
    promo_server::Options o;
    o.folder = std::filesystem::path(TS_SOURCE_DIR) / "content/promo";
    o.ads_folder = std::filesystem::path(TS_SOURCE_DIR) / "content/ads";
    return server.start(o, error);
  }
};

Result play(const char* script, const std::string& name, const std::string& ad_server, double timeout = 0) {
  test::reset_statics();
  app::RunOptions o;
  o.ad_server = ad_server;
  if (timeout > 0)
    o.build = [timeout](eng::World& w) {
      w.http().set_timeout(timeout);
      build_game(w);
    };
  Result r = run(read_script(script), name, o);
  test::reset_statics();
  return r;
}

// The text of an object in a dump; empty when it has none.
std::string text_of(const Result& r, const std::string& dump, const std::string& path) {
  const json* o = r.object(dump, path);
  return o && o->contains("text") ? (*o)["text"].get<std::string>() : std::string();
}

TEST(AdsHouseE2e, EveryFormatComesFromTheServerWithItsPictureMarkAndClose) {
  HouseServer h;
  ASSERT_TRUE(h.start()) << h.error;
  const Result r = play("ads_house.txt", "ads_house", h.server.url());
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.errors, "") << "no settle ran out";

  // Every format was a real request and a real picture; nothing that names the child went.
  for (const char* f :
       {"banner", "medium_rectangle", "interstitial", "rewarded", "rewarded_interstitial", "app_open", "native"})
    EXPECT_GE(h.server.hits(std::string("/ads/") + f + ".json"), 1) << f;
  for (const char* pic : {"banner", "medium_rectangle", "interstitial", "rewarded", "native_icon"})
    EXPECT_GE(h.server.hits(std::string("/ads/") + pic + ".png"), 1) << pic;
  EXPECT_EQ(h.server.last_headers("/ads/banner.json").find("Cookie"), std::string::npos);

  // First run: the notice, then the banner with its picture (no stand-in title) and mark.
  EXPECT_TRUE(shown(r, "house_01_menu.json", "AdBanners/Banner"));
  EXPECT_TRUE(shown(r, "house_01_menu.json", "AdBanners/Banner/AdMark"));
  EXPECT_EQ(text_of(r, "house_01_menu.json", "AdBanners/Banner/Title"), "") << "the picture, not a stand-in";
  EXPECT_FALSE(shown(r, "house_01_menu.json", "AdFullScreen/FullScreenAd"));

  // The loading screen's interstitial from the server: the game stands still under it.
  EXPECT_TRUE(shown(r, "house_02_interstitial.json", "AdFullScreen/FullScreenAd/Creative/AdMark"));
  EXPECT_EQ(text_of(r, "house_02_interstitial.json", "AdFullScreen/FullScreenAd/Title"), "Tiny Farm");
  EXPECT_EQ(r.dumps.at("house_02_interstitial.json")["timeScale"], 0);
  EXPECT_TRUE(shown(r, "house_03_entrance.json", "EntranceScene"));
  EXPECT_FALSE(shown(r, "house_03_entrance.json", "AdFullScreen/FullScreenAd"));

  // The entrance-to-beach overlay's interstitial, a minute later, closed with the back key.
  EXPECT_TRUE(shown(r, "house_04_overlay.json", "AdFullScreen/FullScreenAd"));
  EXPECT_TRUE(log_has(r, "house_05_beach.json", "HandleInterstitialClosed event received"));
  EXPECT_FALSE(shown(r, "house_05_beach.json", "AdFullScreen/FullScreenAd"));
  EXPECT_TRUE(shown(r, "house_05_beach.json", "BeachScene"));
  EXPECT_EQ(r.dumps.at("house_05_beach.json")["timeScale"], 1);
  EXPECT_TRUE(shown(r, "house_05_beach.json", "AdBanners/Banner")) << "the banner stays up in play";

  // The rewarded video watched to the end: its bar, its close button, the menu's reward line.
  EXPECT_TRUE(shown(r, "house_06_rewarded.json", "AdFullScreen/FullScreenAd/Reward"));
  EXPECT_TRUE(shown(r, "house_06_rewarded.json", "AdFullScreen/FullScreenAd/CloseAd"));
  EXPECT_EQ(text_of(r, "house_06_rewarded.json", "AdFullScreen/FullScreenAd/Title"), "Sea Puzzles");
  EXPECT_TRUE(log_has(r, "house_06_rewarded.json", "onSuccess: MM"));
  EXPECT_TRUE(log_has(r, "house_07_end.json", "RewardedAdClosed event received"));
  EXPECT_FALSE(shown(r, "house_07_end.json", "AdFullScreen/FullScreenAd"));

  // The box ad in place of the banner, then the card ad filled from the server's fields.
  EXPECT_TRUE(shown(r, "house_08_box.json", "AdBanners/MediumRectangle/AdMark"));
  EXPECT_FALSE(shown(r, "house_08_box.json", "AdBanners/Banner"));
  EXPECT_TRUE(shown(r, "house_09_card.json", "NativeAdCanvas/adNativePanel/AdMark"));
  EXPECT_EQ(text_of(r, "house_09_card.json", "NativeAdCanvas/adNativePanel/adHeadline"), "Tiny Farm");
  EXPECT_EQ(text_of(r, "house_09_card.json", "NativeAdCanvas/adNativePanel/adCallToAction"), "Have a look");
  EXPECT_FALSE(shown(r, "house_09_card.json", "AdBanners/MediumRectangle"));

  // The app-open ad, a minute after the video, with its close button; the back key ends it.
  EXPECT_TRUE(shown(r, "house_10_app_open.json", "AdFullScreen/FullScreenAd/CloseAd"));
  EXPECT_EQ(text_of(r, "house_10_app_open.json", "AdFullScreen/FullScreenAd/Body"), "Welcome back!");
  EXPECT_TRUE(log_has(r, "house_10_app_open.json", "Displayed app open ad"));
  EXPECT_TRUE(log_has(r, "house_11_end.json", "Closed app open ad"));
  EXPECT_FALSE(shown(r, "house_11_end.json", "AdFullScreen/FullScreenAd"));

  // The rewarded interstitial seen to the end: only its line, no reward in the game.
  EXPECT_TRUE(shown(r, "house_12_rewarded_inter.json", "AdFullScreen/FullScreenAd/Reward"));
  EXPECT_TRUE(log_has(r, "house_12_rewarded_inter.json", "Rewarded interstitial ad has presented."));
  EXPECT_TRUE(log_has(r, "house_12_rewarded_inter.json", "Reward Interstitial"));
  EXPECT_TRUE(log_has(r, "house_13_end.json", "Rewarded interstitial ad has dismissed presentation."));
  EXPECT_FALSE(shown(r, "house_13_end.json", "AdFullScreen/FullScreenAd"));
}

// A load that answers late (after the loading screen's moment) or never (past the web client's
// timeout): nothing freezes, the screens go on without the ad, and a late answer is kept for
// the next moment rather than shown over play.
TEST(AdsHouseE2e, ASlowServerNeverHoldsUpThePlayNorPopsAnAdOverIt) {
  struct Case {
    const char* name;
    const char* path;
    double delay;
    bool answered;  // within the client's timeout
  };
  const Case cases[] = {
      {"late", "/ads/interstitial.json", 1.5, true},
      {"never", "/ads/", 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HouseServer h;
    ASSERT_TRUE(h.start()) << h.error;
    h.server.set_fault(c.path, {.delay_seconds = c.delay});
    const Result r = play("ads_house_slow.txt", std::string("ads_slow_") + c.name, h.server.url(), 2.5);
    ASSERT_EQ(r.exit_code, 0) << r.errors;

    for (const char* d : {"slow_01_loading.json", "slow_02_entrance.json", "slow_03_after.json"}) {
      EXPECT_FALSE(shown(r, d, "AdFullScreen/FullScreenAd")) << d;
      EXPECT_EQ(r.dumps.at(d)["state"]["AdPolicy.on_screen"], false) << d;
    }
    EXPECT_TRUE(shown(r, "slow_02_entrance.json", "EntranceScene")) << "the loading screen went on";
    EXPECT_EQ(r.dumps.at("slow_02_entrance.json")["timeScale"], 1);
    EXPECT_EQ(r.dumps.at("slow_03_after.json")["timeScale"], 1);
    EXPECT_GT(r.dumps.at("slow_03_after.json")["time"].get<double>(),
              r.dumps.at("slow_02_entrance.json")["time"].get<double>()) << "the game time runs on";
    EXPECT_EQ(log_has(r, "slow_03_after.json", "HandleInterstitialLoaded event received"), c.answered);
    if (!c.answered) {
      EXPECT_TRUE(log_has(r, "slow_03_after.json", "HandleInterstitialFailedToLoad event received"));
      EXPECT_FALSE(shown(r, "slow_03_after.json", "AdBanners/Banner"));
    }
    // The next moment shows what came late; with nothing come, the overlay goes on without it.
    EXPECT_EQ(shown(r, "slow_04_overlay.json", "AdFullScreen/FullScreenAd"), c.answered);
    EXPECT_TRUE(shown(r, "slow_05_beach.json", "BeachScene"));
    EXPECT_FALSE(shown(r, "slow_05_beach.json", "AdFullScreen/FullScreenAd"));
    EXPECT_EQ(r.dumps.at("slow_05_beach.json")["timeScale"], 1);
  }
}

}  // namespace
}  // namespace ts::e2e
