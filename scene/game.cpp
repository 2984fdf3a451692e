// The one scene: single-instance objects first, then the screens (the main menu active, every
// other root inactive), then the overlays; finally the roots each screen switches are wired.
#include "scene/game.h"

#include <map>
#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "areas/area_controllers.h"
#include "areas/game_statics.h"
#include "common/names.h"
#include "effects/collectable.h"
#include "objects/obj_drag.h"
#include "platform/audio/audio.h"
#include "platform/render/ui.h"
#include "platform/scene/screens.h"
#include "platform/scene/world.h"
#include "promo/server_icon_ad.h"
#include "scene/ads_panels.h"
#include "scene/art.h"
#include "scene/builder.h"
#include "scene/garments.h"
#include "scene/promo_panels.h"
#include "scene/living.h"
#include "scene/reactions.h"
#include "scene/scenery_reactions.h"
#include "scene/screens.h"
#include "scene/shell_panels.h"
#include "scene/sounds.h"
#include "shell/bg_sound_controller.h"
#include "shell/col_detect.h"
#include "shell/game_manager.h"
#include "shell/loading_script.h"
#include "shell/mainmenu.h"

namespace ts {

namespace {

constexpr std::string_view kPackageName = "com.tinyshores.game";  // the game's page in the store

using scene::Builder;
using scene::Node;

std::vector<std::string> names_of(const std::vector<eng::Ref<eng::Object>>& list) {
  std::vector<std::string> v;
  for (const auto& r : list) v.push_back(r ? r->name() : std::string("(gone)"));
  return v;
}

// The game's statics as the dump shows them: each flag by name; an area controller by its
// lists, the shared game state by its fields.
struct DumpStatics {
  eng::StateMap& out;

