// The internet image panel over real HTTP: the three answers, opening only with all three and
// the switch exactly "true", the slide in and out with the game frozen between, and the
// promoted address through the gate.
#include <gtest/gtest.h>

#include "common/back_key.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"
#include "platform/time/pause.h"
#include "promo_fixture.h"

namespace {

// Uses the base for its server, world and timing helpers but builds its own scene with
// build_panel(). Each test then has `show`, `panel` and the area's objects, which point into the
// current world: after fresh() they dangle until build_panel() runs again.
class ImagePanel : public promo_test::PromoFixture {
 protected:
  void SetUp() override {
    // Comes first because it prepares the server that the files below are put on.
    PromoFixture::SetUp();
    put("image-ad/1.png", net_test::tiny_png());
    put("image-ad/1-link.txt", "https://example.org/sea-game");
    // No line break at the end: the switch is compared as exact text.
    put("image-ad/1-status.txt", "true");
  }

  // The loader, the panel with its picture child, and the area's two buttons and container.
  void build_panel(bool with_server = true) {
    eng::World& w = world();
    w.begin_build();
    eng::Object& cam = w.create("Camera");
    cam.set_tag("MainCamera");
    cam.add<eng::Camera>();
    w.create("Loader").add<ts::LoadImage>().serverAddress = with_server ? server.url() : std::string();
    eng::Object& canvas = w.create("ImageAdCanvas");
    canvas.add<eng::Canvas>();
    show = &canvas.add<ts::ShowImage>();
    panel = &w.create("Panel", &canvas);
    // Starts the panel at its resting place, which later checks compare against to tell whether it
    // has moved.
    panel->set_local_position(ts::ShowImage::kRest);
    w.create("Picture", panel).add<eng::Image>();
    char_btn = &w.create("RosterBtn");
    back_btn = &w.create("BeachBtn");
    container = &w.create("UnderWaterController");
    // The links are set before end_build(), so the component has them all when the scene starts.
    show->imageToDisplay = panel->ref();
    show->CharBtn = char_btn->ref();
    show->BackBtn = back_btn->ref();
    show->UnderWaterController = container->ref();
    gate = &w.create("Gate").add<promo_test::TestGate>();
    w.end_build();
    // Requests go out in this step, so a test may check in_flight() as soon as build_panel()
    // returns.
    w.step(0);  // the loader starts
  }
  // True only with all three shown, so a false result says that at least one is hidden, not that
  // all are.
  bool area_shown() const { return char_btn->active_self() && back_btn->active_self() && container->active_self(); }
  // Freezing has three parts: the pause, the time scale and the sound. All must hold together, so
  // a false result means that at least one is off.
  bool frozen() { return world().pause().frozen() && world().clock().time_scale() == 0 && world().audio().paused(); }

