// The ads script (ads.txt) on the real game, over a scripted ad network that fills every
// format at once: what the child sees of each format, and that the game goes on after each.
#include <gtest/gtest.h>

#include <memory>

#include "platform/ads/drawn_network.h"
#include "platform/ads/scripted_source.h"
#include "platform/scene/world.h"
#include "scene/game.h"
#include "tests/e2e/e2e.h"
#include "tests/scene/game_fixture.h"

namespace ts::e2e {
namespace {

using json = nlohmann::ordered_json;

TEST(AdsE2e, EachFormatShowsWithItsMarkAndCloseAndThePlayGoesOn) {
  test::reset_statics();
  app::RunOptions o;
  o.build = [](eng::World& w) {
    auto source = std::make_unique<eng::ads::ScriptedSource>(w);
    w.set_ads(std::make_unique<eng::ads::DrawnAdNetwork>(w, std::move(source)));
    build_game(w);
  };
  const Result r = run(read_script("ads.txt"), "ads", o);
  test::reset_statics();
  ASSERT_EQ(r.exit_code, 0) << r.errors;

  // The banner is up on the menu with its mark; the box ad waits.
  EXPECT_TRUE(shown(r, "ads_01_menu.json", "AdBanners/Banner"));
  EXPECT_TRUE(shown(r, "ads_01_menu.json", "AdBanners/Banner/AdMark"));
  EXPECT_FALSE(shown(r, "ads_01_menu.json", "AdBanners/MediumRectangle"));
  EXPECT_FALSE(shown(r, "ads_01_menu.json", "AdFullScreen/FullScreenAd")) << "no full-screen ad before Play";

  // The loading screen's interstitial: full screen, marked, the game frozen under it.
  EXPECT_TRUE(shown(r, "ads_02_interstitial.json", "AdFullScreen/FullScreenAd"));
  EXPECT_TRUE(shown(r, "ads_02_interstitial.json", "AdFullScreen/FullScreenAd/Creative/AdMark"));
  EXPECT_FALSE(shown(r, "ads_02_interstitial.json", "AdFullScreen/FullScreenAd/CloseAd"));
  EXPECT_FALSE(shown(r, "ads_02_interstitial.json", "AdFullScreen/FullScreenAd/Reward")) << "no reward bar";
  EXPECT_TRUE(log_has(r, "ads_02_interstitial.json", "HandleInterstitialOpened event received"));

  // Closed with the back key; the throw goes on into the entrance.
  EXPECT_FALSE(shown(r, "ads_03_entrance.json", "AdFullScreen/FullScreenAd"));
  EXPECT_TRUE(log_has(r, "ads_03_entrance.json", "HandleInterstitialClosed event received"));
  EXPECT_TRUE(shown(r, "ads_03_entrance.json", "EntranceScene"));

  // A minute later the overlay's interstitial shows, and the back key closes it.
  EXPECT_TRUE(shown(r, "ads_04_overlay.json", "AdFullScreen/FullScreenAd"));
  EXPECT_FALSE(shown(r, "ads_05_beach.json", "AdFullScreen/FullScreenAd"));
  EXPECT_TRUE(shown(r, "ads_05_beach.json", "BeachScene"));

  // The rewarded video watched to the end: the reward's line for the menu.
  EXPECT_TRUE(shown(r, "ads_06_rewarded.json", "AdFullScreen/FullScreenAd/CloseAd"));
  EXPECT_TRUE(shown(r, "ads_06_rewarded.json", "AdFullScreen/FullScreenAd/Reward"));
  EXPECT_TRUE(log_has(r, "ads_06_rewarded.json", "onSuccess: MM"));
  EXPECT_FALSE(shown(r, "ads_07_end.json", "AdFullScreen/FullScreenAd"));
  EXPECT_TRUE(log_has(r, "ads_07_end.json", "RewardedAdClosed event received"));
}

}  // namespace
}  // namespace ts::e2e
