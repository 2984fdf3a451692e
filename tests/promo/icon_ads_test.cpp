// Icon ads over real HTTP: the list and its records, the icon downloads, the slots, the waits
// offline and after failures, and a tap through the parental gate.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/log/log.h"
#include "platform/time/clock.h"
#include "platform/time/pause.h"
#include "promo_fixture.h"

namespace {

using promo_test::record;

class IconAds : public promo_test::PromoFixture {
 protected:
  // Gives the ids in the order the manager keeps its records. The manager must exist, so call it
  // only after build().
  std::vector<int> ids() {
    std::vector<int> out;
    for (const auto& a : manager()->fetchedAds) out.push_back(a.id);
    return out;
  }
  // The server outlives fresh(), so links built from this address stay good for every case of a
  // test.
  std::string s() const { return server.url(); }
};

TEST_F(IconAds, ListsAreReadInOrderAndEveryUsableIconIsDownloaded) {
  struct Case {
    std::string body;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {"[" + record(3, s()) + "]", {3}},
      {"[" + record(1, s()) + "," + record(2, s()) + "," + record(3, s()) + "]", {1, 2, 3}},
      {"[]", {}},
      {"[" + record(4, s(), false) + "]", {4}},  // inactive: read and downloaded all the same
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // The order matters: a new world clears the manager and game statics of the last case, and the
    // list must be on the server before build() sets up the manager that asks for it.
    fresh();
    list(c.body);
    build("/list.json");
    // settle() steps with no game time until nothing is in flight, so the list and its icons
    // arrive without any wait or retry timer moving.
    ASSERT_TRUE(settle());
    ASSERT_TRUE(manager()->adsFetched);
    EXPECT_EQ(ids(), c.ids);
    EXPECT_EQ(manager()->ready_count(), c.ids.size());
    for (const auto& ad : manager()->fetchedAds) {
      ASSERT_TRUE(ad.spriteRunTime);
      EXPECT_EQ(ad.spriteRunTime->width, 0.02f);  // 2 pixels at 100 pixels a unit
    }
  }
}

TEST_F(IconAds, TheSlotForItsIdShowsHalfToOneAndAHalfSecondsAfterTheIconIsReady) {
  // Record 5 is second in the list, so its slot must find index 1 by id and not by place. The
  // slots are 0 for id 5, 1 for the inactive 6 and 2 for 9, which no record has.
  list("[" + record(2, s()) + "," + record(5, s()) + "," + record(7, s()) + "," + record(6, s(), false) + "]");
  build("/list.json", {5, 6, 9});
  ASSERT_TRUE(settle());
  // The inactive record counts as ready too, so a slot that stays empty later does so because of
  // the record's flag and not for want of an icon.
  ASSERT_EQ(manager()->ready_count(), 4u);
  // Searches started before the list was here find it on their next round, in game time.
  run(0.45f);
  EXPECT_FALSE(slot(0).showingAd);
  // Brings the game time since the icons were ready to about 1.55 s, just past the latest moment
  // allowed; the 0.45 s before it stopped just short of the earliest.
  run(1.1f);
  EXPECT_TRUE(shows(0));
  EXPECT_EQ(manager()->fetchedAds[slot(0).shown_index()].id, 5);
  EXPECT_EQ(slots[0]->get<eng::Image>()->sprite, manager()->fetchedAds[1].spriteRunTime);
  run(5);
  EXPECT_FALSE(slot(1).showingAd);  // inactive, though its icon is ready
  EXPECT_FALSE(slot(2).showingAd);  // no record with its id
  EXPECT_FALSE(slots[1]->get<eng::Button>()->enabled());
  // Showing is final: off and on again keeps the icon.
  slots[0]->set_active(false);
  // No frame runs between switching on and the check, so the picture, button and tag must have
  // kept their state instead of being found again by a new search.
  slots[0]->set_active(true);
  EXPECT_TRUE(shows(0));
}

TEST_F(IconAds, OfflineTheWaitsGrowFromOneToTenSecondsAndStandStillWhenFrozen) {
  list("[" + record(1, s()) + "]");
  // Must come before build(), or the manager could ask for the list while still online.
  world().reachability().set_online(false);
  build("/list.json", {1});
  // Waits of 1, 2, ... 9 s end at 1, 3, 6, ... 45 s; from then on each is 10 s.
  const std::pair<float, int> marks[] = {{0.9f, 1}, {0.2f, 2}, {2, 3}, {42, 10}, {10, 10}};
  // The marks fall just around the changes: the running total is 0.9, 1.1, 3.1, 45.1 and 55.1 s.
  // The first nine waits add up to 45 s, so the fourth mark is the first to see the wait of 10 s,
  // and the fifth shows that it grows no further.
  for (const auto& [seconds, wait] : marks) {
    run(seconds);
    EXPECT_EQ(manager()->waitTime, wait) << "after " << world().clock().time() << " s";
  }
  // Waiting for a connection is not an attempt; the count starts with the first real request.
  EXPECT_EQ(manager()->attempts(), 0);
  world().pause().add("Test");
  run(30);
  EXPECT_EQ(manager()->waitTime, 10);
  world().pause().remove("Test");
  world().reachability().set_online(true);
  // Ten seconds are enough for however much of the longest wait is left.
  run(10);  // the wait in progress ends, then the list is asked for
  ASSERT_TRUE(settle());
  EXPECT_TRUE(manager()->adsFetched);
  EXPECT_EQ(manager()->attempts(), 1);
}

TEST_F(IconAds, FailuresAreRetriedAfterAGrowingPause) {
  struct Case {
    const char* name;
    promo_server::Fault fault;
    const char* body;
  };
  const Case cases[] = {
      {"not found", {.status = 404}, "[]"},
      {"server error", {.status = 500}, "[]"},
      {"no answer", {.delay_seconds = 5}, "[]"},
      {"cut in the middle", {.truncate = true}, "[]"},
      {"fifty mebibytes", {.pad_to_bytes = 50u << 20}, "[]"},
      {"not JSON", {}, "<html>maintenance</html>"},
      {"a switch's answer", {}, "true\n"},
  };
  // Every row is expected to behave alike, whether the transport, the status or the body is at
  // fault. "No answer" holds the reply for 5 s against the fixture's timeout of 1 s, so it ends as
  // a failure within settle()'s limit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    // fresh() renews the world but not the server, so the fault of the case before would still be
    // set.
    server.clear_faults();
    server.set_fault("/list.json", c.fault);
    list(c.body);
    build("/list.json", {1});
    ASSERT_TRUE(settle());
    EXPECT_EQ(manager()->attempts(), 1);
    EXPECT_FALSE(manager()->adsFetched);
    run(0.9f);
    // Steps of no game time do not move the retry timer: if an attempt had been made too early it
    // would be finished and counted here.
    ASSERT_TRUE(settle());
    EXPECT_EQ(manager()->attempts(), 1);  // not at once
    run(0.2f);
    ASSERT_TRUE(settle());
    EXPECT_EQ(manager()->attempts(), 2);
    // After two failures the pause of 2 s is the one running, and next_retry() already gives the
    // one to follow it.
    EXPECT_EQ(manager()->next_retry(), 4);  // 1, 2, then 4 s
    EXPECT_TRUE(world().log().contains("icon ads: "));
  }
  // The pause stops growing at a minute, and a mended server is read on the next attempt.
  for (int i = 0; i < 8; ++i) {
    // The value is at least as long as the pause now running, so each round brings another
    // attempt. Doubling from 4 goes 8, 16, 32 and then meets the limit, so eight rounds are
    // plenty.
    run(manager()->next_retry());
    ASSERT_TRUE(settle());
  }
  EXPECT_EQ(manager()->next_retry(), ts::ServerIconAD::kLongestRetry);
  server.clear_faults();
  // The world left over is that of the last case, whose fault was the body itself, so clearing
  // server faults would not be enough.
  list("[" + record(1, s()) + "]");
  run(ts::ServerIconAD::kLongestRetry);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(manager()->adsFetched);
}

