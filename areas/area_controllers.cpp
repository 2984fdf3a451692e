#include "areas/area_controllers.h"

#include "platform/render/ui.h"
#include "shell/exit_boxes.h"
#include "shell/mainmenu.h"

namespace ts {

// Entrance.

void EntranceObj::BeachClick() {
  set_active(BeachScene, true);
  set_active(EntranceScene, false);
  set_active(canvas3, true);
  ExitBox3::ok = true;
}

void EntranceObj::MainClick() {
  set_icon_canvas(IconCanvas, true);
  set_active(MainmenuScene, true);
  set_active(EntranceScene, false);
}

bool EntranceObj::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<EntranceObj> ops[] = {
      {"BeachClick", &EntranceObj::BeachClick},
      {"MainClick", &EntranceObj::MainClick},
  };
  return eng::dispatch_op(*this, ops, op, arg) || AreaController::receive(op, arg);
}

// Wardrobe.

void ClothCSceneObj::BeachClick() {
  set_active(BeachScene, true);
  set_active(ClothScene, false);
}

void ClothCSceneObj::setup_start_values() {
  pantCount = 0;
  shirtCount = 0;
}

bool ClothCSceneObj::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<ClothCSceneObj> ops[] = {{"BeachClick", &ClothCSceneObj::BeachClick}};
  return eng::dispatch_op(*this, ops, op, arg) || AreaController::receive(op, arg);
}

// Beach.

void BeachSceneObj::ClothClick() {
  set_active(BeachScene, false);
  set_active(ClothScene, true);
  set_active(canvas2, true);
  ExitBox2::ok = true;
}

void BeachSceneObj::UnderWaterClick() {
  set_active(BeachScene, false);
  set_active(UnderwaterScene, true);
}

void BeachSceneObj::EntranceClick() {
  RateCheck();
  set_active(BeachScene, false);
  set_active(EntranceScene, true);
}

void BeachSceneObj::RateCheck() {}

void BeachSceneObj::setup_orientation_extra() { set_active(RateUs, false); }

void BeachSceneObj::setup_start_values() { MusicBool = true; }

void BeachSceneObj::setup_after_layers() {
  eng::Object* band = clouds.get();
  if (!band) return;
  world()
      .tweens()
      .local_move_x(*band, kCloudEndX, kCloudSpeed)
      .speed_based()
      .ease(eng::Ease::OutQuad)
      .loops(-1, eng::LoopType::Restart);
}

bool BeachSceneObj::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<BeachSceneObj> ops[] = {
      {"ClothClick", &BeachSceneObj::ClothClick},
      {"UnderWaterClick", &BeachSceneObj::UnderWaterClick},
      {"EntranceClick", &BeachSceneObj::EntranceClick},
  };
  return eng::dispatch_op(*this, ops, op, arg) || AreaController::receive(op, arg);
}

// Underwater.

void UnderWaterObj::BeachBtnClick() {
  // The slide is not waited for: the roster finishes closing while this area is hidden.
  if (!Pop) close_roster(true);
  set_active(BeachScene, true);
  set_active(UnderwaterScene, false);
}

void UnderWaterObj::PopChrctr_Down() { close_roster(true); }

void UnderWaterObj::setup_start_values() {
  Mermaid_bool1 = true;
  Mermaid_bool2 = true;
}

bool UnderWaterObj::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<UnderWaterObj> ops[] = {
      {"BeachBtnClick", &UnderWaterObj::BeachBtnClick},
      {"PopChrctr_Down", &UnderWaterObj::PopChrctr_Down},
  };
  return eng::dispatch_op(*this, ops, op, arg) || AreaController::receive(op, arg);
}

// The family's shared code, compiled once for every member.
template class AreaController<EntranceObj, EntranceAreaTraits>;
template class AreaController<ClothCSceneObj, ClothAreaTraits>;
template class AreaController<BeachSceneObj, BeachAreaTraits>;
template class AreaController<UnderWaterObj, UnderWaterAreaTraits>;
}  // namespace ts
