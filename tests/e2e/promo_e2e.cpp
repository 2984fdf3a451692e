// The promotion script (promo.txt) against the promotion server in-process with the sample
// content, and the same play with the server gone: the game goes on without any promotion.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scene/promo_panels.h"
#include "tests/e2e/e2e.h"
#include "tests/scene/game_fixture.h"
#include "tools/promo-server/server.h"

namespace ts::e2e {
namespace {

using json = nlohmann::ordered_json;

// Plays promo.txt with the game pointed at the given server. The addresses have to be set before
// the run, and are replaced after it so that this server's do not outlive the call. The server is
// neither started nor checked here, which lets one test pass a running server and the other a
// stopped one.
Result play_against(promo_server::PromoServer& server) {
  scene::set_promo_addresses(server.url("/icon-ads.json"), server.url());
  test::reset_statics();
  Result r = run(read_script("promo.txt"), "promo");
  test::reset_statics();
  scene::set_promo_addresses("", "");
  return r;
}

// Local x of the image panel, or 1e9 when it is not in the dump, which fails both the open check
// (near 0) and the closed one (below -11000).
double panel_x(const Result& r, const std::string& dump) {
  const json* p = r.object(dump, "UnderwaterScene/ImageAdCanvas/ImageAdPanel");
  return p ? (*p)["local"][0].get<double>() : 1e9;
}

TEST(PromoE2e, IconsComeToTheMenuAndTheImagePanelOpensAndClosesUnderwater) {
  promo_server::PromoServer server;
  promo_server::Options o;
  // Built from the source folder given at compile time, so the test does not depend on the
  // directory it is started from.
  o.folder = std::filesystem::path(TS_SOURCE_DIR) / "content/promo";
  std::string error;
  ASSERT_TRUE(server.start(o, error)) << error;
  const Result r = play_against(server);
  ASSERT_EQ(r.exit_code, 0) << r.errors;

  const json& menu = r.dumps.at("promo_01_menu.json")["state"];
  // The state is flat: the dot is part of the key, not a step into a nested object.
  EXPECT_EQ(menu["ServerIconAD.adsFetched"], true);
  EXPECT_EQ(menu["ServerIconAD.records"], 3);
  EXPECT_EQ(menu["ServerIconAD.ready"], 3);
  EXPECT_EQ(menu["IconSlot1.showingAd"], true);
  EXPECT_EQ(menu["IconSlot2.showingAd"], true);
  EXPECT_TRUE(shown(r, "promo_01_menu.json", "ServerIconAD/MenuIcons/IconSlot1/AdTag"));
  // The slots sit at the menu's left edge, clear of the logo and the play button.
  const json* icons = r.object("promo_01_menu.json", "ServerIconAD/MenuIcons");
  ASSERT_NE(icons, nullptr);
  EXPECT_NEAR((*icons)["local"][0].get<double>(), -600, 1);

  const json& open = r.dumps.at("promo_02_panel.json");
  EXPECT_EQ(open["state"]["ShowImage.open"], true);
  // An open panel stops the game's time and hides the underwater controller; the closed dump must
  // show both undone.
  EXPECT_EQ(open["timeScale"], 0);
  EXPECT_NEAR(panel_x(r, "promo_02_panel.json"), 0, 1e-3);
  EXPECT_FALSE(shown(r, "promo_02_panel.json", "UnderwaterScene/UnderWaterController"));

  const json& closed = r.dumps.at("promo_03_closed.json");
  EXPECT_EQ(closed["state"]["ShowImage.open"], false);
  EXPECT_EQ(closed["timeScale"], 1);
  // A closed panel is moved far to the left, not removed: if it were absent, panel_x would give
  // 1e9 and this would fail.
  EXPECT_LT(panel_x(r, "promo_03_closed.json"), -11000);
  EXPECT_TRUE(shown(r, "promo_03_closed.json", "UnderwaterScene/UnderWaterController"));
  // Asked of the server after the whole play, so it covers opening and closing the panel too.
  EXPECT_EQ(server.hits("/hit/1"), 0);  // nobody tapped
}

TEST(PromoE2e, WithTheServerGoneTheGamePlaysOnWithoutPromotion) {
  promo_server::PromoServer server;
  promo_server::Options o;
  o.folder = std::filesystem::path(TS_SOURCE_DIR) / "content/promo";
  std::string error;
  ASSERT_TRUE(server.start(o, error)) << error;
  // Started first and then stopped, so the run is given the addresses of a server that did exist
  // but no longer answers.
  server.stop();  // its port answers no more
  const Result r = play_against(server);
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.dumps.at("promo_01_menu.json")["state"]["ServerIconAD.adsFetched"], false);
  EXPECT_EQ(r.dumps.at("promo_01_menu.json")["state"]["IconSlot1.showingAd"], false);
  EXPECT_EQ(r.dumps.at("promo_02_panel.json")["state"]["ShowImage.open"], false);
  // The same dump has time at 0 when the server is up. Without a panel nothing may freeze the
  // game.
  EXPECT_EQ(r.dumps.at("promo_02_panel.json")["timeScale"], 1);
  EXPECT_TRUE(shown(r, "promo_02_panel.json", "UnderwaterScene/UnderWaterController"));
}

}  // namespace
}  // namespace ts::e2e
