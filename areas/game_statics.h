// Every process-wide static of the game, in the order the scene dump shows them.
#pragma once

#include "ads/ad_policy.h"
#include "ads/app_open_ad_manager.h"
#include "ads/mob_ads_network.h"
#include "ads/na_script.h"
#include "ads/rewarded_video.h"
#include "areas/area_controllers.h"
#include "common/beach_flags.h"
#include "promo/server_icon_ad.h"
#include "props/cam_move.h"
#include "shell/bg_sound_controller.h"
#include "shell/exit_boxes.h"
#include "shell/game_manager.h"
#include "shell/parental_gate.h"

namespace ts {

// Hands one and the same visitor to each class's own visit_statics in turn, so whatever it gathers
// carries over from one class to the next. The parameter is a non-const reference, so a temporary
// does not bind: the caller keeps a named visitor and can read it afterwards. Moving a call moves
// that class's entries in the dump, and a class without a call here goes unvisited.
template <class V>
void visit_game_statics(V& v) {
  EntranceObj::visit_statics(v);
  ClothCSceneObj::visit_statics(v);
  BeachSceneObj::visit_statics(v);
  UnderWaterObj::visit_statics(v);
  BeachGuitarFlag::visit_statics(v);
  CamEntranceMove::visit_statics(v);
  CamClothMove::visit_statics(v);
  CamBeachMove::visit_statics(v);
  CamUnderWaterMove::visit_statics(v);
  GameManager::visit_statics(v);
  ExitBox1::visit_statics(v);
  ExitBox2::visit_statics(v);
  ExitBox3::visit_statics(v);
  MobAdsNetwork::visit_statics(v);
  AdPolicy::visit_statics(v);
  AdClock::visit_statics(v);
  RewardedVideo::visit_statics(v);
  AppOpenAdManager::visit_statics(v);
  NAScript::visit_statics(v);
  ServerIconAD::visit_statics(v);
  ParentalGate::visit_statics(v);
  BgSoundController::visit_statics(v);
}

}  // namespace ts
