// The home entrance. Its furniture stands on the entrance's drop zones: the dresser is surface
// C, the dining table surface B (with the glass shelf above it and the laundry basket at its
// right end), the fish tank the fish zone, the drinks cooler the drink-can spot and the
// sideboard surface A. The camera pans between x -3.88 and 3.9.
#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "effects/collectables.h"
#include "objects/entrance_zones.h"
#include "objects/obj_drags.h"
#include "props/cam_move.h"
#include "scene/entrance_art.h"
#include "scene/garments.h"
#include "scene/layout.h"
#include "scene/check_expect.h"
#include "scene/screens.h"

namespace ts::scene {

namespace {

using art::rgb;
using namespace entrance;
namespace pic = entrance_art;

constexpr float kFloorY = -2.35f;  // where most furniture stands

// The sunflower painted in the picture's frame: a part of the picture, it wiggles with it.
constexpr DecoDef kPictureFlower{.glyph = "🌻", .x = 0, .y = 0, .size = 0.55f, .order = 6};

constexpr SceneryRow kScenery[] = {
    // The room.
    {.name = "Wall", .art = pic::wall, .rect = {-9, -2.4f, 9, 3.4f}, .order = 0},
    {.name = "Floor", .art = pic::floor, .rect = {-9, -3.35f, 9, -2.25f}, .order = 1},
    {.name = "Rug", .art = pic::rug, .rect = {-2.3f, -3.2f, 2.3f, -2.4f}, .order = 2},
    {.name = "WindowLeft", .art = pic::window_left, .rect = {-6.0f, 0.3f, -4.7f, 2.2f}, .order = 2},
    {.name = "WindowTank", .art = pic::window_tank, .rect = {-1.35f, 1.55f, 0.75f, 2.95f}, .order = 2},
    {.name = "Door", .art = pic::door, .rect = {5.65f, kFloorY, 7.55f, 1.85f}, .order = 2},
    {.name = "Doormat", .art = pic::doormat, .rect = {5.7f, -2.7f, 7.5f, -2.3f}, .order = 3},
    // Surface C: the dresser, with a mirror above it.
    {.name = "Dresser", .art = pic::dresser, .rect = {-8.1f, kFloorY, -6.1f, kSurfaceC.top}, .order = 4},
    {.name = "Mirror", .art = pic::mirror, .rect = {-7.7f, 0.5f, -6.5f, 1.9f}, .order = 3},
    // Surface B: the dining table, the glass shelf above it, the laundry basket at its right end.
    {.name = "Table", .art = pic::table, .rect = {-4.8f, -2.45f, -2.1f, kSurfaceB.top}, .order = 4},
    {.name = "GlassShelf", .art = pic::glass_shelf, .rect = {-4.72f, -0.27f, -3.22f, 0.08f}, .order = 4},
    {.glyph = "🧺", .x = -2.6f, .y = -0.62f, .size = 0.7f, .order = 6},
    {.glyph = "🪴", .x = -5.45f, .y = -1.7f, .size = 1.2f, .order = 5},
    // The fish zone: a tank on a little cabinet, low enough that a fish landing in it swims
    // above the pebbles.
    {.name = "TankCabinet", .art = pic::tank_cabinet, .rect = {-1.06f, kFloorY, 0.44f, -1.1f}, .order = 4},
    {.name = "FishTank", .art = pic::fish_tank, .rect = {-1.02f, -1.1f, 0.4f, 1.0f}, .order = 5},
    // The drink-can spot: a cooler with two shelves.
    {.name = "Cooler", .art = pic::cooler, .rect = {1.5f, -2.4f, 2.6f, 1.05f}, .order = 4},
    {.glyph = "🎒", .x = 3.05f, .y = -2.07f, .size = 0.75f, .order = 5},
    // Surface A: the sideboard by the door, a picture on the wall above.
    {.name = "Sideboard", .art = pic::sideboard, .rect = {3.45f, -2.4f, 5.35f, kSurfaceA.top}, .order = 4},
    {.name = "Picture", .art = pic::picture_frame, .rect = {3.8f, 0.6f, 5.0f, 1.5f}, .order = 3},
    {.name = "Clock", .glyph = "🕒", .x = -3.45f, .y = 1.4f, .size = 0.75f, .order = 5},
    {.glyph = "🖼️", .x = -2.2f, .y = 0.9f, .size = 0.8f, .order = 5},
    // The coat hangs on its peg rail by the door, the boots stand below it.
    {.name = "PegRail", .art = pic::peg_rail, .rect = {7.6f, 0.62f, 8.6f, 0.86f}, .order = 4},
    {.glyph = "🧥", .x = 8.1f, .y = 0.2f, .size = 1.0f, .order = 5},
    {.glyph = "👢", .x = 8.1f, .y = -2.2f, .size = 0.6f, .order = 5},
    // Two lamps hang from the ceiling in the gaps that the UI buttons leave at every resting
    // place of the camera (its start and both pan ends).
    {.name = "LampLeft", .art = pic::pendant_lamp, .rect = {-2.55f, 2.1f, -1.85f, 3.4f}, .order = 5},
    {.name = "LampRight", .art = pic::pendant_lamp, .rect = {1.85f, 2.1f, 2.55f, 3.4f}, .order = 5},
};

// The props, resting where the drop rules put them: the fish in its tank, the juice in the
// cooler, the glasses on their shelf, hats, the necklace and food on the surfaces.
constexpr float kCanLift = 0.28f;  // a can's centre above its cooler shelf
constexpr PropRow kProps[] = {
    {.name = "Fish", .picture = "Fish", .glyph = "🐠", .size = 0.6f, .x = -0.35f, .y = 0.35f, .tag = kFishTag},
    {.name = "Food", .picture = "Juice", .glyph = "🧃", .size = 0.55f, .x = 1.8f,
     .y = pic::kCoolerShelves[0] + kCanLift, .tag = kDrinkCanTag},
    {.name = "Food", .picture = "Soda", .glyph = "🥤", .size = 0.55f, .x = 2.25f,
     .y = pic::kCoolerShelves[1] + kCanLift, .tag = kDrinkCanTag},
    {.name = "Glass", .picture = "Glasses", .glyph = "👓", .size = 0.55f, .x = -4.0f, .y = 0.2f, .box_h = 0.3f},
    {.name = "Hat", .picture = "TopHat", .glyph = "🎩", .size = 0.6f, .x = 4.0f, .y = kSurfaceA.rest},
    {.name = "Hat", .picture = "SunHat", .glyph = "👒", .size = 0.65f, .x = -7.4f, .y = kSurfaceC.rest},
    {.name = "Mala", .picture = "Necklace", .glyph = "📿", .size = 0.5f, .x = -4.4f, .y = kSurfaceB.hanging,
     .look = {.name = "MalaWorn", .art = pic::necklace_worn}},
    {.name = "Food", .picture = "Apple", .glyph = "🍎", .size = 0.5f, .x = -3.65f, .y = kSurfaceB.rest},
    {.name = "Food", .picture = "Cookie", .glyph = "🍪", .size = 0.5f, .x = -3.1f, .y = kSurfaceB.rest},
    {.name = "Collecter", .picture = "Teddy", .glyph = "🧸", .size = 0.6f, .x = -6.7f, .y = kSurfaceC.rest},
    {.name = "Collecter", .picture = "Lollipop", .glyph = "🍭", .size = 0.5f, .x = 4.7f, .y = kSurfaceA.rest},
};
// Toys without a collectable: the laundry basket's cloth spot, else the floor.
constexpr PropRow kToys[] = {
    {.name = "Socks", .picture = "Socks", .glyph = "🧦", .size = 0.5f, .x = -2.6f, .y = kClothSpotY},
    {.name = "Ball", .picture = "Football", .glyph = "⚽", .size = 0.5f, .x = 0.9f,
     .y = ClothEntranceObjDragTraits::floor_y},
};

// Garments from the wardrobe's catalogue lying about, for dressing up in the hall too.
struct LooseGarment {
  std::string_view name;
  float x;
};
constexpr LooseGarment kLooseGarments[] = {{"RedVest", 1.9f}, {"CherryShorts", 3.2f}};
constexpr float kFloorLine = ClothEntranceObjDragTraits::floor_y;

constexpr NavRow kButtons[] = {
    {.name = "MainBtn", .x = kLeftX, .y = kTopY, .glyph = "🏠", .ring = rgb(255, 150, 80), .op = "MainClick"},
    {.name = "BeachBtn", .x = kRightX, .y = kTopY, .glyph = "🏖️", .ring = rgb(60, 190, 230), .op = "BeachClick"},
    {.name = "RosterBtn", .x = kRosterButtonX, .y = kRosterButtonY, .glyph = "👫", .ring = rgb(255, 110, 150),
     .op = "ChrctrBtn_Click"},
};

CharacterDef kid(std::string name, Look look, float phase) {
  return {.name = std::move(name), .look = std::move(look), .kind = RigKind::Plain, .sway_phase = phase, .dresses = true};
}

}  // namespace

std::vector<CharacterDef> entrance_characters() {
  return {
      kid("Mia",
          {.skin = rgb(250, 215, 185), .hair = rgb(90, 50, 30), .hair_style = Hair::Ponytail, .eyes = rgb(90, 60, 40),
           .shirt_name = "PinkHeartTee", .shirt = rgb(255, 130, 170), .shirt_trim = rgb(255, 255, 255), .pattern = Pattern::Heart,
           .pants_name = "DenimJeans", .pants = rgb(70, 110, 200), .shoes = rgb(255, 255, 255)},
          0),
      kid("Leo",
          {.skin = rgb(175, 115, 80), .hair = rgb(40, 30, 30), .hair_style = Hair::Curly, .eyes = rgb(60, 40, 30),
           .mouth = Mouth::Grin, .shirt_name = "GreenStripeTee", .shirt = rgb(80, 190, 100), .shirt_trim = rgb(200, 245, 170),
           .pattern = Pattern::Stripes, .pants_name = "KhakiTrousers", .pants = rgb(200, 160, 100), .shoes = rgb(60, 90, 200)},
          1.3f),
      kid("Zoe",
          {.skin = rgb(255, 225, 200), .hair = rgb(230, 110, 40), .hair_style = Hair::Bob, .eyes = rgb(40, 140, 90),
           .freckles = true, .shirt_name = "SunnyDotTee", .shirt = rgb(255, 210, 60), .shirt_trim = rgb(255, 255, 255),
           .pattern = Pattern::Dots, .pants_name = "PurpleSkirt", .pants = rgb(160, 90, 210), .bottom = Bottom::Skirt,
           .shoes = rgb(255, 90, 120)},
          2.1f),
      kid("Omar",
          {.skin = rgb(120, 75, 50), .hair = rgb(25, 20, 20), .hair_style = Hair::Short, .eyes = rgb(50, 35, 25),
           .mouth = Mouth::Open, .shirt_name = "BlueStarTee", .shirt = rgb(60, 150, 240), .shirt_trim = rgb(255, 230, 80),
           .pattern = Pattern::Star, .pants_name = "GreyTrousers", .pants = rgb(110, 115, 130), .shoes = rgb(255, 160, 40)},
          0.7f),
  };
}

AreaScreen<EntranceObj> build_entrance(Builder& b) {
  AreaScreen<EntranceObj> s;
  AreaParts& a = s.parts;
  a = area_skeleton(b, std::string(kEntranceRoot), kEntranceContainer, 0);
  a.camera->add<CamEntranceMove>();
  lay_scenery(b, *a.scenery, kScenery);
  if (eng::Object* frame = a.scenery->find_child("Picture")) deco(b, *frame, kPictureFlower);
  place_props<Entrance_ObjDrag, Entrance_CollectableObj>(b, *a.container, kProps);
  place_props<ClothEntrance_ObjDrag, void>(b, *a.container, kToys);
  for (const LooseGarment& g : kLooseGarments) lay_loose_garment<ClothEntrance_ObjDrag>(b, *a.container, g.name, g.x, kFloorLine);

  // The controller on the container, the roster under the camera.
  EntranceObj& ctl = a.container->add<EntranceObj>();
  s.ctl = &ctl;
  roster_panel(b, a, rgb(255, 190, 140));
  add_roster<Entrance_ChrctrDrag>(b, a, ctl, entrance_characters());
  ctl.ChrctrPopUp = a.panel->ref();
  area_sounds(b, a);
  lay_buttons(b, a, EntranceObj::kTypeName, kButtons);
  a.root->set_active(false);
  return s;
}

AreaExpect entrance_expect() {
  return {.root = kEntranceRoot,
          .container = kEntranceContainer,
          .ops = ops_of(kButtons),
          .sounds = area_sound_names(),
          .objects = {},
          .rig = RigKind::Plain,
          .drags = {{Entrance_ObjDrag::kTypeName, Entrance_CollectableObj::kTypeName},
                    {ClothEntrance_ObjDrag::kTypeName, ""}},
          .prop_names = props_of<EntranceCollectableTraits>(),
          .prop_tags = {kFishTag, kDrinkCanTag},
          .child0 = {{"Mala", "worn look"}},
          .landings = kLandings};
}

}  // namespace ts::scene