TEST_F(IconAds, ARefusedConnectionAndGoingOfflineMidFetchAreRetried) {
  list("[" + record(1, s()) + "]");
  // Holds the answer long enough for the request to be still in flight when the connection goes.
  // The retry is delayed as well, but stays under the timeout.
  server.set_fault("/list.json", {.delay_seconds = 0.3});
  build("/list.json", {1});
  // The first step sends the request and the one after the switch drops it; neither spends game
  // time, so the whole first pause of 1 s is still to come.
  world().step(0);
  world().reachability().set_online(false);
  world().step(0);
  EXPECT_EQ(world().http().in_flight(), 0u);
  EXPECT_TRUE(world().log().contains("offline"));
  world().reachability().set_online(true);
  run(1.1f);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(manager()->adsFetched);

  fresh();
  // The address is taken while the server is up. Nothing listens there afterwards, and the server
  // stays down for the rest of the test, so this part has to come last.
  const std::string gone = url("/list.json");
  server.stop();
  world().begin_build();
  // Built by hand with the saved address, because build() would ask the server for one.
  world().create("M").add<ts::ServerIconAD>().fetchURL = gone;
  world().end_build();
  ASSERT_TRUE(settle());
  run(1.1f);
  ASSERT_TRUE(settle());
  EXPECT_EQ(manager()->attempts(), 2);
  EXPECT_FALSE(manager()->adsFetched);
}