  template <class T>
  void value(std::string_view name, T& field, T /*start*/) {
    out.emplace_back(std::string(name), field);
  }
  template <class Ctl>
  void handle(std::string_view name, eng::Ref<Ctl>& controller) {
    if constexpr (requires { controller->Chracters_on_ground; }) {
      const std::string n(name.substr(0, name.find('.')));
      Ctl* c = controller.get();
      out.emplace_back(n + ".Chracters_on_ground", c ? names_of(c->Chracters_on_ground) : std::vector<std::string>{});
      out.emplace_back(n + ".Picked_Items", c ? names_of(c->Picked_Items) : std::vector<std::string>{});
    }
  }
  template <class T>
  void internal(T& /*field*/, T /*start*/) {}
  template <class T>
  void handle(std::string_view /*name*/, std::unique_ptr<T>& /*instance*/) {}
  void handle(std::string_view /*name*/, std::unique_ptr<GameManager>& /*instance*/) {
    GameManager& gm = GameManager::Instance();
    out.emplace_back("GameManager.b_ExitDialogEnable", gm.b_ExitDialogEnable);
    out.emplace_back("GameManager.boolyesno", gm.boolyesno);
    out.emplace_back("GameManager.link", gm.link);
    out.emplace_back("GameManager.link_answered", gm.link_answered);
    out.emplace_back("GameManager.texture", gm.texture != nullptr);
  }
};

// Per prop: its drag's flags and its collectable's. Props are named by kind ("Hat"), so a name
// that more than one prop bears is qualified by the prop's path.
void prop_state(eng::StateMap& out, eng::World& world) {
  const std::vector<ObjDragCore*> drags = world.find_components<ObjDragCore>(true);
  std::map<std::string, int> names;
  for (const ObjDragCore* d : drags) ++names[d->object().name()];
  for (const ObjDragCore* d : drags) {
    const eng::Object& o = d->object();
    const std::string key = names[o.name()] > 1 ? o.path() : o.name();
    out.emplace_back(key + ".Dragging_Bool", d->Dragging_Bool);
    out.emplace_back(key + ".Sort", static_cast<int>(d->Sort));
    if (const CollectableCore* c = o.get<CollectableCore>()) {
      out.emplace_back(key + ".onetime", c->onetime);
      out.emplace_back(key + ".collectable", c->enabled());
    }
  }
}

}  // namespace

void build_game(eng::World& world) {
  world.sorting_layers().set({std::begin(kSortingLayers), std::end(kSortingLayers)});
  scene::add_sounds(world.audio());
  world.begin_build();
  Builder b(world);

  // Single instances: the ad manager, the icon-ad manager with its canvas, the music.
  b.obj("MobAdsNetwork").add<MobAdsNetwork>().PackageName = std::string(kPackageName);
  Node icons = b.canvas("ServerIconAD", 40);
  icons.add<ServerIconAD>();
  // The controller first: a later copy silences its source before that source would start.
  Node music = b.obj(std::string(scene::kMusicObject));
  music.add<BgSoundController>();
  music.sound({.clip = std::string(scene::clips::kTheme), .loop = true, .volume = 0.5f, .play_on_awake = true});

  scene::build_catalogue(b);  // the garments every area's characters exchange
  scene::MenuScreen menu = scene::build_menu(b);
  scene::LoadingScreen loading = scene::build_loading(b);
  auto entrance = scene::build_entrance(b);
  auto cloth = scene::build_wardrobe(b);
  auto beach = scene::build_beach(b);
  auto underwater = scene::build_underwater(b);
  scene::add_entrance_living(b);
  scene::add_underwater_living(b);
  scene::add_touch_feedback(b);
  scene::add_food_return(b, *entrance.parts.root, *entrance.parts.container);
  for (const scene::AreaParts* a : {&entrance.parts, &cloth.parts, &beach.parts, &underwater.parts})
    scene::add_scenery_reactions(b, *a->root, *a->scenery);
  const scene::ShellPanels shell = scene::build_shell_panels(b, menu, *entrance.parts.root);
  scene::build_promo_panels(b, icons, shell.dialog, underwater.parts);
  eng::Object* canvas2 = shell.canvas2;
  eng::Object* canvas3 = shell.canvas3;
  scene::build_ads_panels(b, menu);
  scene::add_beach_living(b);

  eng::Object* menu_root = menu.root;
  eng::Object* loading_root = loading.root;
  eng::Object* entrance_root = entrance.parts.root;
  eng::Object* cloth_root = cloth.parts.root;
  eng::Object* beach_root = beach.parts.root;
  eng::Object* underwater_root = underwater.parts.root;

  menu.menu->LoadingScene = loading_root->ref();
  loading.catcher->EntranceScene = entrance_root->ref();

  EntranceObj& e = *entrance.ctl;
  e.EntranceScene = entrance_root->ref();
  e.BeachScene = beach_root->ref();
  e.MainmenuScene = menu_root->ref();
  e.canvas3 = canvas3->ref();
  e.IconCanvas = icons->ref();

  ClothCSceneObj& c = *cloth.ctl;
  c.BeachScene = beach_root->ref();
  c.ClothScene = cloth_root->ref();

  BeachSceneObj& bs = *beach.ctl;
  bs.BeachScene = beach_root->ref();
  bs.UnderwaterScene = underwater_root->ref();
  bs.ClothScene = cloth_root->ref();
  bs.EntranceScene = entrance_root->ref();
  bs.canvas2 = canvas2->ref();

  UnderWaterObj& u = *underwater.ctl;
  u.BeachScene = beach_root->ref();
  u.UnderwaterScene = underwater_root->ref();

  // Screens by name, for the facade's screen change.
  for (eng::Object* r : {menu_root, loading_root, entrance_root, cloth_root, beach_root, underwater_root})
    world.screens().add(r->name(), r->ref());
  scene::add_press_areas(world);

  world.end_build();
}

eng::StateMap game_state(eng::World& world) {
  eng::StateMap out;
  DumpStatics dump{out};
  visit_game_statics(dump);
  prop_state(out, world);
  scene::add_promo_state(world, out);
  if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) {
    out.emplace_back("MobAdsNetwork.initialized", ads->initialized);
    out.emplace_back("MobAdsNetwork.interstitial_calls", ads->interstitial_calls);
  }
  return out;
}

}  // namespace ts
