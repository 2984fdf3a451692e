// Main menu, loading screen and the hand-over to the entrance.
#include <gtest/gtest.h>

#include <optional>

#include "ads/mob_ads_network.h"
#include "platform/render/ui.h"
#include "platform/store/store.h"
#include "promo/server_icon_ad.h"
#include "shell/col_detect.h"
#include "shell/loading_script.h"
#include "shell/game_manager.h"
#include "shell/mainmenu.h"
#include "spine_fixture.h"

namespace ts::test {
namespace {

// The front end: ad and icon-ad managers, the main menu, the loading screen with its ball and
// catch object, and an entrance with its controller.
struct FrontEnd {
  // The world owns every object; the pointers below only borrow them. After a test destroys an
  // object, such as the ball, its pointer here must not be used again.
  eng::World w;
  MobAdsNetwork* ads = nullptr;
  eng::Canvas* icon_canvas = nullptr;
  eng::Object* menu = nullptr;
  eng::Object* loading = nullptr;
  eng::Object* entrance = nullptr;
  eng::Object* privacy_panel = nullptr;
  eng::Object* ball = nullptr;
  eng::Object* ball_pre = nullptr;
  eng::Object* catcher = nullptr;
  eng::Animator* charac = nullptr;
  Mainmenu* mm = nullptr;
  EntranceObj* ent = nullptr;

  // An empty privacy_key leaves the stored key absent, which is a different case from storing 0.
  // With ads_ready the ad manager counts as initialised before anything starts.
  explicit FrontEnd(std::optional<int> privacy_key = std::nullopt, bool ads_ready = false) {
    // Statics outlive a world, and some tests build several front ends in a loop, so each one
    // starts by clearing what the last left behind.
    reset_statics();
    // Stored before the build because the main menu reads it when it starts.
    if (privacy_key) w.store().set_int("PrivacyPolicyShownOnce", *privacy_key);
    // The scene is wired completely between begin_build and end_build, and only then does the
    // first frame run, so components start with their references in place.
    w.begin_build();
    ads = &w.create("Ads").add<MobAdsNetwork>();
    ads->initialized = ads_ready;
    eng::Object& icons = w.create("IconAds");
    icons.add<ServerIconAD>();
    icon_canvas = &icons.add<eng::Canvas>();

    menu = &w.create("MainmenuScene");
    make_camera(w, menu);
    mm = &w.create("Menu", menu).add<Mainmenu>();
    mm->MainmenuScene = menu->ref();
    mm->Cloud = w.create("Cloud", menu).ref();
    mm->PlayBtn = w.create("PlayBtn", menu).ref();
    mm->Logo = w.create("Logo", menu).ref();
    eng::Object& privacy = w.create("Canvas_Privacy", menu);
    privacy.set_active(false);
    mm->Canvas_Privacy = privacy.ref();
    mm->Canvas_Btn = w.create("Canvas_Btn", menu).ref();
    privacy_panel = &w.create("privacyPolicyPanel", menu);
    mm->privacyPolicyPanel = privacy_panel->ref();

    loading = &w.create("LoadingScene");
    make_camera(w, loading);
    auto& ls = w.create("Loader", loading).add<LoadingScript>();
    eng::Object& ch = w.create("Charac", loading);
    charac = &ch.add<eng::Animator>();
    charac->add_parameter("Loadi");
    ball_pre = &w.create("BallPre", loading);
    ball_pre->set_local_position({-3, -1, 0});
    ball = &w.create("Ball", ball_pre);
    ball->set_local_position({0.5f, 0.5f, 0});  // moved off its spot; the showing puts it back
    ball->add<eng::BoxCollider>().size = {0.4f, 0.4f, 1};
    ls.Charac = ch.ref();
    ls.Ball = ball->ref();
    ls.BallPre = ball_pre->ref();
    catcher = &w.create("Catch", loading);
    catcher->set_local_position({0, -3, 0});
    // The top face lies at y -2.5, below the ball's resting place at (-3, -1). The width of 30
    // leaves room for the sideways push, so the ball cannot miss it.
    catcher->add<eng::BoxCollider>().size = {30, 1, 2};
    auto& cd = catcher->add<ColDetect>();
    cd.LoadingScene = loading->ref();
    // Hidden during the build so that its first showing is the one caused by Play; both the throw
    // and the interstitial depend on that showing.
    loading->set_active(false);
    mm->LoadingScene = loading->ref();

    entrance = &w.create("EntranceScene");
    make_camera(w, entrance);
    ent = &w.create("Ctl", entrance).add<EntranceObj>();
    ent->EntranceScene = entrance->ref();
    ent->MainmenuScene = menu->ref();
    cd.EntranceScene = entrance->ref();
    entrance->set_active(false);
    w.end_build();
    // This start-up frame already advances the menu's animations. Tests that count frames must
    // include it.
    w.step(kFrame);
    // The entrance's controller would find the icon canvas through the scene; set it here.
    ent->IconCanvas = icons.ref();
  }