TEST_F(IconAds, ALongListIsCutAtAHundredAndDownloadsFourAtATime) {
  std::string body = "[";
  for (int i = 0; i < 1000; ++i) body += (i ? "," : "") + record(i, s());
  list(body + "]");
  // Keeps each icon in flight for 20 ms so that the sampling below can see them overlap. A hundred
  // icons, four at a time, take at least 25 rounds or half a second.
  server.set_fault("/icon.png", {.delay_seconds = 0.02});
  build("/list.json");
  std::size_t most = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Takes the place of settle() because the number in flight has to be read after each step.
  // Samples count only once the list is in, so its own request is left out.
  while ((!manager()->adsFetched || world().http().in_flight() > 0) && std::chrono::steady_clock::now() < until) {
    world().step(0);
    if (manager()->adsFetched) most = std::max(most, world().http().in_flight());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  world().step(0);
  EXPECT_EQ(manager()->fetchedAds.size(), ts::ServerIconAD::kMaxRecords);
  EXPECT_EQ(manager()->ready_count(), ts::ServerIconAD::kMaxRecords);
  // Equality checks both ways: never more than the limit, and the limit really reached, so the
  // downloads do run side by side.
  EXPECT_EQ(most, ts::ServerIconAD::kMaxDownloads);
  EXPECT_EQ(world().log().count("past the first 100 are skipped"), 1u);
}

TEST_F(IconAds, IconsThatFailAndRecordsThatAreNotSafeAreNeverShown) {
  // A header that declares 400 million pixels: the picture has to be refused for its size.
  put("huge.png", net_test::png_header(20000, 20000));
  put("page.png", "<html>not a picture</html>");
  const std::string s1 = s();
  // Records 1 to 3 have icons that fail; 4, 5 and 6 have an unusable bundle id, icon link and
  // click link. The last raw string needs the delimiter `x` because its text contains a bracket
  // followed by a quote, which would end a plain one.
  list("[" + record(1, s1, true, "", "/missing.png") + "," + record(2, s1, true, "", "/huge.png") + "," +
       record(3, s1, true, "", "/page.png") + "," + record(4, s1, true, "com.x;reboot") + "," +
       R"({"id":5,"bundle_id":"com.a","active":true,"image_link":"file:///etc/hostname","hit_link":")" + s1 +
       R"(/hit/5"},)" + R"({"id":6,"bundle_id":"com.a","active":true,"image_link":")" + s1 +
       R"x(/icon.png","hit_link":"javascript:alert(1)"},7,)x" + record(8, s1) + "]");
  build("/list.json", {1, 2, 3, 4, 5, 6});
  ASSERT_TRUE(settle());
  run(3);
  EXPECT_EQ(manager()->fetchedAds.size(), 7u);  // the 7 that is not a record is skipped
  EXPECT_EQ(manager()->ready_count(), 1u);      // only record 8
  for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_FALSE(slot(i).showingAd) << i;
  // An icon that fails is asked for once and not retried, unlike the list.
  EXPECT_EQ(server.hits("/huge.png"), 1);
  // These are records 4, 5 and 6, turned down for their text; the three failed icons are not
  // reported this way.
  EXPECT_EQ(world().log().count("is kept but never shown"), 3u);
  EXPECT_EQ(world().log().count("of the list is not a record"), 1u);
}

