// The wardrobe. The open shelving unit on the left holds shelves 1 to 4, the side dresser is
// the side surface with the towel rail (the towel spot) on its front, and the big closet on the
// right shows the two clothes collections: shirts ("ShirtsCollections") on the left rail,
// trousers ("PantsCollections") on the right. The camera pans between x -3.39 and 3.37.
#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "effects/collectables.h"
#include "objects/obj_drags.h"
#include "props/cam_move.h"
#include "scene/check_expect.h"
#include "scene/layout.h"
#include "scene/screens.h"
#include "scene/wardrobe_art.h"
#include "scene/wardrobe_displays.h"
#include "objects/wardrobe_zones.h"

namespace ts::scene {

namespace {

using art::rgb;
namespace pic = wardrobe_art;
using pic::kShelfTops;

constexpr float kFloorY = -2.35f;  // where the furniture stands

// A picture `w` x `h` standing on shelf `shelf` (0 to 3), centred at x.
constexpr Rect on_shelf(float x, int shelf, float w, float h) {
  return {x - w / 2, kShelfTops[shelf], x + w / 2, kShelfTops[shelf] + h};
}

constexpr SceneryRow kScenery[] = {
    {.name = "Wall", .art = pic::wall, .rect = {-8.5f, -2.4f, 8.5f, 3.4f}, .order = 0},
    {.name = "Floor", .art = pic::floor, .rect = {-8.5f, -3.35f, 8.5f, -2.25f}, .order = 1},
    {.name = "Rug", .art = pic::rug, .rect = {-2.1f, -3.2f, 2.1f, -2.4f}, .order = 2},
    {.name = "Window", .art = pic::window, .rect = {-8.0f, 0.3f, -6.4f, 2.02f}, .order = 2},
    {.glyph = "🪴", .x = -6.55f, .y = -1.85f, .size = 0.95f, .order = 5},
    // Shelves 1 to 4; the unit's top stays below the beach button at every resting place of
    // the camera. Folded jumpers and a shoe box sit in the gaps between the props' places.
    {.name = "Shelving", .art = pic::shelving, .rect = {-6.0f, kFloorY, -2.75f, 2.1f}, .order = 4},
    {.name = "Jumpers", .art = pic::jumpers_tall, .rect = on_shelf(-5.3f, 1, 0.7f, pic::stack_height(3)), .order = 5},
    {.name = "Jumpers", .art = pic::jumpers_low, .rect = on_shelf(-3.35f, 1, 0.7f, pic::stack_height(2)), .order = 5},
    {.name = "Jumpers", .art = pic::jumpers_small, .rect = on_shelf(-4.35f, 3, 0.6f, pic::stack_height(2)), .order = 5},
    {.name = "ShoeBox", .art = pic::shoe_box, .rect = on_shelf(-4.4f, 0, 0.6f, 0.34f), .order = 5},
    // The side surface, with the towel rail on its front.
    {.name = "SideDresser", .art = pic::side_dresser, .rect = {-1.92f, kFloorY, 0.03f, -1.02f}, .order = 4},
    {.name = "TowelRail", .art = pic::towel_rail, .rect = {-1.55f, -1.3f, -0.25f, -1.1f}, .order = 6},
    {.name = "Poster", .art = pic::poster, .rect = {-1.6f, 0.7f, -0.3f, 1.7f}, .order = 3},
    {.glyph = "🌈", .x = -0.95f, .y = 1.2f, .size = 0.7f, .order = 4},
    {.name = "Clock", .glyph = "🕒", .x = 0.6f, .y = 2.2f, .size = 0.7f, .order = 4},
    // The closet with the two collections, and things at its foot.
    {.name = "Closet", .art = pic::closet, .rect = {1.35f, kFloorY, 6.25f, 2.85f}, .order = 3},
    {.glyph = "🧳", .x = 7.3f, .y = -1.95f, .size = 0.9f, .order = 5},
    {.glyph = "👠", .x = 2.0f, .y = -2.0f, .size = 0.45f, .order = 5},
    {.glyph = "🧣", .x = 5.0f, .y = -1.95f, .size = 0.55f, .order = 5},
};

// Shelf props, resting on shelves 1 to 4; the ribbon on the side dresser, the towel folded on
// its rail (carried, it hangs open), and a shoe's child 0 is the other shoe of the pair, shown
// while worn (one foot apart).
constexpr std::string_view kTowel = "Towel";
constexpr float kShelfRest[] = {wardrobe::kShelves[0].rest, wardrobe::kShelves[1].rest, wardrobe::kShelves[2].rest,
                                wardrobe::kShelves[3].rest};
constexpr PropLook kOtherShoe{.name = "OtherShoe", .x = -0.21f, .flip = true};
constexpr PropRow kProps[] = {
    {.name = "Hat", .picture = "Cap", .glyph = "🧢", .size = 0.6f, .x = -5.1f, .y = kShelfRest[3]},
    {.name = "Hat", .picture = "SunHat", .glyph = "👒", .size = 0.65f, .x = -3.6f, .y = kShelfRest[3]},
    {.name = "Glass", .picture = "Sunglasses", .glyph = "🕶️", .size = 0.55f, .x = -4.3f, .y = kShelfRest[1], .box_h = 0.3f},
    {.name = "Collecter", .picture = "Handbag", .glyph = "👜", .size = 0.55f, .x = -5.2f, .y = kShelfRest[2]},
    {.name = "Collecter", .picture = "Umbrella", .glyph = "🌂", .size = 0.6f, .x = -3.5f, .y = kShelfRest[2]},
    {.name = "Shoe", .picture = "Sneaker", .glyph = "👟", .size = 0.42f, .x = -5.1f, .y = kShelfRest[0], .look = kOtherShoe},
    {.name = "Shoe", .picture = "Boot", .glyph = "👢", .size = 0.45f, .x = -3.7f, .y = kShelfRest[0], .look = kOtherShoe},
    {.name = "Collecter", .picture = "Ribbon", .glyph = "🎀", .size = 0.45f, .x = -0.6f, .y = -0.75f},
    {.name = kTowel, .art = pic::towel_folded, .x = -0.9f, .y = -1.45f,
     .look = {.name = "HangingTowel", .art = pic::towel_hanging}},
};

constexpr NavRow kButtons[] = {
    {.name = "BeachBtn", .x = kLeftX, .y = kTopY, .glyph = "🏖️", .ring = rgb(60, 190, 230), .op = "BeachClick"},
    {.name = "RosterBtn", .x = kRosterButtonX, .y = kRosterButtonY, .glyph = "👫", .ring = rgb(255, 110, 150),
     .op = "ChrctrBtn_Click"},
};

CharacterDef kid(std::string name, Look look, float phase) {
  return {.name = std::move(name), .look = std::move(look), .kind = RigKind::Plain, .sway_phase = phase, .dresses = true};
}

}  // namespace

std::vector<CharacterDef> wardrobe_characters() {
  return {
      kid("Ava",
          {.skin = rgb(255, 224, 196), .hair = rgb(250, 210, 100), .hair_style = Hair::Long, .eyes = rgb(70, 140, 220),
           .shirt_name = "LilacTee", .shirt = rgb(190, 150, 255), .pattern = Pattern::Plain, .pants_name = "TealSkirt",
           .pants = rgb(40, 180, 170), .bottom = Bottom::Skirt, .shoes = rgb(255, 120, 180)},
          0.4f),
      kid("Kai",
          {.skin = rgb(215, 160, 120), .hair = rgb(100, 60, 30), .hair_style = Hair::Spiky, .eyes = rgb(80, 50, 30),
           .mouth = Mouth::Grin, .shirt_name = "OrangeStarTee", .shirt = rgb(255, 150, 50), .shirt_trim = rgb(255, 255, 255),
           .pattern = Pattern::Star, .pants_name = "NavyJeans", .pants = rgb(40, 60, 130), .shoes = rgb(240, 240, 240)},
          1.1f),
      kid("Lily",
          {.skin = rgb(245, 205, 170), .hair = rgb(30, 25, 35), .hair_style = Hair::Buns, .eyes = rgb(50, 40, 40),
           .shirt_name = "MintStripeTee", .shirt = rgb(120, 225, 190), .shirt_trim = rgb(255, 255, 255),
           .pattern = Pattern::Stripes, .pants_name = "RedTrousers", .pants = rgb(230, 70, 80), .shoes = rgb(255, 220, 80)},
          1.9f),
      kid("Sam",
          {.skin = rgb(255, 220, 190), .hair = rgb(200, 80, 40), .hair_style = Hair::Short, .eyes = rgb(60, 130, 80),
           .mouth = Mouth::Open, .freckles = true, .shirt_name = "SkyDotTee", .shirt = rgb(100, 190, 255),
           .shirt_trim = rgb(255, 255, 255), .pattern = Pattern::Dots, .pants_name = "GreenTrousers", .pants = rgb(90, 170, 80),
           .shoes = rgb(80, 80, 200)},
          2.6f),
  };
}

AreaScreen<ClothCSceneObj> build_wardrobe(Builder& b) {
  AreaScreen<ClothCSceneObj> s;
  AreaParts& a = s.parts;
  a = area_skeleton(b, std::string(kClothRoot), kClothContainer, 0);
  a.camera->add<CamClothMove>();
  lay_scenery(b, *a.scenery, kScenery);
  place_props<ClothDup_ObjDrag, ClothCScene_CollectableObj>(b, *a.container, kProps);

  ClothCSceneObj& ctl = a.container->add<ClothCSceneObj>();
  s.ctl = &ctl;
  const std::vector<CharacterDef> kids = wardrobe_characters();
  lay_displays(b, a, ctl, kids);
  roster_panel(b, a, rgb(170, 190, 255));
  add_roster<ClothCScene_ChrctrDrag>(b, a, ctl, kids);
  ctl.ChrctrPopUp = a.panel->ref();
  area_sounds(b, a);
  lay_buttons(b, a, ClothCSceneObj::kTypeName, kButtons);
  a.root->set_active(false);
  return s;
}

AreaExpect wardrobe_expect() {
  AreaExpect ex{.root = kClothRoot,
                .container = kClothContainer,
                .ops = ops_of(kButtons),
                .sounds = area_sound_names(),
                .objects = {},
                .rig = RigKind::Plain,
                .drags = {{ClothDup_ObjDrag::kTypeName, ClothCScene_CollectableObj::kTypeName},
                          {ClothCScene_ObjDrag::kTypeName, ""},
                          {BeachScene_ObjDrag::kTypeName, ""}},
                .prop_names = props_of<ClothCollectableTraits>(),
                .child0 = {{"Shoe", "second shoe"}, {kTowel, "hanging towel"}}};
  ex.objects = {wardrobe::kShirtsCollections, wardrobe::kPantsCollections};
  ex.prop_names.push_back(kTowel);
  return ex;
}

}  // namespace ts::scene
