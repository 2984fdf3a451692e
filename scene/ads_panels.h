// The ads' scene content (see ads_panels.cpp), built after the main menu.
#pragma once

#include <string_view>

#include "scene/screens.h"

namespace ts {
class AdCreatives;
class ConcentAndPolicy;
}  // namespace ts

namespace ts::scene {

struct AdsPanels {
  AdCreatives* creatives = nullptr;
  ConcentAndPolicy* consent = nullptr;
  eng::Object* grown_ups = nullptr;
};

AdsPanels build_ads_panels(Builder& b, const MenuScreen& menu);

}  // namespace ts::scene
