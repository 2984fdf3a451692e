/*
 * Moves the child between the areas and gives each area controller its own start values. A
 * navigation operation activates the root of the next area and hides the current one, in some
 * cases raising a progress overlay as well. The receive overrides look an operation up in their
 * own table first and then fall back to the shared controller, which knows the roster button. The
 * setup_ hooks are called from AreaController::start, so they run once per controller and not on
 * each visit.
 */
#include "areas/area_controllers.h"

#include "platform/render/ui.h"
#include "shell/exit_boxes.h"
#include "shell/mainmenu.h"

namespace ts {

// Entrance.

void EntranceObj::BeachClick() {
  set_active(BeachScene, true);
  hide_screen(EntranceScene);
  set_active(canvas3, true);
  ExitBox3::ok = true;
}

void EntranceObj::MainClick() {
  set_icon_canvas(IconCanvas, true);
  set_active(MainmenuScene, true);
  hide_screen(EntranceScene);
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
  hide_screen(ClothScene);
}

// The indexes point into All_Pants and All_Shirts, so both displays begin at the first entry.
void ClothCSceneObj::setup_start_values() {
  pantCount = 0;
  shirtCount = 0;
}

namespace {

// Shows only the garment at `index` of the display's list.
void show_only(std::vector<eng::Ref<eng::Object>>& list, std::int32_t index) {
  for (auto& g : list)
    if (eng::Object* o = g.get()) o->set_active(false);
  // The index must lie within the list, which both callers ensure. If the reference there is
  // empty, nothing is left showing.
  if (eng::Object* o = list[static_cast<std::size_t>(index)].get()) o->set_active(true);
}

// Garments taken out shrink the list under the index: at n the next one waits for a step
// back, above n neither way moves.
void step_down(std::vector<eng::Ref<eng::Object>>& list, std::int32_t& index) {
  const auto n = static_cast<std::int32_t>(list.size());
  // This also covers an empty list, where index 0 is not below 0. With three garments the index
  // goes 0, 1, 2 and back to 0; an index already at 3 stays there.
  if (index >= n) return;
  if (++index == n) index = 0;
  show_only(list, index);
}

void step_up(std::vector<eng::Ref<eng::Object>>& list, std::int32_t& index) {
  const auto n = static_cast<std::int32_t>(list.size());
  // An index equal to n is let through: when four garments shrink to three under index 3, the step
  // gives 2, the last one left. An empty list has to stop here, or index 0 would become -1.
  if (n == 0 || index > n) return;
  index = index == 0 ? n - 1 : index - 1;
  show_only(list, index);
}

}  // namespace

void ClothCSceneObj::ShirtDown() { step_down(All_Shirts, shirtCount); }
void ClothCSceneObj::ShirtsUp() { step_up(All_Shirts, shirtCount); }
void ClothCSceneObj::PantDown() { step_down(All_Pants, pantCount); }
void ClothCSceneObj::PantsUp() { step_up(All_Pants, pantCount); }

bool ClothCSceneObj::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<ClothCSceneObj> ops[] = {{"BeachClick", &ClothCSceneObj::BeachClick},
                                                    {"ShirtDown", &ClothCSceneObj::ShirtDown},
                                                    {"ShirtsUp", &ClothCSceneObj::ShirtsUp},
                                                    {"PantDown", &ClothCSceneObj::PantDown},
                                                    {"PantsUp", &ClothCSceneObj::PantsUp}};
  return eng::dispatch_op(*this, ops, op, arg) || AreaController::receive(op, arg);
}

// Beach.

void BeachSceneObj::ClothClick() {
  hide_screen(BeachScene);
  set_active(ClothScene, true);
  set_active(canvas2, true);
  ExitBox2::ok = true;
}

void BeachSceneObj::UnderWaterClick() {
  hide_screen(BeachScene);
  set_active(UnderwaterScene, true);
}

void BeachSceneObj::EntranceClick() {
  RateCheck();
  hide_screen(BeachScene);
  set_active(EntranceScene, true);
}

void BeachSceneObj::setup_orientation_extra() { set_active(RateUs, false); }

// True means the music is off, so the first press starts it.
void BeachSceneObj::setup_start_values() { MusicBool = true; }

// The band drifts to kCloudEndX and starts over without end. Because the tween is speed based,
// kCloudSpeed is a speed and not a duration: a stretch of 6.7 units at 0.2 units per second takes
// 33.5 seconds.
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

// Underwater.

void UnderWaterObj::BeachBtnClick() {
  // The slide is not waited for: the roster finishes closing while this area is hidden.
  if (!Pop) close_roster(true);
  set_active(BeachScene, true);
  hide_screen(UnderwaterScene);
}

// On a roster that is already shut the slide still runs, and ends in the same state: Pop true and
// the panel inactive.
void UnderWaterObj::PopChrctr_Down() { close_roster(true); }

void UnderWaterObj::setup_start_values() {
  Mermaid_bool1 = true;
  Mermaid_bool2 = true;
}

bool UnderWaterObj::receive(std::string_view op, std::optional<int> arg) {
  static constexpr eng::Op<UnderWaterObj> ops[] = {
      {"BeachBtnClick", &UnderWaterObj::BeachBtnClick},
      {"PopChrctr_Down", &UnderWaterObj::PopChrctr_Down},
      {"MermaidClick1", &UnderWaterObj::MermaidClick1},
      {"MermaidClick2", &UnderWaterObj::MermaidClick2},
  };
  return eng::dispatch_op(*this, ops, op, arg) || AreaController::receive(op, arg);
}

// The family's shared code, compiled once for every member.
template class AreaController<EntranceObj, EntranceAreaTraits>;
// Each of these lines pairs with an extern template declaration in the header, which keeps other
// sources from compiling the code themselves. A new area declared there needs its line here, or
// linking can fail.
template class AreaController<ClothCSceneObj, ClothAreaTraits>;
template class AreaController<BeachSceneObj, BeachAreaTraits>;
template class AreaController<UnderWaterObj, UnderWaterAreaTraits>;
}  // namespace ts
