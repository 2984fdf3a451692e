// The ads' scene content (see ads_panels.cpp), built after the main menu.
#pragma once

#include <string_view>

#include "scene/screens.h"

namespace ts {
class AdCreatives;
class ConcentAndPolicy;
}  // namespace ts

namespace ts::scene {

// The game's store package name, which the store link opens.
inline constexpr std::string_view kPackageName = "com.tinyshores.game";

struct AdsPanels {
  AdCreatives* creatives = nullptr;
  ConcentAndPolicy* consent = nullptr;
  eng::Object* grown_ups = nullptr;
};

AdsPanels build_ads_panels(Builder& b, const MenuScreen& menu);

}  // namespace ts::scene
