// The home entrance. Its furniture stands where the entrance's drop zones are: the dresser is
// surface C, the dining table surface B (with the glass shelf above it and the laundry basket
// at its right end), the fish tank the fish zone, the drinks cooler the drink-can spot and the
// sideboard surface A. The camera pans between x -3.88 and 3.9.
#include <array>

#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "effects/collectables.h"
#include "objects/obj_drags.h"
#include "props/cam_move.h"
#include "scene/prop_kit.h"
#include "scene/screens.h"
#include "scene/scenery.h"

namespace ts::scene {

namespace {

using art::rgb;

constexpr float kCoolerCentreY = (-2.4f + 1.05f) / 2;
constexpr float kCoolerShelves[] = {0.05f, -0.85f};  // world heights of the shelf tops

eng::PictureRef fish_tank(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  p.round_rect(x0, y0, x1, y1, 0.08f, rgb(90, 120, 140));
  p.round_rect(x0 + 0.06f, y0 + 0.06f, x1 - 0.06f, y1 - 0.18f, 0.05f, art::Painter::Fill(rgb(150, 225, 250), rgb(60, 160, 220)));
  p.rect(x0 + 0.06f, y1 - 0.3f, x1 - 0.06f, y1 - 0.18f, rgb(200, 240, 255));
  // Pebbles and plants on the bottom; the fish swims above them.
  for (int i = 0; i < 14; ++i) {
    const float x = x0 + 0.12f + (w - 0.24f) * static_cast<float>(i) / 13;
    p.circle(x, y0 + 0.12f + 0.03f * static_cast<float>(i % 3), 0.07f, i % 2 ? rgb(240, 200, 120) : rgb(250, 150, 120));
  }
  for (float x : {x0 + 0.25f, x1 - 0.3f}) {
    p.line(x, y0 + 0.1f, x - 0.08f, y0 + 0.75f, 0.07f, rgb(60, 180, 90));
    p.line(x + 0.1f, y0 + 0.1f, x + 0.16f, y0 + 0.6f, 0.06f, rgb(90, 200, 100));
  }
  for (int i = 0; i < 4; ++i) p.circle(x1 - 0.35f + 0.05f * static_cast<float>(i % 2), y0 + 0.7f + 0.25f * static_cast<float>(i), 0.035f, rgb(255, 255, 255, 170));
  p.line(x0 + 0.15f, y1 - 0.45f, x0 + 0.3f, y1 - 0.7f, 0.05f, rgb(255, 255, 255, 120));
  return p.picture("FishTank");
}

eng::PictureRef cooler(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  p.outlined_round_rect(x0, y0, x1, y1, 0.12f, art::Painter::Fill(rgb(245, 250, 255), rgb(205, 220, 235)), rgb(120, 140, 170), 0.03f);
  p.round_rect(x0 + 0.1f, y0 + 0.3f, x1 - 0.1f, y1 - 0.3f, 0.06f, art::Painter::Fill(rgb(190, 235, 255), rgb(150, 210, 245)));
  p.round_rect(x0 + 0.1f, y1 - 0.26f, x1 - 0.1f, y1 - 0.08f, 0.05f, rgb(255, 90, 90));
  // Two shelves inside, under the cans' resting heights (world 0.05 and -0.85).
  for (float y : {kCoolerShelves[0] - kCoolerCentreY, kCoolerShelves[1] - kCoolerCentreY})
    p.rect(x0 + 0.1f, y - 0.05f, x1 - 0.1f, y, rgb(120, 150, 180));
  p.line(x1 - 0.2f, y0 + 0.6f, x1 - 0.2f, y0 + 1.2f, 0.05f, rgb(150, 160, 175));
  p.line(x0 + 0.2f, y1 - 0.5f, x0 + 0.4f, y1 - 0.9f, 0.05f, rgb(255, 255, 255, 160));
  return p.picture("Cooler");
}

// A pendant lamp: a cord from the ceiling, a shade and the glowing bulb under it.
eng::PictureRef pendant_lamp(float w, float h, eng::Color shade) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float y1 = h / 2, y0 = -h / 2, shade_top = y0 + 0.42f;
  p.line(0, y1, 0, shade_top, 0.035f, rgb(120, 100, 90));
  p.ellipse(0, y0 + 0.12f, w * 0.32f, 0.11f, rgb(255, 245, 180, 170));
  p.circle(0, y0 + 0.16f, 0.09f, rgb(255, 240, 150));
  const std::array<float, 8> cone{-0.1f, shade_top, 0.1f, shade_top, w / 2 - 0.02f, y0 + 0.14f, -w / 2 + 0.02f, y0 + 0.14f};
  p.polygon(cone, art::darker(shade, 0.25f));
  const std::array<float, 8> inner{-0.08f, shade_top - 0.03f, 0.08f, shade_top - 0.03f, w / 2 - 0.06f, y0 + 0.17f,
                                   -w / 2 + 0.06f, y0 + 0.17f};
  p.polygon(inner, art::Painter::Fill(art::lighter(shade, 0.2f), shade));
  p.rect(-0.06f, shade_top - 0.02f, 0.06f, shade_top + 0.06f, rgb(200, 170, 90));
  return p.picture("PendantLamp");
}

// A wall mirror: a gold frame round pale glass with two streaks of shine.
eng::PictureRef mirror(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  p.outlined_round_rect(-w / 2 + 0.02f, -h / 2 + 0.02f, w / 2 - 0.02f, h / 2 - 0.02f, 0.12f, rgb(255, 200, 90),
                        rgb(200, 140, 40), 0.02f);
  p.round_rect(-w / 2 + 0.1f, -h / 2 + 0.1f, w / 2 - 0.1f, h / 2 - 0.1f, 0.08f,
               art::Painter::Fill(rgb(225, 245, 255), rgb(170, 215, 240)));
  p.line(-w / 2 + 0.25f, h / 2 - 0.3f, -w / 2 + 0.6f, h / 2 - 0.75f, 0.07f, rgb(255, 255, 255, 170));
  p.line(-w / 2 + 0.3f, h / 2 - 0.65f, -w / 2 + 0.5f, h / 2 - 0.9f, 0.04f, rgb(255, 255, 255, 140));
  return p.picture("Mirror");
}

// A wooden rail with two pegs, for the coat by the door.
eng::PictureRef peg_rail(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  const eng::Color wood = rgb(180, 120, 70);
  p.outlined_round_rect(-w / 2, -h / 2 + 0.06f, w / 2, h / 2, 0.04f, art::Painter::Fill(art::lighter(wood, 0.15f), wood),
                        art::darker(wood, 0.3f), 0.02f);
  for (float x : {-w / 4, w / 4}) p.outlined_circle(x, -h / 2 + 0.08f, 0.06f, rgb(255, 215, 90), rgb(170, 120, 30), 0.015f);
  return p.picture("PegRail");
}

CharacterDef kid(std::string name, Look look, float phase) {
  return {.name = std::move(name), .look = std::move(look), .kind = RigKind::Plain, .sway_phase = phase};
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
  eng::Object& sc = *a.scenery;

  // The room.
  put(b, sc, "Wall", paint::wall(18, 5.8f, rgb(255, 228, 200), rgb(255, 205, 170)), -9, -2.4f, 9, 3.4f, 0);
  put(b, sc, "Floor", paint::planks(18, 1.1f, rgb(205, 150, 100)), -9, -3.35f, 9, -2.25f, 1);
  put(b, sc, "Rug", paint::rug(4.6f, 0.8f, rgb(255, 140, 120), rgb(255, 220, 120)), -2.3f, -3.2f, 2.3f, -2.4f, 2);
  put(b, sc, "WindowLeft", paint::window(1.3f, 1.9f, rgb(255, 255, 255), rgb(110, 200, 255), rgb(200, 240, 255)), -6.0f, 0.3f, -4.7f, 2.2f, 2);
  put(b, sc, "WindowTank", paint::window(2.1f, 1.4f, rgb(255, 255, 255), rgb(110, 200, 255), rgb(200, 240, 255)), -1.35f, 1.55f, 0.75f, 2.95f, 2);
  put(b, sc, "Door", paint::door(1.9f, 4.2f, rgb(90, 170, 230)), 5.65f, -2.35f, 7.55f, 1.85f, 2);
  put(b, sc, "Doormat", paint::rug(1.8f, 0.4f, rgb(150, 100, 60), rgb(200, 150, 90)), 5.7f, -2.7f, 7.5f, -2.3f, 3);

  // Surface C: the dresser, with a mirror above it.
  put(b, sc, "Dresser", paint::cabinet(2.0f, 1.45f, rgb(230, 160, 110), 3), -8.1f, -2.35f, -6.1f, -0.9f, 4);
  put(b, sc, "Mirror", mirror(1.2f, 1.4f), -7.7f, 0.5f, -6.5f, 1.9f, 3);
  // Surface B: the dining table, the glass shelf above it, the laundry basket at its right end.
  put(b, sc, "Table", paint::table(2.7f, 1.55f, rgb(200, 130, 80)), -4.8f, -2.45f, -2.1f, -0.9f, 4);
  put(b, sc, "GlassShelf", paint::shelf(1.5f, 0.35f, rgb(180, 120, 70)), -4.72f, -0.27f, -3.22f, 0.08f, 4);
  deco(b, sc, "🧺", -2.6f, -0.62f, 0.7f, 6);
  deco(b, sc, "🪴", -5.45f, -1.7f, 1.2f, 5);
  // The fish zone: a tank on a little cabinet.
  // The tank sits low enough that a fish landing at -0.55 swims above the pebbles.
  put(b, sc, "TankCabinet", paint::cabinet(1.5f, 1.25f, rgb(120, 170, 210), 2), -1.06f, -2.35f, 0.44f, -1.1f, 4);
  put(b, sc, "FishTank", fish_tank(1.42f, 2.1f), -1.02f, -1.1f, 0.4f, 1.0f, 5);
  // The drink-can spot: a cooler with two shelves.
  put(b, sc, "Cooler", cooler(1.1f, 3.45f), 1.5f, -2.4f, 2.6f, 1.05f, 4);
  deco(b, sc, "🎒", 3.05f, -2.07f, 0.75f, 5);
  // Surface A: the sideboard by the door, a lamp on the wall above.
  put(b, sc, "Sideboard", paint::cabinet(1.9f, 0.95f, rgb(150, 200, 120), 2), 3.45f, -2.4f, 5.35f, -1.45f, 4);
  put(b, sc, "Picture", paint::frame(1.2f, 0.9f, rgb(200, 120, 70), rgb(170, 230, 160)), 3.8f, 0.6f, 5.0f, 1.5f, 3);
  deco(b, sc, "🌻", 4.4f, 1.05f, 0.55f, 6);
  deco(b, sc, "🕒", -3.45f, 1.4f, 0.75f, 5);
  deco(b, sc, "🖼️", -2.2f, 0.9f, 0.8f, 5);
  // The coat hangs on its peg rail by the door, the boots stand below it.
  put(b, sc, "PegRail", peg_rail(1.0f, 0.24f), 7.6f, 0.62f, 8.6f, 0.86f, 4);
  deco(b, sc, "🧥", 8.1f, 0.2f, 1.0f, 5);
  deco(b, sc, "👢", 8.1f, -2.2f, 0.6f, 5);
  // Two lamps hang from the ceiling in the gaps that the UI buttons leave at every resting
  // place of the camera (its start and both pan ends).
  put(b, sc, "LampLeft", pendant_lamp(0.7f, 1.3f, rgb(255, 170, 90)), -2.55f, 2.1f, -1.85f, 3.4f, 5);
  put(b, sc, "LampRight", pendant_lamp(0.7f, 1.3f, rgb(255, 170, 90)), 1.85f, 2.1f, 2.55f, 3.4f, 5);

  // The props, resting where the drop rules put them: the fish in its tank, the juice in the
  // cooler, the glasses on their shelf, hats, the necklace and food on the surfaces.
  eng::Object& ctn = *a.container;
  auto prop = [&](const PropDef& d) { return add_prop<Entrance_ObjDrag, Entrance_CollectableObj>(b, ctn, d); };
  prop({.name = "Fish", .picture = art::emoji("Fish", "🐠", 0.6f), .x = -0.35f, .y = 0.35f, .tag = "Fish"});
  prop({.name = "Food", .picture = art::emoji("Juice", "🧃", 0.55f), .x = 1.8f, .y = kCoolerShelves[0] + 0.28f, .tag = "DrinkCan"});
  prop({.name = "Food", .picture = art::emoji("Soda", "🥤", 0.55f), .x = 2.25f, .y = kCoolerShelves[1] + 0.28f, .tag = "DrinkCan"});
  prop({.name = "Glass", .picture = art::emoji("Glasses", "👓", 0.55f), .x = -4.0f, .y = 0.2f, .box_h = 0.3f});
  prop({.name = "Hat", .picture = art::emoji("TopHat", "🎩", 0.6f), .x = 4.0f, .y = -1.15f});
  prop({.name = "Hat", .picture = art::emoji("SunHat", "👒", 0.65f), .x = -7.4f, .y = -0.58f});
  Node mala = prop({.name = "Mala", .picture = art::emoji("Necklace", "📿", 0.5f), .x = -4.4f, .y = -0.53f});
  b.obj("MalaWorn", mala).sprite({.picture = necklace_worn(), .order = kPropOrder, .layer = "Default"}).active(false);
  prop({.name = "Food", .picture = art::emoji("Apple", "🍎", 0.5f), .x = -3.65f, .y = -0.62f});
  prop({.name = "Food", .picture = art::emoji("Cookie", "🍪", 0.5f), .x = -3.1f, .y = -0.62f});
  prop({.name = "Collecter", .picture = art::emoji("Teddy", "🧸", 0.6f), .x = -6.7f, .y = -0.58f});
  prop({.name = "Collecter", .picture = art::emoji("Lollipop", "🍭", 0.5f), .x = 4.7f, .y = -1.15f});
  // Toys without a collectable: the laundry basket's cloth spot, else the floor.
  add_prop<ClothEntrance_ObjDrag, void>(b, ctn, {.name = "Socks", .picture = art::emoji("Socks", "🧦", 0.5f), .x = -2.6f, .y = -0.767f});
  add_prop<ClothEntrance_ObjDrag, void>(b, ctn, {.name = "Ball", .picture = art::emoji("Football", "⚽", 0.5f), .x = 0.9f, .y = -2.98f});

  // The controller on the container, the roster under the camera.
  EntranceObj& ctl = a.container->add<EntranceObj>();
  s.ctl = &ctl;
  roster_panel(b, a, rgb(255, 190, 140));
  add_roster<Entrance_ChrctrDrag>(b, a, ctl, entrance_characters());
  ctl.ChrctrPopUp = a.panel->ref();
  area_sounds(b, a);

  nav_button(b, a, "MainBtn", kLeftX, kTopY, "🏠", rgb(255, 150, 80), "EntranceObj", "MainClick");
  nav_button(b, a, "BeachBtn", kRightX, kTopY, "🏖️", rgb(60, 190, 230), "EntranceObj", "BeachClick");
  nav_button(b, a, "RosterBtn", kRosterButtonX, kRosterButtonY, "👫", rgb(255, 110, 150), "EntranceObj", "ChrctrBtn_Click");
  a.root->set_active(false);
  return s;
}

}  // namespace ts::scene
