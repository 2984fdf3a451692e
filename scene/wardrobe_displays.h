// The wardrobe's two garment displays in the closet: every catalogue garment that no wardrobe
// character wears hangs in "ShirtsCollections" or "PantsCollections", one shown at a time, with
// the arrows that browse them; and a garment lying loose on the floor.
#pragma once

#include <vector>

#include "areas/area_controllers.h"
#include "scene/area_kit.h"
#include "scene/rig.h"

namespace ts::scene {

void lay_displays(Builder& b, AreaParts& area, ClothCSceneObj& ctl, const std::vector<CharacterDef>& worn);

}  // namespace ts::scene