TEST_F(IconAds, ATapOpensTheStorePageThroughTheGateAndReportsTheClickOnceItPassed) {
  list("[" + record(1, s(), true, "com.maker.seaside_2") + "]");
  build("/list.json", {1});
  // A click before the icon shows must reach no one, so the gate is not even asked.
  slots[0]->get<eng::Button>()->click();  // still waiting: the button is off
  EXPECT_TRUE(gate->asks.empty());
  ASSERT_TRUE(settle());
  run(1.5f);
  ASSERT_TRUE(shows(0));

  slots[0]->get<eng::Button>()->click();
  ASSERT_EQ(gate->asks.size(), 1u);
  EXPECT_EQ(gate->asks[0].url, "https://play.google.com/store/apps/details?id=com.maker.seaside_2");
  // Gives a click report sent too early the time to arrive, so the zero that follows means
  // something.
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.hits("/hit/1"), 0);  // the gate stopped it: no click
  // Runs the callback the gate kept with the request, as if the page had been opened; only that
  // sends the report.
  gate->pass(0);
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.hits("/hit/1"), 1);
  // Searches still under way when the icon first showed do not add a second listener.
  run(2);
  // A second listener on the button would make this one click ask twice, giving 3 in all.
  slots[0]->get<eng::Button>()->click();
  EXPECT_EQ(gate->asks.size(), 2u);
}

TEST_F(IconAds, NoAddressNoRequests) {
  // An empty path leaves the manager's address empty, so the slot goes on searching for a list
  // that never comes.
  build("", {1});
  run(3);
  EXPECT_EQ(world().http().in_flight(), 0u);
  EXPECT_FALSE(manager()->adsFetched);
  EXPECT_TRUE(world().log().contains("icon ads: no list address"));
}

TEST_F(IconAds, TheOperationsShowAndHideThePlacements) {
  build("", {1, 2, 3});
  // Places 0 and 1 belong to the menu operations and place 2 to the popup ones, as the checks
  // below tell them apart.
  for (std::size_t i = 0; i < 3; ++i) manager()->iconsPlacements[i] = slots[i]->ref();
  manager()->DisableMenuIconAd();
  EXPECT_FALSE(slots[0]->active_self());
  EXPECT_FALSE(slots[1]->active_self());
  EXPECT_TRUE(slots[2]->active_self());
  // Goes by class and operation name, the way calls arrive as text, so it also checks that the
  // manager's receiver knows this name.
  world().send_to_class("ServerIconAD", "DisablePopupIconAd", std::nullopt);
  EXPECT_FALSE(slots[2]->active_self());
  manager()->EnableMenuIconAd();
  manager()->EnablePopupIconAd();
  for (auto* o : slots) EXPECT_TRUE(o->active_self());
}

}  // namespace
