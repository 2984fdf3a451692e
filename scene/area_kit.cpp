/*
 * Builds the parts that play areas have in common: the object tree, the character roster, the
 * sounds and the round screen buttons, with several pictures painted in code. area_skeleton()
 * comes first, because the other builders hang their objects on the pointers it puts in AreaParts.
 * roster_panel() fills in one more, the panel, and so must run before roster_slot().
 */
#include "scene/area_kit.h"

#include "common/names.h"
#include "effects/collectable.h"
#include "objects/obj_drag.h"
#include "scene/sounds.h"

namespace ts::scene {

using art::Painter;

AreaParts area_skeleton(Builder& b, std::string root_name, std::string_view container, float camera_x) {
  AreaParts a;
  Node root = b.obj(std::move(root_name));
  a.root = &root.get();
  a.camera = &b.camera("AreaCamera", root, camera_x, 0).get();
  a.scenery = &b.obj("Scenery", root).get();
  a.container = &b.obj(std::string(container), root).get();
  // Order 10 keeps the area's buttons under the ad banners, whose canvas has order 12.
  a.canvas = &b.canvas("AreaUI", root, 10).get();
  return a;
}

// Paints the whole shape in the border colour, then the fill inset by 0.08 on each side, which
// leaves the rim. A 4 by 1.5 panel gets corners of 0.27 outside and 0.21 inside. The shorter side
// must be over about 0.34 to keep the inner radius positive.
eng::PictureRef panel_picture(std::string name, float w, float h, eng::Color fill, eng::Color border) {
  Painter p(w, h, 60);
  const float r = std::min(w, h) * 0.18f;
  p.round_rect(-w / 2, -h / 2, w / 2, h / 2, r, border);
  p.round_rect(-w / 2 + 0.08f, -h / 2 + 0.08f, w / 2 - 0.08f, h / 2 - 0.08f, r - 0.06f,
               Painter::Fill(art::lighter(fill, 0.25f), fill));
  return p.picture(std::move(name));
}

eng::Object& roster_panel(Builder& b, AreaParts& area, eng::Color tint) {
  // As a child of the camera the roster moves with the view; it starts at its shut height.
  Node panel = b.obj("ChrctrPopUp", *area.camera).at(0, kRosterShutY, kCameraChildZ);
  area.panel = &panel.get();
  // The card behind the slots, on the roster's layer but below every character's band.
  b.obj("RosterCard", panel)
      .at(kRosterCardX, kRosterCardY)
      .sprite({.picture = panel_picture("RosterCard", kRosterCardW, kRosterCardH, art::alpha(tint, 0.92f),
                                        art::rgb(255, 255, 255, 235)),
               .order = -20,
               .layer = kLayerRoster});
  b.obj(std::string(kRosterHeightObject), panel).at(0, kRosterSlotY);
  return panel;
}

// Slots run in a row from kRosterFirstX, so index 2 stands two spacings along. The spot's order of
// -15 puts it over the card at -20.
eng::Object& roster_slot(Builder& b, AreaParts& area, std::size_t index, const std::string& name) {
  const float x = kRosterFirstX + kRosterSpacing * static_cast<float>(index);
  Node slot = b.obj(std::string(kSlotPrefix) + name, *area.panel).at(x, kRosterSlotY);
  // A soft spot under each slot's character.
  b.obj("SlotSpot", *area.panel)
      .at(x, kRosterSlotY + 0.02f)
      .sprite({.picture = art::ellipse("SlotSpot", art::rgb(255, 255, 255, 120), 1.3f, 0.34f),
               .order = -15,
               .layer = kLayerRoster});
  return slot;
}

// Both functions below read this table, so the names and the built objects stay in step. Change
// the array size along with the rows: a size left too large would add a blank entry.
const SoundRow kAreaSounds[4] = {
    {kPickUpSound, clips::kPickUp},
    {kReleaseSound, clips::kPutDown},
    {kEatingSound, clips::kMunch},
    {kDressSound, clips::kSwish},
};

std::vector<std::string_view> area_sound_names() {
  std::vector<std::string_view> out;
  for (const SoundRow& s : kAreaSounds) out.push_back(s.name);
  return out;
}

void area_sounds(Builder& b, AreaParts& area) {
  Node sounds = b.obj("Sounds", *area.root);
  for (const SoundRow& s : kAreaSounds) b.obj(std::string(s.name), sounds).sound({.clip = std::string(s.clip)});
}

// Painted back to front. The shadow sits 0.03 low and reaches 0.50 below the centre, exactly the
// picture's edge, so a larger circle would be cut off. The ring shows 0.08 wide, between radii
// 0.47 and 0.39.
eng::PictureRef button_face(eng::Color ring) {
  Painter p(1, 1, 128);
  p.circle(0, -0.03f, 0.47f, art::rgb(0, 0, 0, 60));
  p.circle(0, 0, 0.47f, Painter::Fill(art::lighter(ring, 0.2f), art::darker(ring, 0.15f)));
  p.circle(0, 0, 0.39f, Painter::Fill(art::rgb(255, 255, 255), art::rgb(235, 242, 255)));
  p.ellipse(-0.12f, 0.2f, 0.16f, 0.08f, art::rgb(255, 255, 255, 200));
  return p.picture("ButtonFace");
}

// The button calls op by name on the area's container, so the component named by controller_class
// belongs on that object.
Node nav_button(Builder& b, AreaParts& area, std::string name, float x, float y, std::string glyph,
                eng::Color ring, std::string_view controller_class, std::string op) {
  return b.button(std::move(name), *area.canvas,
                  {.x = x,
                   .y = y,
                   .size = kButtonSize,
                   .face = button_face(ring),
                   .icon = art::emoji(glyph, glyph, 1),
                   .target = area.container,
                   .component = std::string(controller_class),
                   .op = std::move(op)});
}

}  // namespace ts::scene
