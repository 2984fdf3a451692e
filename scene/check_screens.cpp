// The screens around the areas: the main menu, the loading screen, the six roots and their
// start state, the sorting layers, the music and the clips.
#include <string>

#include "ads/mob_ads_network.h"
#include "common/names.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/sorting.h"
#include "platform/render/ui.h"
#include "platform/time/clock.h"
#include "promo/server_icon_ad.h"
#include "scene/check_parts.h"
#include "scene/screens.h"
#include "shell/col_detect.h"
#include "shell/loading_script.h"
#include "shell/mainmenu.h"

namespace ts::scene::check {

namespace {

// `loading` may be null when that root is missing; the menu's link to it is then reported as well.
// The menu's own gaps are filed under its root's name, the ad objects' under "Scene".
void check_menu(std::vector<std::string>& out, eng::World& w, eng::Object& menu, eng::Object* loading) {
  const Report r{out, std::string(kMenuRoot)};
  Mainmenu* m = menu.get_in_children_first<Mainmenu>(true);
  if (!m) {
    r.miss("no Mainmenu component");
    // Leaves the whole function, so without the component the camera and the ad objects below are
    // not examined either.
    return;
  }
  if (!m->Cloud) r.miss("Mainmenu.Cloud is not set");
  if (!m->PlayBtn) r.miss("Mainmenu.PlayBtn is not set");
  if (!m->Logo) r.miss("Mainmenu.Logo is not set");
  // Compares identity, not just whether the link is set: a reference to some other object is a
  // miss too.
  if (m->MainmenuScene.get() != &menu) r.miss("Mainmenu.MainmenuScene is not the menu root");
  if (!loading || m->LoadingScene.get() != loading) r.miss("Mainmenu.LoadingScene is not the loading root");
  if (!m->Canvas_Privacy) r.miss("Mainmenu.Canvas_Privacy is not set");
  if (!m->Canvas_Btn) r.miss("Mainmenu.Canvas_Btn is not set");
  if (!m->privacyPolicyPanel) r.miss("Mainmenu.privacyPolicyPanel is not set");
  for (std::string_view op : menu_ops())
    if (!bound(menu, op, "Mainmenu")) r.miss("no button bound to Mainmenu." + std::string(op));
  // An unset PlayBtn was reported above, so only one that exists is tested for its button.
  if (eng::Object* play = m->PlayBtn.get(); play && !play->get<eng::Button>()) r.miss("PlayBtn is not a button");
  check_camera(r, menu);

  const Report single{out, "Scene"};
  // These are looked up in the whole world, not under the menu, and only the first one found is
  // tested for its canvas.
  const std::vector<ServerIconAD*> icons = w.find_components<ServerIconAD>(true);
  if (icons.empty()) {
    single.miss("no ServerIconAD");
  } else if (!icons.front()->object().get<eng::Canvas>()) {
    single.miss("ServerIconAD's object has no icon-ad canvas");
  }
  if (w.find_components<MobAdsNetwork>(true).empty()) single.miss("no MobAdsNetwork");
}

// Checks the links first, then simulates the throw. The simulation needs both colliders, so each
// missing piece on the way to it ends the function early.
void check_loading(std::vector<std::string>& out, eng::World& w, eng::Object& loading, eng::Object* entrance) {
  const Report r{out, std::string(kLoadingRoot)};
  check_camera(r, loading);
  LoadingScript* ls = loading.get_in_children_first<LoadingScript>(true);
  if (!ls) {
    r.miss("no LoadingScript component");
    return;
  }
  eng::Object* charac = ls->Charac.get();
  const eng::Animator* anim = charac ? charac->get<eng::Animator>() : nullptr;
  // The chain stops at the first gap, so a missing character, a missing animator and a missing
  // parameter all give this one message.
  if (!anim || !anim->has_parameter("Loadi")) r.miss("the loading character has no animator with \"Loadi\"");
  eng::Object* ball = ls->Ball.get();
  eng::Object* rest = ls->BallPre.get();
  if (!ball || ball->name() != "Ball") r.miss("no ball named Ball");
  // The resting parent must be the direct parent; a ball nested deeper fails. A missing ball is
  // reported both here and by the name test above.
  if (!ball || !rest || ball->parent() != rest) r.miss("the ball does not sit under its resting parent");
  std::vector<ColDetect*> catchers = loading.get_all_in_children<ColDetect>(true);
  if (catchers.empty()) {
    r.miss("no catch object with ColDetect");
    return;
  }
  // Only the first catcher found is checked and used as the throw's target.
  ColDetect& cd = *catchers.front();
  if (cd.LoadingScene.get() != &loading) r.miss("ColDetect.LoadingScene is not the loading root");
  if (!entrance || cd.EntranceScene.get() != entrance) r.miss("ColDetect.EntranceScene is not the entrance root");
  const eng::BoxCollider* box = cd.object().get<eng::BoxCollider>();
  // A trigger or a switched-off collider counts as none, since the ball has to meet something
  // solid.
  if (!box || box->is_trigger || !box->enabled()) {
    r.miss("the catch object has no solid collider");
    return;
  }
  const eng::BoxCollider* ball_box = ball ? ball->get<eng::BoxCollider>() : nullptr;
  if (!ball_box) {
    r.miss("the ball has no collider");
    return;
  }
  // Throw the ball as the loading screen does, for the lightest and the heaviest ball.
  const eng::Aabb catch_box = box->world_bounds();
  // The ball's box where it rests is the start of the throw; the loop moves a copy of it and
  // leaves the scene untouched.
  const eng::Aabb start = ball_box->world_bounds();
  // Each mass starts again from rest with its own shift and velocity, so the first throw has no
  // effect on the second.
  for (float mass : {LoadingScript::kMassMin, LoadingScript::kMassMax}) {
    eng::Vec3 shift, v;
    bool hit = false;
    for (int step = 0; step < 1000 && !hit; ++step) {
      // Velocity is updated before position, so the first step already moves the ball by that
      // step's gravity and throw.
      v += w.physics().gravity * eng::kFixedStep;
      // The throw is a force lasting one fixed step, which adds force times step over mass to the
      // velocity. Twice the mass gets half the push, whereas gravity acts alike on both, so the
      // two masses fly different arcs.
      if (step == 0) v += LoadingScript::kThrowForce * (eng::kFixedStep / mass);
      shift += v * eng::kFixedStep;
      hit = eng::Aabb{start.min + shift, start.max + shift}.overlaps(catch_box);
      // Once the ball's lower edge is below -20 the throw is given up as a miss. The step limit
      // ends the loop if the ball never falls that far.
      if (start.min.y + shift.y < -20) break;
    }
    // The mass is cut to three characters for the message: 1.5 becomes "1.500000" and is shown as
    // "1.5".
    if (!hit) r.miss("the thrown ball of mass " + std::to_string(mass).substr(0, 3) + " misses the catch object");
  }
}

}  // namespace

// Missing roots are reported first, and the later steps then skip whatever is null, so one absent
// screen does not stop the checks of the others or of the layers and sounds.
void check_screens(std::vector<std::string>& out, eng::World& w) {
  const Report scene{out, "Scene"};
  // The six roots: only the main menu is shown at start.
  for (std::string_view name : {kMenuRoot, kLoadingRoot, kEntranceRoot, kClothRoot, kBeachRoot, kUnderwaterRoot})
    if (!root_named(w, name)) scene.miss("no root " + std::string(name));
  eng::Object* menu = root_named(w, kMenuRoot);
  eng::Object* loading = root_named(w, kLoadingRoot);
  eng::Object* entrance = root_named(w, kEntranceRoot);
  if (menu && !menu->active_self()) scene.miss("the main menu is not shown at start");
  if (loading && loading->active_self()) scene.miss("the loading screen is shown at start");
  if (menu) check_menu(out, w, *menu, loading);
  if (loading) check_loading(out, w, *loading, entrance);

  // Sorting layers: the roster above the area's layers, a carried character above everything.
  const eng::SortingLayers& layers = w.sorting_layers();
  // A higher rank draws later, and so on top.
  const int roster = layers.rank(kLayerRoster), carried = layers.rank(kLayerCarried);
  // "Background" is wrapped in a string_view because a braced list in a loop needs a single
  // element type.
  for (std::string_view area_layer : {kLayerDefault, kLayerD, std::string_view("Background")}) {
    // Equal ranks fail too: with both at 3, neither layer is sure to cover the other.
    if (roster <= layers.rank(area_layer)) scene.miss("UWchrctrPop does not draw above " + std::string(area_layer));
    if (carried <= layers.rank(area_layer)) scene.miss("UWchrctrClick does not draw above " + std::string(area_layer));
  }
  // Together with the loop above this demands a strict order: area layers, then roster, then
  // carried.
  if (carried <= roster) scene.miss("UWchrctrClick does not draw above UWchrctrPop");

  // The beach's background sound is the music object, which lives outside the screens.
  eng::Object* bg = root_named(w, kMusicObject);
  // A missing object and one without an audio source share this message.
  if (!bg || !bg->get<eng::AudioSource>()) scene.miss("no BGSound object with an audio source");
  // Every sound object plays a clip the game has.
  for (const auto& root : w.roots())
    for (eng::AudioSource* s : root->get_all_in_children<eng::AudioSource>(true))
      if (!s->clip.empty() && !w.audio().has_clip(s->clip))
        scene.miss(s->object().path() + " plays an unknown clip \"" + s->clip + "\"");
}

}  // namespace ts::scene::check
