// The screens of the one scene, one builder per file. game.cpp builds them in order and then
// wires the roots that each screen's components switch.
#pragma once

#include <vector>

#include "platform/scene/object.h"
#include "scene/area_kit.h"
#include "scene/builder.h"
#include "scene/rig.h"

namespace ts {
class EntranceObj;
class ClothCSceneObj;
class BeachSceneObj;
class UnderWaterObj;
class Mainmenu;
class LoadingScript;
class ColDetect;
}  // namespace ts

namespace ts::scene {

// Root names, as the screen flow knows them.
inline constexpr std::string_view kMenuRoot = "MainmenuScene";
inline constexpr std::string_view kLoadingRoot = "LoadingScene";
inline constexpr std::string_view kEntranceRoot = "EntranceScene";
inline constexpr std::string_view kClothRoot = "ClothScene";
inline constexpr std::string_view kBeachRoot = "BeachScene";
inline constexpr std::string_view kUnderwaterRoot = "UnderwaterScene";

// The music object, which lives outside the screens.
inline constexpr std::string_view kMusicObject = "BGSound";

// The main menu's operations that its buttons are bound to, for the scene check.
std::vector<std::string_view> menu_ops();

struct MenuScreen {
  eng::Object* root = nullptr;
  Mainmenu* menu = nullptr;
};
struct LoadingScreen {
  eng::Object* root = nullptr;
  LoadingScript* script = nullptr;
  ColDetect* catcher = nullptr;
};
template <class Ctl>
struct AreaScreen {
  AreaParts parts;
  Ctl* ctl = nullptr;
};

// Each area's roster, in slot order.
std::vector<CharacterDef> entrance_characters();
std::vector<CharacterDef> wardrobe_characters();
std::vector<CharacterDef> beach_characters();
std::vector<CharacterDef> underwater_characters();

MenuScreen build_menu(Builder& b);
LoadingScreen build_loading(Builder& b);
AreaScreen<EntranceObj> build_entrance(Builder& b);
AreaScreen<ClothCSceneObj> build_wardrobe(Builder& b);
AreaScreen<BeachSceneObj> build_beach(Builder& b);
AreaScreen<UnderWaterObj> build_underwater(Builder& b);

}  // namespace ts::scene
