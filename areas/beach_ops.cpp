// The beach controller's own buttons: the vending machine, the music system and the rating
// prompt that may come up on the way back to the entrance.
#include <string>

#include "ads/mob_ads_network.h"
#include "areas/area_controllers.h"
#include "areas/beach_touch.h"
#include "common/back_key.h"
#include "common/carried_prop.h"
#include "common/rest_spot.h"
#include "common/sound.h"
#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/store/store.h"
#include "platform/time/pause.h"

namespace ts {

// A copy of a random template appears at the outlet and jumps out in front of the machine; on
// landing it becomes an ice cream the child can carry ("Eat", its drag switched on). The
// templates carry their drag switched off, so a copy cannot be grabbed mid-jump. The landing
// keeps clear of the screen's buttons, as every prop's does.
void BeachSceneObj::VendingTouch() {
  if (iceCream.empty()) return;
  const int n = static_cast<int>(iceCream.size());
  const eng::Object* tpl = iceCream[static_cast<std::size_t>(world().random_int(0, n))].get();
  const eng::Object* outlet = inst.get();
  eng::Object* container = world().find(kContainer);
  if (!tpl || !outlet || !container) {
    world().log().warn("areas: the vending machine lacks a template, its outlet or the beach's container");
    return;
  }
  eng::Object& ice = world().instantiate(*tpl);
  ice.set_position(outlet->local_position());  // no parent yet: the outlet's local values, as world
  ice.set_parent(container, true);
  ice.set_active(true);
  const eng::Vec3 end = rest_spot_local(ice, CamBeachMoveLock::kBounds, kIceCreamSpot);
  jump_tween(ice, end, kIceCreamJumpHeight, 1, kIceCreamJumpSeconds).on_complete([ice = ice.ref()] {
    eng::Object* o = ice.get();
    if (!o) return;
    o->set_name(std::string(kIceCreamName));
    if (auto* drag = o->get<ObjDragCore>()) {
      drag->set_enabled(true);
    } else {
      o->world().log().warn("areas: an ice cream without a drag cannot be carried (" + o->name() + ")");
    }
  });
}

void BeachSceneObj::MusicPlay() {
  eng::AudioSource* music = sound_source(world(), kMusicSound);
  if (!music) {
    world().log().warn("areas: no " + std::string(kMusicSound) + " for the music system");
    return;
  }
  if (MusicBool) {
    music->play();
    MusicBool = false;
  } else {
    music->stop();
    MusicBool = true;
  }
}

// While online, the prompt shows over the entrance with the game frozen, until the child has
// chosen to rate. A stored value other than 0 counts as rated: the prompt never nags on a
// store it cannot read.
void BeachSceneObj::RateCheck() {
  if (!world().reachability().online()) return;
  if (world().store().get_int(kKeyRate) == 0) {
    world().pause().add(kRatePause);
    set_active(RateUs, true);
    // The back key answers "later".
    push_back_handler(world(), this, [ctl = ref<BeachSceneObj>()] {
      if (BeachSceneObj* c = ctl.get()) c->LaterBtn();
    });
  } else {
    close_prompt();
  }
}

void BeachSceneObj::close_prompt() {
  remove_back_handler(world(), this);
  world().pause().remove(kRatePause);
  set_active(RateUs, false);
}

void BeachSceneObj::RateBtn() {
  close_prompt();
  world().store().set_int(kKeyRate, 1);
  if (MobAdsNetwork* ads = MobAdsNetwork::instance.get()) {
    ads->RateUs();
  } else {
    world().log().warn("areas: no ad manager to open the store page");
  }
  set_active(BeachScene, false);
  set_active(EntranceScene, true);
}

void BeachSceneObj::LaterBtn() {
  close_prompt();
  set_active(BeachScene, false);
  set_active(EntranceScene, true);
}

void BeachTouch::pointer_down() {
  BeachSceneObj* c = BeachSceneObj::instance.get();
  if (!c) return;
  const auto p = pointer_world(world(), 0);
  if (p && c->roster_covers(*p)) return;
  c->receive(op, std::nullopt);
}

bool BeachSceneObj::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<BeachSceneObj> ops[] = {
      {"ClothClick", &BeachSceneObj::ClothClick},       {"UnderWaterClick", &BeachSceneObj::UnderWaterClick},
      {"EntranceClick", &BeachSceneObj::EntranceClick}, {"VendingTouch", &BeachSceneObj::VendingTouch},
      {"MusicPlay", &BeachSceneObj::MusicPlay},         {"RateBtn", &BeachSceneObj::RateBtn},
      {"LaterBtn", &BeachSceneObj::LaterBtn},
  };
  return eng::dispatch_op(*this, ops, op, arg) || AreaController::receive(op, arg);
}

}  // namespace ts