  // Looked up on each call because the body comes and goes: there is none at rest, one is added by
  // the throw and it is removed again when the ball is back.
  eng::Body* ball_body() { return ball->get<eng::Body>(); }
};

TEST(MainMenu, StartUp) {
  FrontEnd f;
  EXPECT_EQ(f.w.store().get_int("ConsentSet"), 1);
  EXPECT_EQ(f.w.app().orientation, eng::AppState::Orientation::LandscapeLeft);
  EXPECT_FLOAT_EQ(f.w.main_camera()->aspect, 1.5f);
  ASSERT_TRUE(f.mm->IconCanvas);
  EXPECT_EQ(f.mm->IconCanvas.get(), &f.icon_canvas->object());
  EXPECT_EQ(f.icon_canvas->render_camera.get(), f.w.main_camera());
  EXPECT_EQ(f.ads->initialize_calls, 2) << "the ad manager's own start, then the main menu's";
  EXPECT_TRUE(f.w.tweens().is_tweening(*f.mm->Cloud));
  EXPECT_TRUE(f.w.tweens().is_tweening(*f.mm->PlayBtn));
  EXPECT_TRUE(f.w.tweens().is_tweening(*f.mm->Logo));
  run(f.w, 1.0f);
  // One second is the turning point of the swing, where out-quad is almost still, so the extra
  // start-up frame hardly shows and a tight tolerance holds.
  EXPECT_NEAR(f.mm->Logo->local_scale().x, 0.9f, 1e-3f);
  EXPECT_NEAR(f.mm->Logo->local_euler().z, 4.0f, 1e-2f);
  EXPECT_NEAR(f.mm->PlayBtn->local_scale().x, 0.88f, 1e-3f);
  EXPECT_NEAR(f.mm->PlayBtn->local_scale().y, 0.94f, 1e-3f);
  run(f.w, 1.0f);
  // Back at the start the curve is at its steepest. The extra frame moves it by about 0.033 * 0.1
  // = 0.0033, hence the wider tolerance.
  EXPECT_NEAR(f.mm->Logo->local_scale().x, 1.0f, 5e-3f) << "yoyo: back again";
}

// The idle animations' curves: values part-way through pin the easing, and values after the
// first loop tell a restart from a yoyo. The start-up frame has already advanced them one frame.
TEST(MainMenu, IdleAnimationCurvesAndLoops) {
  FrontEnd f;
  struct Sample {
    int frame;  // 60 per second, counted from the start-up frame
    float cloud_x, btn_x, btn_y, logo_scale, logo_z;
  };
  // Out-quad at half time is 3/4 of the way, in-bounce 0.234375 of it. The cloud starts at 0
  // and restarts every 20 s; the button and the logo swing back every second.
  const Sample samples[] = {
      {30, 0.8572f, 0.97188f, 0.98594f, 0.925f, 3.0f},
      {90, 2.5063f, 0.97188f, 0.98594f, 0.925f, 3.0f},
      {600, 13.0200f, 1.00000f, 1.00000f, 1.0f, 0.0f},
      {1530, 8.2351f, 0.97188f, 0.98594f, 0.925f, 3.0f},
  };
  // Starts at 1, not 0, because the constructor has already run the first frame.
  int at = 1;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.frame);
    frames(f.w, s.frame - at);
    at = s.frame;
    EXPECT_NEAR(f.mm->Cloud->local_position().x, s.cloud_x, 2e-3f);
    EXPECT_NEAR(f.mm->PlayBtn->local_scale().x, s.btn_x, 1e-3f);
    EXPECT_NEAR(f.mm->PlayBtn->local_scale().y, s.btn_y, 1e-3f);
    EXPECT_NEAR(f.mm->Logo->local_scale().x, s.logo_scale, 1e-3f);
    EXPECT_NEAR(f.mm->Logo->local_scale().z, s.logo_scale, 1e-3f);
    EXPECT_NEAR(f.mm->Logo->local_euler().z, s.logo_z, 1e-2f);
  }
}

