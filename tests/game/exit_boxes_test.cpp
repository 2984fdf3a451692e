// The progress overlays: a run shows the overlay, fills the bar at 0.3 a second, asks for one
// interstitial at 0.4 and hides the overlay in the frame after the bar is full.
#include "shell/exit_boxes.h"

#include <gtest/gtest.h>
#include <type_traits>
#include <vector>

#include "ads/mob_ads_network.h"
#include "platform/render/ui.h"
#include "spine_fixture.h"

namespace ts::test {
namespace {

// An overlay canvas with its component, the panel it shows and the bar; and the ad manager.
template <class Box>
struct OverlayScene {
  eng::World w;
  MobAdsNetwork* ads = nullptr;
  eng::Object* canvas = nullptr;
  eng::Object* panel = nullptr;
  eng::Image* bar = nullptr;
  Box* box = nullptr;

  OverlayScene() {
    reset_statics();
    ads = &w.create("Ads").add<MobAdsNetwork>();
    canvas = &w.create("canvas");
    canvas->set_active(false);
    box = &canvas->add<Box>();
    panel = &w.create("loadingScene", canvas);
    panel->set_active(false);
    bar = &w.create("Bar", panel).add<eng::Image>();
    bar->fill_amount = 0.7f;  // left over by the scene: a run starts from an empty bar
    box->loadingScene = panel->ref();
    box->bar = bar->ref<eng::Image>();
  }
  ~OverlayScene() { reset_statics(); }

  // What the navigation does: show the canvas and raise the run flag.
  void navigate() {
    canvas->set_active(true);
    if constexpr (!std::is_same_v<Box, ExitBox1>) Box::ok = true;
  }
  // Frames of `dt` seconds until the overlay hides (at most `limit` frames); returns the
  // frame count and records the fill after each frame and the interstitial requests.
  struct Run {
    int frames = 0;
    int ad_frame = -1;  // the frame that asked for the interstitial
    int ads = 0;
  };
  Run run(float dt, int limit = 1000) {
    Run r;
    const int before = ads->interstitial_calls;
    while (r.frames < limit) {
      w.step(dt);
      ++r.frames;
      if (ads->interstitial_calls > before && r.ad_frame < 0) r.ad_frame = r.frames;
      if (!panel->active_self()) break;
    }
    r.ads = ads->interstitial_calls - before;
    return r;
  }
};

template <class Box>
class ProgressOverlayRuns : public ::testing::Test {};
using Boxes = ::testing::Types<ExitBox2, ExitBox3>;
TYPED_TEST_SUITE(ProgressOverlayRuns, Boxes);

TYPED_TEST(ProgressOverlayRuns, FirstRunSecondRunAndALongFrame) {
  OverlayScene<TypeParam> s;
  s.navigate();
  s.w.step(1.0f / 60);
  EXPECT_TRUE(s.panel->active_self());
  EXPECT_NEAR(s.bar->fill_amount, 0.3f / 60, 1e-6f);
  EXPECT_FALSE(TypeParam::touchCheck);

  struct Case {
    const char* name;
    float dt;
    int ad_frame;  // counted from the run's first frame
    int frames;    // until the overlay hides
  };
  // At 1/60 s the bar reaches 0.4 in frame 80 (1.33 s) and 1 in frame 200; it hides in the next.
  // One frame of 4 s carries it past 0.4 and 1 at once: the ad is asked for in that frame and
  // the run ends in the next.
  const Case cases[] = {{"first run", 1.0f / 60, 79, 200}, {"second run", 1.0f / 60, 80, 201}, {"long frame", 4, 1, 2}};
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!first) s.navigate();
    first = false;
    const auto r = s.run(c.dt);
    EXPECT_EQ(r.ads, 1);
    EXPECT_NEAR(r.ad_frame, c.ad_frame, 1);  // sums of frame times round either way
    EXPECT_NEAR(r.frames, c.frames, 1);
    EXPECT_FALSE(s.panel->active_self());
    EXPECT_FALSE(TypeParam::ok);
    EXPECT_TRUE(TypeParam::touchCheck);
    EXPECT_TRUE(s.box->showAd);
    EXPECT_EQ(s.bar->fill_amount, 0);        // emptied, ready for the next run
    EXPECT_EQ(s.run(1.0f / 60, 30).ads, 0);  // idle: nothing more until the navigation again
  }
}

TEST(ProgressOverlay, ExitBox1RunsOnceWhenItsObjectFirstShows) {
  OverlayScene<ExitBox1> s;
  s.navigate();
  const auto r = s.run(1.0f / 60);
  EXPECT_EQ(r.ads, 1);
  EXPECT_NEAR(r.ad_frame, 80, 1);
  EXPECT_NEAR(r.frames, 201, 1);
  EXPECT_FALSE(s.box->ok);
  EXPECT_GE(s.bar->fill_amount, 1);  // stays full: there is no next run
  s.canvas->set_active(false);
  s.canvas->set_active(true);
  EXPECT_EQ(s.run(1.0f / 60, 300).ads, 0);
  EXPECT_FALSE(s.panel->active_self());
}

TEST(ProgressOverlay, NoBarStillRunsAndNoAdManagerIsSkipped) {
  OverlayScene<ExitBox3> s;
  s.box->bar = {};
  s.w.destroy(s.ads->object());
  s.w.step(1.0f / 60);
  s.navigate();
  int frames = 0;
  for (; frames < 400 && (frames == 0 || s.panel->active_self()); ++frames) s.w.step(1.0f / 60);
  EXPECT_NEAR(frames, 201, 1);
}

}  // namespace
}  // namespace ts::test
