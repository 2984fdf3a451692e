// The cross-promotion's scene content: the main menu's two icon slots and the pop-up icon (in
// the exit dialog, where a grown-up meets it) on the icon-ad manager's objects, and the
// internet image panel over the underwater world.
#pragma once

#include <string>

#include "platform/scene/state.h"
#include "scene/area_kit.h"
#include "scene/builder.h"

namespace ts::scene {

struct PromoPanels {
  eng::Object* menu_icons = nullptr;    // the menu's slots, pinned to the screen's left edge
  eng::Object* popup_icon = nullptr;    // placement 2
  eng::Object* image_canvas = nullptr;  // the image panel's canvas, with ShowImage
};

// `icons` is the icon-ad manager's object (its canvas, with ServerIconAD); `exit_dialog` may be
// null (no pop-up icon then). The addresses come from promo_settings().
PromoPanels build_promo_panels(Builder& b, eng::Object& icons, eng::Object* exit_dialog, const AreaParts& underwater);

// The addresses the next build uses (the hosts' --promo-url and --image-ad-url); empty: none.
void set_promo_addresses(std::string icon_list_url, std::string image_ad_url);

// For the scene dump: the list's state and whether each icon slot shows its icon.
void add_promo_state(eng::World& world, eng::StateMap& out);

}  // namespace ts::scene