TEST(MainMenu, AdsAlreadyInitialisedAreLeftAlone) {
  FrontEnd f(std::nullopt, true);
  // Zero calls means that both callers, the ad manager's own start and the main menu, check the
  // flag first.
  EXPECT_EQ(f.ads->initialize_calls, 0);
}

TEST(MainMenu, PrivacyKeyCases) {
  struct Case {
    std::optional<int> key;
    bool icons_shown;
  };
  // The value 2 is there to show that the key must equal 1; being merely set or non-zero does not
  // bring the icons up.
  for (const Case& c : {Case{std::nullopt, false}, Case{0, false}, Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.key ? *c.key : -1);
    FrontEnd f(c.key);
    EXPECT_EQ(f.icon_canvas->enabled(), c.icons_shown);
    EXPECT_EQ(f.privacy_panel->active_self(), !c.icons_shown);
    EXPECT_TRUE(f.icon_canvas->object().active_self()) << "hidden by the canvas only";
    // Play always hides the icons, the way back to the menu always shows them.
    f.mm->Play();
    EXPECT_FALSE(f.icon_canvas->enabled());
    f.ent->MainClick();
    EXPECT_TRUE(f.icon_canvas->enabled());
  }
}

// The handlers are called by name, as a button does it, so renaming one of them breaks this test
// although the code still compiles.
TEST(MainMenu, PrivacyPageButtons) {
  FrontEnd f;
  EXPECT_TRUE(f.mm->object().send_message("PrivacyBtnClick"));
  EXPECT_TRUE(f.mm->Canvas_Privacy->active_self());
  EXPECT_FALSE(f.mm->Canvas_Btn->active_self());
  EXPECT_TRUE(f.mm->object().send_message("OKBtnClick"));
  EXPECT_FALSE(f.mm->Canvas_Privacy->active_self());
  EXPECT_TRUE(f.mm->Canvas_Btn->active_self());
  EXPECT_TRUE(f.mm->object().send_message("RateUs"));
  EXPECT_EQ(f.ads->rate_us_calls, 1);
}