  ts::ShowImage* show = nullptr;
  eng::Object* panel = nullptr;
  eng::Object *char_btn = nullptr, *back_btn = nullptr, *container = nullptr;
  promo_test::TestGate* gate = nullptr;
};

TEST_F(ImagePanel, BeforeTheAnswersTheAreaStaysAndTheGameRuns) {
  // Holds back the answers so that showimage() is called before any has come.
  server.set_fault("/pavo-ads", {.delay_seconds = 0.3});
  build_panel();
  show->showimage();
  run(1);
  EXPECT_TRUE(area_shown());
  EXPECT_FALSE(frozen());
  EXPECT_TRUE(panel->active_self());
  EXPECT_EQ(panel->local_position().x, ts::ShowImage::kRest.x);
  EXPECT_TRUE(world().log().contains("inside the function"));
}

TEST_F(ImagePanel, WithAllThreeAnswersItSlidesInAndFreezesThenTheCrossSlidesItOut) {
  build_panel();
  ASSERT_TRUE(settle());
  // The answers are kept in this game-wide object and not in the panel; fresh() resets it, so no
  // answers carry over between cases.
  ts::GameManager& gm = ts::GameManager::Instance();
  ASSERT_TRUE(gm.texture);
  EXPECT_EQ(gm.link, "https://example.org/sea-game");
  EXPECT_EQ(gm.boolyesno, "true");

  show->showimage();
  EXPECT_FALSE(char_btn->active_self());
  EXPECT_FALSE(back_btn->active_self());
  // The slide takes about half a second: at 0.45 s the game still runs, and at 0.55 s the panel is
  // in place and the game is frozen. Freezing waits for the slide to end.
  run(0.45f);
  EXPECT_FALSE(frozen());
  run(0.1f);
  EXPECT_NEAR(panel->local_position().x, 0, 1e-3);
  EXPECT_TRUE(frozen());
  EXPECT_FALSE(container->active_self());
  EXPECT_EQ(panel->children().front()->get<eng::Image>()->sprite->texture, gm.texture);

  show->crossbutton();
  // The freeze is lifted and the area comes back before the panel has left; it is still moving at
  // 0.5 s and at rest by 0.95 s.
  EXPECT_FALSE(frozen());  // at once
  EXPECT_TRUE(area_shown());
  run(0.5f);
  EXPECT_NE(panel->local_position().x, ts::ShowImage::kRest.x);  // still sliding
  run(0.45f);
  const eng::Vec3 rest = panel->local_position();
  EXPECT_NEAR(rest.x, ts::ShowImage::kRest.x, 1e-2);
  EXPECT_NEAR(rest.y, ts::ShowImage::kRest.y, 1e-3);
  // Closing with the cross must not open the promoted address.
  EXPECT_TRUE(gate->asks.empty());
}

TEST_F(ImagePanel, ItOpensOnlyWithEveryAnswerAndTheSwitchExactlyTrue) {
  struct Case {
    const char* name;
    std::string status;        // the switch file's text
    std::string failing_path;  // answered with 500
    bool opens;
  };
  const Case cases[] = {
      {"all three", "true", "", true},
      {"an empty link is still a link", "true", "", true},
      {"true with a line break", "true\n", "", false},
      {"another case", "True", "", false},
      {"no", "false", "", false},
      {"no picture", "true", "/pavo-ads/api/getAdImg", false},
      {"no link", "true", "/pavo-ads/api/getAdPs", false},
      {"no switch", "true", "/pavo-ads/api/getAdStatus", false},
  };
  // Each row changes one thing from the working set, so the outcome has one cause. The files and
  // faults stay on the server between rows and are therefore set anew each time.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    server.clear_faults();
    if (!c.failing_path.empty()) server.set_fault(c.failing_path, {.status = 500});
    put("image-ad/1-status.txt", c.status);
    // The row with the empty link is known by its name, so renaming it in the table also needs a
    // change here; otherwise it would be tested with an ordinary link.
    put("image-ad/1-link.txt", std::string(c.name) == "an empty link is still a link" ? "" : "https://example.org/x");
    build_panel();
    ASSERT_TRUE(settle());
    show->showimage();
    run(0.6f);
    EXPECT_EQ(frozen(), c.opens);
    EXPECT_EQ(area_shown(), !c.opens);
    if (c.failing_path == "/pavo-ads/api/getAdImg") {
      EXPECT_FALSE(ts::GameManager::Instance().texture);
    }
    if (!c.opens) {
      EXPECT_EQ(panel->local_position().x, ts::ShowImage::kRest.x);
    }
    // Also called in rows where the panel never opened, so closing has to cope with that.
    show->crossbutton();
  }
}

TEST_F(ImagePanel, ThePromotedAddressGoesThroughTheGateAndTheBackKeyCloses) {
  build_panel();
  ASSERT_TRUE(settle());
  show->showimage();
  run(0.6f);
  ASSERT_TRUE(show->open());
  // True means the key was used up by the open panel and should do nothing else.
  EXPECT_TRUE(ts::answer_back_key(world()));
  EXPECT_FALSE(show->open());
  EXPECT_FALSE(frozen());

  // Lets the slide out finish, which takes under a second, before the panel is opened again.
  run(1);
  show->showimage();
  run(0.6f);
  // Follows the link and closes the panel in one go: the area is back at once, and the address is
  // handed to the gate instead of being opened directly.
  show->addbutton();
  EXPECT_TRUE(area_shown());
  ASSERT_EQ(gate->asks.size(), 1u);
  EXPECT_EQ(gate->asks[0].url, "https://example.org/sea-game");
}

TEST_F(ImagePanel, NothingIsAskedOfflineOrWithoutAnAddressAndAnAddressThatIsNotWebIsNotKept) {
  // Set before the scene is built, because the loader asks in its first step.
  world().reachability().set_online(false);
  build_panel();
  EXPECT_EQ(world().http().in_flight(), 0u);
  fresh();
  build_panel(false);
  EXPECT_EQ(world().http().in_flight(), 0u);
  EXPECT_TRUE(world().log().contains("image ad: no server address"));

  fresh();
  put("image-ad/1-link.txt", "javascript:alert(1)");
  build_panel();
  ASSERT_TRUE(settle());
  // The picture and the switch are still good here, so the refused link alone keeps the panel shut
  // below.
  EXPECT_FALSE(ts::GameManager::Instance().link_answered);
  show->showimage();
  run(0.6f);
  EXPECT_FALSE(frozen());
}

}  // namespace
