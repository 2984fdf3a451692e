// What every play area is built from: its root (inactive until shown), its camera with the
// area's pan, the area container carrying the controller, the roster panel with one slot per
// character under the camera (so it follows pans), the UI canvas with the navigation and roster
// buttons, and the area's sound objects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "areas/area_controller.h"
#include "effects/dress_up.h"
#include "platform/render/ui.h"
#include "platform/scene/object.h"
#include "scene/art.h"
#include "scene/builder.h"
#include "scene/rig.h"

namespace ts::scene {

// Roster layout, local to the roster panel: slots stand on the panel's slot line.
inline constexpr float kRosterSlotY = 0.26f;
inline constexpr float kRosterFirstX = -2.3f;
inline constexpr float kRosterSpacing = 1.9f;
// The card behind the roster's slots, local to the roster panel.
inline constexpr float kRosterCardX = 0.55f, kRosterCardY = 1.3f, kRosterCardW = 8.3f, kRosterCardH = 2.9f;
// The camera's own z is -10; children of the camera at this local z sit at world z 0.
inline constexpr float kCameraChildZ = 10;

// Reference-pixel spots of the UI buttons.
inline constexpr float kButtonSize = 112;
inline constexpr float kTopY = 320;
inline constexpr float kLeftX = -520;
inline constexpr float kRightX = 520;
inline constexpr float kRosterButtonX = -520;
inline constexpr float kRosterButtonY = -316;

struct AreaParts {
  eng::Object* root = nullptr;
  eng::Object* camera = nullptr;
  eng::Object* container = nullptr;
  eng::Object* scenery = nullptr;
  eng::Object* panel = nullptr;   // ChrctrPopUp
  eng::Object* canvas = nullptr;  // the area's UI
  std::vector<eng::Object*> characters;
};

// The area root (inactive), its camera at (camera_x, 0) and the container at the origin.
AreaParts area_skeleton(Builder& b, std::string root_name, std::string_view container, float camera_x);

// The roster panel under the area camera, slid shut and active (the controller's set-up walks
// the characters' hierarchies, which sees active objects only), with "CharPopUps" at the slot
// line and one slot "P" + name per character.
eng::Object& roster_panel(Builder& b, AreaParts& area, eng::Color tint);
eng::Object& roster_slot(Builder& b, AreaParts& area, std::size_t index, const std::string& name);

// The sound objects every area has, with their clips: the drags' pick-up and release sounds,
// the collectables' eating sound and the dress-up's.
struct SoundRow {
  std::string_view name;
  std::string_view clip;
};
extern const SoundRow kAreaSounds[4];
std::vector<std::string_view> area_sound_names();
void area_sounds(Builder& b, AreaParts& area);

// UI pictures.
eng::PictureRef button_face(eng::Color ring);
eng::PictureRef panel_picture(std::string name, float w, float h, eng::Color fill, eng::Color border);

// A round button on the area's canvas that calls `op` on the controller.
Node nav_button(Builder& b, AreaParts& area, std::string name, float x, float y, std::string glyph,
                eng::Color ring, std::string_view controller_class, std::string op);

// Puts the characters into their slots, gives them the area's drag and lists them in the
// controller in slot order.
template <class Drag, class Ctl>
void add_roster(Builder& b, AreaParts& area, Ctl& ctl, const std::vector<CharacterDef>& defs) {
  for (std::size_t i = 0; i < defs.size(); ++i) {
    eng::Object& slot = roster_slot(b, area, i, defs[i].name);
    Rig rig = build_character(b, slot, defs[i]);
    rig.root->add<Drag>();
    area.characters.push_back(rig.root);
    ctl.CharactersPrefab.push_back(rig.root->ref());
  }
}

// Shows the button it sits on only while the area's roster is open (the underwater roster's
// close control); hidden, it lets presses through.
template <class Ctl>
class ShowWhileRosterOpen : public eng::Component {
 public:
  std::string_view type_name() const override { return "ShowWhileRosterOpen"; }
  std::shared_ptr<eng::Component> clone() const override { return std::make_shared<ShowWhileRosterOpen>(*this); }

  void update() override {
    const int show = Ctl::Pop ? 0 : 1;
    if (shown_ == show) return;
    shown_ = show;
    std::vector<eng::Image*> images;
    object().get_in_children(images, true);
    for (eng::Image* i : images) i->set_enabled(show == 1);
    if (auto* button = object().get<eng::Button>()) button->interactable = show == 1;
  }

 private:
  int shown_ = -1;
};

}  // namespace ts::scene