TEST(ScreenFlow, PlayThrowsTheBallWhichOpensTheEntranceAndASecondPlayAsksForNoAd) {
  FrontEnd f;
  ASSERT_TRUE(f.mm->object().send_message("Play"));
  EXPECT_TRUE(f.loading->active_self());
  EXPECT_FALSE(f.menu->active_self());
  EXPECT_FALSE(f.icon_canvas->enabled());
  EXPECT_EQ(f.ball->local_position(), eng::Vec3{}) << "back at its resting spot";
  // The animator flag is set by the loading screen's first frame and not by Play itself.
  f.w.step(kFrame);
  EXPECT_TRUE(f.charac->get_bool("Loadi"));

  // With the frame before it this makes about 0.67 s, just short of the throw at 0.7 s; the next
  // 0.1 s passes it.
  run(f.w, 0.65f);
  EXPECT_EQ(f.ball->parent(), f.ball_pre) << "thrown after 0.7 s";
  run(f.w, 0.1f);
  // The thrown ball has no parent, so hiding the loading screen does not hide it. It has to be put
  // back under BallPre explicitly, which is checked after the landing.
  EXPECT_EQ(f.ball->parent(), nullptr);
  ASSERT_NE(f.ball_body(), nullptr);
  EXPECT_FALSE(f.charac->get_bool("Loadi"));
  EXPECT_EQ(f.ads->interstitial_calls, 0);

  // The limit of 300 frames, 5 s, turns a ball that misses the catch object into a failed
  // assertion instead of an endless loop.
  for (int i = 0; i < 300 && !f.entrance->active_self(); ++i) f.w.step(kFrame);
  ASSERT_TRUE(f.entrance->active_self()) << "the ball never reached the catch object";
  EXPECT_FALSE(f.loading->active_self());
  EXPECT_EQ(f.ball->parent(), f.ball_pre) << "back under its resting parent";
  EXPECT_EQ(f.ball_body(), nullptr);
  EXPECT_EQ(f.ads->interstitial_calls, 1);
  EXPECT_EQ(EntranceObj::instance.get(), f.ent);

  f.ent->MainClick();
  f.w.step(kFrame);
  EXPECT_TRUE(f.menu->active_self());
  EXPECT_FALSE(f.entrance->active_self());
  // The second round shows that landing left everything ready for another throw: ball in place,
  // body removed and timer started afresh.
  f.mm->Play();
  EXPECT_EQ(f.ball->local_position(), eng::Vec3{});
  run(f.w, 0.8f);
  EXPECT_EQ(f.ball->parent(), nullptr) << "thrown again";
  for (int i = 0; i < 300 && !f.entrance->active_self(); ++i) f.w.step(kFrame);
  EXPECT_TRUE(f.entrance->active_self());
  // Waits well past the landing so that a late second request would still be counted.
  run(f.w, 2.0f);
  EXPECT_EQ(f.ads->interstitial_calls, 1) << "only the first showing asks for an interstitial";
}

TEST(ScreenFlow, RootsSwitchInOrder) {
  FrontEnd f(1);  // the icons start shown
  std::vector<std::string> log;
  for (eng::Object* r : {f.menu, f.loading, f.entrance}) r->add<RootRecorder>().log = &log;
  // The recorder adds this note to its entries. A plain "+LoadingScene" therefore proves that the
  // icons were already off when the loading screen appeared; had they still been on, the entry
  // would end in " icons".
  f.loading->get<RootRecorder>()->note = [&] { return f.icon_canvas->enabled() ? " icons" : ""; };
  // Drops whatever the recorders wrote while they were being added.
  log.clear();
  f.mm->Play();  // icons hidden first, then the loading screen shown, then the menu hidden
  EXPECT_EQ(log, (std::vector<std::string>{"+LoadingScene", "-MainmenuScene"}));
  log.clear();
  for (int i = 0; i < 300 && !f.entrance->active_self(); ++i) f.w.step(kFrame);
  EXPECT_EQ(log, (std::vector<std::string>{"+EntranceScene", "-LoadingScene"}));
}

TEST(ScreenFlow, LoadingHiddenBeforeTheAdWaitAsksForNone) {
  FrontEnd f;
  f.mm->Play();
  // Past the throw at 0.7 s, so hiding the screen here also has to bring back a ball that is
  // already loose.
  run(f.w, 1.0f);
  f.loading->set_active(false);
  run(f.w, 1.0f);
  EXPECT_EQ(f.ball->parent(), f.ball_pre);
  // The first showing was cut short before it asked, and the second one does not make up for it.
  f.loading->set_active(true);
  run(f.w, 2.0f);
  EXPECT_EQ(f.ads->interstitial_calls, 0);
}

