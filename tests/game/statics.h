// The game's process-wide flags and single instances, put back to their start values so that
// each test begins like a fresh run.
#pragma once

#include "ads/mob_ads_network.h"
#include "areas/area_controllers.h"
#include "common/camera_locks.h"
#include "promo/server_icon_ad.h"
#include "shell/exit_boxes.h"
#include "shell/game_manager.h"

namespace ts::test {

// `locks_open`: the camera locks as a started pan leaves them (true), or as before any pan
// component has started (false).
inline void reset_game_statics(bool locks_open = false) {
  EntranceObj::Pop = ClothCSceneObj::Pop = BeachSceneObj::Pop = UnderWaterObj::Pop = true;
  EntranceObj::instance.reset();
  ClothCSceneObj::instance.reset();
  BeachSceneObj::instance.reset();
  UnderWaterObj::instance.reset();
  CamEntranceMoveLock::CamMove = CamClothMoveLock::CamMove = locks_open;
  CamBeachMoveLock::CamMove = CamUnderWaterMoveLock::CamMove = locks_open;
  ExitBox2::ok = ExitBox3::ok = false;
  MobAdsNetwork::instance.reset();
  ServerIconAD::serverAdInstance.reset();
  GameManager::instance.reset();
}

}  // namespace ts::test
