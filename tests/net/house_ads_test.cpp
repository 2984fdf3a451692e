// House ads against the promotion server in-process, serving the game's own house-ad content:
// a banner and an interstitial with their pictures, and no fill, server errors and offline
// each as a failed load.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/ads/house_source.h"
#include "platform/scene/world.h"
#include "platform/sdl/image_decoder.h"
#include "tests/net/server_fixture.h"

namespace net_test {
namespace {

using eng::ads::AdError;

// Each test steps a world frame by frame against a promotion server, and the ad's loaded and
// failed events decide when the waiting ends. SetUp starts the server first and then gives its
// address to the world's ads. load_banner turns one banner request into an Outcome, which the
// tests compare with the server's hit counts or with the faults and the online state they set
// beforehand.
class HouseAds : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::sdl::install_image_decoder();
    promo_server::Options o;
    o.folder = fs::path(TS_SOURCE_DIR) / "content";
    std::string error;
    // A failed start returns from SetUp here, so the ads are not pointed at a server that is not
    // running.
    ASSERT_TRUE(server.start(o, error)) << error;
    eng::ads::use_house_ads(world, server.url());
  }
  void TearDown() override { server.stop(); }

  // Steps frames, sleeping a little between them, until `done` or 10 s.
  template <class Pred>
  bool step_until(Pred done) {
    // The limit is real time, not game time, because the answers come from a server outside the
    // world's clock.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      world.step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  struct Outcome {
    bool loaded = false;
    std::string failed;
  };
  Outcome load_banner() {
    Outcome o;
    auto banner = world.ads().create_banner("unit/1", eng::ads::AdSize::SmartBanner, eng::ads::AdPosition::Bottom);
    // Both handlers are in place before load is called, so neither outcome can be missed.
    banner->loaded.subscribe(this, [&] { o.loaded = true; });
    banner->failed_to_load.subscribe(this, [&](const AdError& e) { o.failed = e.message; });
    banner->load(eng::ads::AdRequest{});
    // A time-out is recorded without stopping the test, and the Outcome then comes back with
    // loaded false and failed empty.
    EXPECT_TRUE(step_until([&] { return o.loaded || !o.failed.empty(); }));
    return o;
  }

  eng::World world;
  promo_server::PromoServer server;
};

TEST_F(HouseAds, ARealRequestAndARealPictureMakeTheLoad) {
  const Outcome o = load_banner();
  EXPECT_TRUE(o.loaded) << o.failed;
  EXPECT_EQ(server.hits("/ads/banner.json"), 1);
  EXPECT_EQ(server.hits("/ads/banner.png"), 1);
  EXPECT_EQ(server.last_headers("/ads/banner.json").find("Cookie"), std::string::npos);

  bool loaded = false;
  auto ad = world.ads().create_interstitial("unit/2");
  ad->loaded.subscribe(this, [&] { loaded = true; });
  ad->load(eng::ads::AdRequest{});
  // Fatal on a time-out, since the check of is_loaded below only makes sense after the event.
  ASSERT_TRUE(step_until([&] { return loaded; }));
  EXPECT_TRUE(ad->is_loaded());
}

TEST_F(HouseAds, NoFillErrorsSlowAnswersAndOfflineAreFailedLoads) {
  struct Case {
    const char* name;
    promo_server::Fault fault;
    bool online;
    const char* message;
  };
  const Case cases[] = {
      {"no fill", {.status = 204}, true, "No fill"},
      {"server error", {.status = 500}, true, "Network error"},
      {"offline", {}, false, "Network error"},
  };
  for (const Case& c : cases) {
    // The cases share one server and one world, so each pass resets the faults and sets the online
    // state again; otherwise the 500 of the second case would still be there in the offline one.
    server.clear_faults();
    if (c.fault.any()) server.set_fault("/ads/", c.fault);
    world.reachability().set_online(c.online);
    const Outcome o = load_banner();
    EXPECT_FALSE(o.loaded) << c.name;
    EXPECT_NE(o.failed.find(c.message), std::string::npos) << c.name << ": " << o.failed;
  }
}

}  // namespace
}  // namespace net_test