TEST(ScreenFlow, BallMassAndLaunchSpeed) {
  // Both start outside the allowed range of 0.9 to 1.2 on the far side, so the first mass replaces
  // both of them.
  float lightest = 2, heaviest = 0;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    FrontEnd f;
    // Seeded after the build and before Play, because the mass is drawn when the ball is thrown.
    f.w.seed(seed);
    f.mm->Play();
    // Stops just after the throw at 0.7 s, before the push has had any effect on the speed.
    run(f.w, 0.72f);
    eng::Body* body = f.ball_body();
    ASSERT_NE(body, nullptr);
    EXPECT_GE(body->mass, 0.9f);
    EXPECT_LE(body->mass, 1.2f);
    EXPECT_TRUE(body->use_gravity);
    f.w.step(0.02f);
    // An ordinary force over one 0.02 s step: 2 / mass units per second sideways.
    EXPECT_NEAR(body->velocity.x, 2.0f / body->mass, 1e-3f);
    lightest = std::min(lightest, body->mass);
    heaviest = std::max(heaviest, body->mass);
  }
  // A constant mass would pass the range checks above, but then both extremes would be equal.
  EXPECT_LT(lightest, heaviest) << "the mass is random";
}

TEST(ScreenFlow, CollisionWithSomethingElseChangesNothing) {
  FrontEnd f;
  f.mm->Play();
  f.w.step(kFrame);
  eng::Object& rock = f.w.create("Rock", f.loading);
  // Its lower side is at -2.6 and the catch object's top at -2.5, so the two touch from the start.
  rock.set_local_position({5, -2.4f, 0});
  rock.add<eng::BoxCollider>().size = {0.4f, 0.4f, 1};
  rock.add<eng::Body>();
  // Kept shorter than the 0.7 s wait, so the ball is not yet thrown and cannot be what opens the
  // entrance.
  run(f.w, 0.5f);
  EXPECT_LT(rock.position().y, -2.6f) << "it fell into the catch object";
  EXPECT_TRUE(f.loading->active_self());
  EXPECT_FALSE(f.entrance->active_self());
}

TEST(ScreenFlow, MissingBallIsSkipped) {
  FrontEnd f;
  f.w.destroy(*f.ball);
  // A frame for the removal to take effect before Play uses the reference to the ball.
  f.w.step(kFrame);
  f.mm->Play();
  run(f.w, 1.0f);
  // Hiding the screen also runs the code that puts the ball back, which has to cope with its
  // absence just as the throw does.
  f.loading->set_active(false);
  f.w.step(kFrame);
  EXPECT_FALSE(f.charac->get_bool("Loadi"));
}

// A front end whose references were never filled in, with no ad manager, no icon-ad manager
// and no camera: every step is skipped, nothing crashes.
TEST(ScreenFlow, NothingWiredDoesNotCrash) {
  reset_statics();
  eng::World w;
  w.begin_build();
  eng::Object& o = w.create("Front");
  auto& mm = o.add<Mainmenu>();
  auto& ls = o.add<LoadingScript>();
  o.add<ColDetect>();
  w.end_build();
  w.step(kFrame);
  EXPECT_EQ(w.store().get_int("ConsentSet"), 1);
  // A true result means that a handler of that name was found and run, so each of these really
  // goes through its empty references.
  for (const char* op : {"Play", "RateUs", "PrivacyBtnClick", "OKBtnClick", "BallWork"}) EXPECT_TRUE(o.send_message(op));
  run(w, 2.0f);
  // Switching the object off and on repeats the hide and show steps of the components, again with
  // nothing to act on.
  o.set_active(false);
  o.set_active(true);
  ls.BallWork();
  mm.Play();
  run(w, 1.0f);
}

TEST(GameManagerState, MadeOnFirstUseAndKept) {
  GameManager& gm = GameManager::Instance();
  gm.link = "x";
  // Compares addresses, not contents: a second call must return the same object and not an equal
  // copy.
  EXPECT_EQ(&GameManager::Instance(), &gm);
  EXPECT_EQ(GameManager::instance.get(), &gm);
  EXPECT_EQ(GameManager::Instance().link, "x");
  // The manager stays alive after this test, so the text is removed to keep it from reaching later
  // ones.
  gm.link.clear();
}

}  // namespace
}  // namespace ts::test
