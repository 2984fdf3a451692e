// The loading screen: a kid on the beach winds up and throws a ball into a bucket; the bucket
// catching it opens the entrance.
#include "platform/anim/animator.h"
#include "platform/render/ui.h"
#include "scene/rig.h"
#include "scene/layout.h"
#include "scene/screens.h"
#include "scene/screens_art.h"
#include "scene/scenery.h"
#include "shell/col_detect.h"
#include "shell/loading_script.h"

namespace ts::scene {

// Where the ball rests before the throw and where the bucket catches it. The throw gives the
// ball (2, 6) / mass units per second under gravity 9.81, so with the mass between 0.9 and 1.2
// it comes down 2.0 to 3.3 units to the right, which the bucket's opening spans.
inline constexpr eng::Vec3 kBallRest{-2.95f, -0.45f, 0};
inline constexpr float kCatchX0 = -1.35f, kCatchX1 = 0.75f, kCatchTop = -1.3f, kCatchBottom = -2.3f;

namespace {

namespace pic = screens_art;

constexpr SceneryRow kWorld[] = {
    {.name = "Sky", .art = pic::loading_sky, .rect = {-5, -3.3f, 5, 3.3f}, .order = 0},
    {.name = "Sun", .art = pic::loading_sun, .x = -3.6f, .y = 2.2f, .order = 2},
    {.name = "Cloud", .art = pic::loading_cloud, .x = 1.5f, .y = 2.3f, .order = 3},
    {.name = "Cloud2", .art = pic::loading_cloud2, .x = 3.9f, .y = 1.4f, .order = 3},
    {.name = "Sea", .art = pic::loading_sea, .rect = {-5, -1.6f, 5, 0.5f}, .order = 4},
    {.name = "Sand", .art = pic::loading_sand, .rect = {-5, -3.3f, 5, -1.45f}, .order = 6},
    {.glyph = "🏰", .x = 3.3f, .y = -2.05f, .size = 1.5f, .order = 8},
    {.glyph = "🐚", .x = -1.9f, .y = -2.85f, .size = 0.4f, .order = 8},
    {.glyph = "🦀", .x = 2.2f, .y = -2.9f, .size = 0.5f, .order = 8},
    {.glyph = "⛵", .x = 2.6f, .y = 0.2f, .size = 0.9f, .order = 5},
};

}  // namespace

LoadingScreen build_loading(Builder& b) {
  LoadingScreen l;
  Node root = b.obj(std::string(kLoadingRoot));
  l.root = &root.get();
  b.camera("LoadingCamera", root);

  Node world = b.obj("Scenery", root);
  lay_scenery(b, world, kWorld);

  // The thrower: a rigged kid whose animator winds up while "Loadi" is true.
  CharacterDef kid{.name = "LoadingKid",
                   .look = {.skin = art::rgb(240, 190, 150),
                            .hair = art::rgb(110, 60, 30),
                            .hair_style = Hair::Spiky,
                            .eyes = art::rgb(60, 130, 70),
                            .mouth = Mouth::Grin,
                            .freckles = true,
                            .shirt_name = "LoaderTee",
                            .shirt = art::rgb(255, 120, 60),
                            .shirt_trim = art::rgb(255, 230, 90),
                            .pattern = Pattern::Star,
                            .pants_name = "LoaderShorts",
                            .pants = art::rgb(60, 130, 230),
                            .bottom = Bottom::Shorts,
                            .shoes = art::rgb(255, 255, 255)},
                   .params = {std::string(kWindUpPose)}};
  Node stand = b.obj("Thrower", world).at(-3.4f, -2.55f);
  Rig rig = build_character(b, stand, kid);
  rig.root->get<eng::Animator>()->set_enabled(true);

  Node ball_pre = b.obj("BallPre", root).at(kBallRest);
  Node ball = b.obj("Ball", ball_pre)
                  .sprite({.picture = art::emoji("Ball", "🏐", 0.48f), .order = 30, .layer = "Default"})
                  .box({.size = {0.44f, 0.44f, 0.44f}});

  Node bucket = b.obj("BallCatcher", root)
                    .at((kCatchX0 + kCatchX1) / 2, (kCatchTop + kCatchBottom) / 2)
                    .box({.size = {kCatchX1 - kCatchX0, kCatchTop - kCatchBottom, 1}});
  b.obj("Bucket", bucket).at(0, -0.15f).sprite({.picture = art::emoji("Bucket", "🪣", 2.1f), .order = 40, .layer = "Default"});

  Node ui = b.canvas("LoadingUI", root, 5);
  Node pill = b.image("Banner", ui, {.y = 320, .w = 440, .h = 90, .picture = panel_picture("LoadingPill", 4.4f, 0.9f, art::rgb(255, 255, 255), art::rgb(255, 160, 80))});
  b.text("Label", pill, {.y = 2, .w = 420, .h = 80, .text = "Loading...", .font_size = 44, .color = art::rgb(230, 110, 40), .bold = true});

  auto& script = root.add<LoadingScript>();
  script.Charac = rig.root->ref();
  script.Ball = ball->ref();
  script.BallPre = ball_pre->ref();
  l.script = &script;
  auto& catcher = bucket.add<ColDetect>();
  catcher.LoadingScene = l.root->ref();
  l.catcher = &catcher;
  root.active(false);
  return l;
}

}  // namespace ts::scene
