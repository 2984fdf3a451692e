// The wardrobe. The open shelving unit on the left holds shelves 1 to 4, the side dresser is
// the side surface with the towel rail (the towel spot) on its front, and the big closet on the
// right shows the two clothes collections: shirts ("ShirtsCollections") on the left rail,
// trousers ("PantsCollections") on the right. The camera pans between x -3.39 and 3.37.
#include <initializer_list>

#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "effects/collectables.h"
#include "objects/obj_drags.h"
#include "props/cam_move.h"
#include "scene/prop_kit.h"
#include "scene/check_expect.h"
#include "scene/screens.h"
#include "scene/scenery.h"

namespace ts::scene {

namespace {

using art::rgb;

// Shelf boards: the props' landing heights minus half a prop.
constexpr float kShelfTops[] = {-1.38f, -0.47f, 0.5f, 1.39f};

eng::PictureRef shelving(float w, float h, eng::Color wood) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  const eng::Color dark = art::darker(wood, 0.3f);
  p.outlined_round_rect(x0, y0, x1, y1, 0.08f, art::darker(wood, 0.12f), dark, 0.03f);
  p.rect(x0 + 0.12f, y0 + 0.1f, x1 - 0.12f, y1 - 0.12f, art::Painter::Fill(art::darker(wood, 0.3f), art::darker(wood, 0.2f)));
  // Boards, in the unit's own frame: the unit stands on the floor at world y -2.35.
  for (float top : kShelfTops) {
    const float y = top - (-2.35f + h / 2);
    p.outlined_round_rect(x0 + 0.05f, y - 0.12f, x1 - 0.05f, y, 0.03f, art::Painter::Fill(art::lighter(wood, 0.15f), wood), dark, 0.02f);
  }
  p.rect(x0 + 0.05f, y0, x1 - 0.05f, y0 + 0.12f, dark);
  return p.picture("Shelving");
}

eng::PictureRef closet(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  const eng::Color wood = rgb(250, 240, 230), dark = rgb(190, 150, 120);
  p.outlined_round_rect(x0, y0, x1, y1, 0.12f, wood, dark, 0.04f);
  p.round_rect(x0 + 0.18f, y0 + 0.25f, x1 - 0.18f, y1 - 0.35f, 0.06f, art::Painter::Fill(rgb(255, 225, 235), rgb(240, 200, 220)));
  // Two rails and a mirror between them.
  for (float cx : {-1.45f, 1.45f}) p.rect(cx - 0.75f, y1 - 1.0f, cx + 0.75f, y1 - 0.92f, rgb(190, 190, 200));
  p.outlined_round_rect(-0.55f, y0 + 0.6f, 0.55f, y1 - 0.9f, 0.5f, art::Painter::Fill(rgb(215, 240, 255), rgb(170, 215, 245)), rgb(255, 200, 90), 0.06f);
  p.line(-0.25f, 0.4f, 0.05f, 0.0f, 0.06f, rgb(255, 255, 255, 150));
  p.rect(x0 + 0.1f, y1 - 0.3f, x1 - 0.1f, y1, rgb(255, 170, 190));
  return p.picture("Closet");
}

eng::PictureRef towel_rail(float w) {
  art::Painter p(w, 0.2f, 60);
  p.line(-w / 2 + 0.06f, 0, w / 2 - 0.06f, 0, 0.06f, rgb(200, 200, 215));
  for (float s : {-1.0f, 1.0f}) p.circle(s * (w / 2 - 0.06f), 0, 0.07f, rgb(170, 170, 190));
  return p.picture("TowelRail");
}

// A stack of folded jumpers, one colour per layer from the bottom up.
eng::PictureRef folded_stack(std::string name, float w, std::initializer_list<eng::Color> colours) {
  const float layer = 0.12f;
  const float h = layer * static_cast<float>(colours.size()) + 0.02f;
  art::Painter p(w, h, art::kSceneryDensity);
  float y = -h / 2;
  int i = 0;
  for (eng::Color c : colours) {
    const float inset = 0.02f * static_cast<float>(i++ % 2);
    p.outlined_round_rect(-w / 2 + inset, y, w / 2 - inset, y + layer, 0.05f, art::Painter::Fill(art::lighter(c, 0.12f), c),
                          art::darker(c, 0.3f), 0.015f);
    p.line(-w / 2 + 0.12f, y + layer * 0.55f, w / 2 - 0.12f, y + layer * 0.55f, 0.012f, art::darker(c, 0.15f));
    y += layer;
  }
  return p.picture(std::move(name));
}

// A shoe box with its lid.
eng::PictureRef shoe_box(float w, float h, eng::Color c) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float y0 = -h / 2, y1 = h / 2;
  p.outlined_round_rect(-w / 2 + 0.03f, y0, w / 2 - 0.03f, y1 - 0.08f, 0.03f, art::Painter::Fill(art::lighter(c, 0.1f), c),
                        art::darker(c, 0.3f), 0.015f);
  p.outlined_round_rect(-w / 2, y1 - 0.12f, w / 2, y1, 0.03f, art::lighter(c, 0.2f), art::darker(c, 0.3f), 0.015f);
  p.round_rect(-0.1f, y0 + 0.08f, 0.1f, y0 + 0.16f, 0.02f, rgb(255, 255, 255, 200));
  return p.picture("ShoeBox");
}

CharacterDef kid(std::string name, Look look, float phase) {
  return {.name = std::move(name), .look = std::move(look), .kind = RigKind::Plain, .sway_phase = phase};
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
  eng::Object& sc = *a.scenery;

  put(b, sc, "Wall", {.picture = paint::wall(17, 5.8f, rgb(225, 235, 255), rgb(200, 215, 255)), .rect = {-8.5f, -2.4f, 8.5f, 3.4f}, .order = 0});
  put(b, sc, "Floor", {.picture = paint::planks(17, 1.1f, rgb(225, 175, 120)), .rect = {-8.5f, -3.35f, 8.5f, -2.25f}, .order = 1});
  put(b, sc, "Rug", {.picture = paint::rug(4.2f, 0.8f, rgb(140, 200, 255), rgb(255, 255, 255)), .rect = {-2.1f, -3.2f, 2.1f, -2.4f}, .order = 2});
  put(b, sc, "Window", {.picture = paint::window(1.6f, 1.72f, rgb(255, 255, 255), rgb(120, 205, 255), rgb(210, 240, 255)), .rect = {-8.0f, 0.3f, -6.4f, 2.02f}, .order = 2});
  deco(b, sc, {.glyph = "🪴", .x = -6.55f, .y = -1.85f, .size = 0.95f, .order = 5});

  // Shelves 1 to 4.
  // Its top stays below the beach button at every resting place of the camera.
  put(b, sc, "Shelving", {.picture = shelving(3.25f, 4.45f, rgb(210, 150, 100)), .rect = {-6.0f, -2.35f, -2.75f, 2.1f}, .order = 4});
  // Folded jumpers and a shoe box in the gaps between the props' resting places.
  auto on_shelf = [&](const char* name, eng::PictureRef pic, float x, int shelf) {
    const float top = kShelfTops[shelf];
    put(b, sc, name, {.picture = pic, .rect = {x - pic->width / 2, top, x + pic->width / 2, top + pic->height}, .order = 5});
  };
  on_shelf("Jumpers", folded_stack("Jumpers", 0.7f, {rgb(120, 170, 255), rgb(255, 200, 80), rgb(255, 130, 160)}), -5.3f, 1);
  on_shelf("Jumpers", folded_stack("Jumpers", 0.7f, {rgb(140, 220, 160), rgb(200, 160, 255)}), -3.35f, 1);
  on_shelf("Jumpers", folded_stack("Jumpers", 0.6f, {rgb(255, 170, 120), rgb(120, 210, 230)}), -4.35f, 3);
  on_shelf("ShoeBox", shoe_box(0.6f, 0.34f, rgb(255, 190, 210)), -4.4f, 0);
  // The side surface, with the towel rail on its front.
  put(b, sc, "SideDresser", {.picture = paint::cabinet(1.95f, 1.33f, rgb(255, 180, 200), 2), .rect = {-1.92f, -2.35f, 0.03f, -1.02f}, .order = 4});
  put(b, sc, "TowelRail", {.picture = towel_rail(1.3f), .rect = {-1.55f, -1.3f, -0.25f, -1.1f}, .order = 6});
  put(b, sc, "Poster", {.picture = paint::frame(1.3f, 1.0f, rgb(255, 170, 200), rgb(255, 252, 235)), .rect = {-1.6f, 0.7f, -0.3f, 1.7f}, .order = 3});
  deco(b, sc, {.glyph = "🌈", .x = -0.95f, .y = 1.2f, .size = 0.7f, .order = 4});
  deco(b, sc, {.glyph = "🕒", .x = 0.6f, .y = 2.2f, .size = 0.7f, .order = 4});

  // The closet with the two collections.
  put(b, sc, "Closet", {.picture = closet(4.9f, 5.2f), .rect = {1.35f, -2.35f, 6.25f, 2.85f}, .order = 3});
  // The collections' parents, where filed garments go (the return zones lie around them).
  b.obj("ShirtsCollections", *a.container).at(2.39f, 0.34f);
  b.obj("PantsCollections", *a.container).at(5.2f, 0.33f);
  // Things at the closet's foot.
  deco(b, sc, {.glyph = "🧳", .x = 7.3f, .y = -1.95f, .size = 0.9f, .order = 5});
  deco(b, sc, {.glyph = "👠", .x = 2.0f, .y = -2.0f, .size = 0.45f, .order = 5});
  deco(b, sc, {.glyph = "🧣", .x = 5.0f, .y = -1.95f, .size = 0.55f, .order = 5});

  // Shelf props, resting at the shelves' landing heights; the towel on its rail.
  eng::Object& ctn = *a.container;
  auto prop = [&](const PropDef& d) { return add_prop<ClothDup_ObjDrag, ClothCScene_CollectableObj>(b, ctn, d); };
  prop({.name = "Hat", .picture = art::emoji("Cap", "🧢", 0.6f), .x = -5.1f, .y = 1.659f});
  prop({.name = "Hat", .picture = art::emoji("SunHat", "👒", 0.65f), .x = -3.6f, .y = 1.659f});
  prop({.name = "Glass", .picture = art::emoji("Sunglasses", "🕶️", 0.55f), .x = -4.3f, .y = -0.2f, .box_h = 0.3f});
  prop({.name = "Collecter", .picture = art::emoji("Handbag", "👜", 0.55f), .x = -5.2f, .y = 0.77f});
  prop({.name = "Collecter", .picture = art::emoji("Umbrella", "🌂", 0.6f), .x = -3.5f, .y = 0.77f});
  // A shoe's child 0 is the other shoe of the pair, shown while worn (one foot apart).
  Node sneaker = prop({.name = "Shoe", .picture = art::emoji("Sneaker", "👟", 0.42f), .x = -5.1f, .y = -1.11f});
  b.obj("OtherShoe", sneaker).at(-0.21f, 0).flip().sprite({.picture = art::emoji("Sneaker", "👟", 0.42f), .order = kPropOrder, .layer = "Default"}).active(false);
  Node boot = prop({.name = "Shoe", .picture = art::emoji("Boot", "👢", 0.45f), .x = -3.7f, .y = -1.11f});
  b.obj("OtherShoe", boot).at(-0.21f, 0).flip().sprite({.picture = art::emoji("Boot", "👢", 0.45f), .order = kPropOrder, .layer = "Default"}).active(false);
  prop({.name = "Collecter", .picture = art::emoji("Ribbon", "🎀", 0.45f), .x = -0.6f, .y = -0.75f});
  // The towel lies folded on its rail; carried, it hangs open (its child 0).
  Node towel = prop({.name = "Towel", .picture = towel_folded(rgb(80, 200, 230)), .x = -0.9f, .y = -1.45f});
  b.obj("HangingTowel", towel).sprite({.picture = towel_hanging(rgb(80, 200, 230)), .order = kPropOrder, .layer = "Default"}).active(false);

  ClothCSceneObj& ctl = a.container->add<ClothCSceneObj>();
  s.ctl = &ctl;
  roster_panel(b, a, rgb(170, 190, 255));
  add_roster<ClothCScene_ChrctrDrag>(b, a, ctl, wardrobe_characters());
  ctl.ChrctrPopUp = a.panel->ref();
  area_sounds(b, a);

  nav_button(b, a, "BeachBtn", kLeftX, kTopY, "🏖️", rgb(60, 190, 230), "ClothCSceneObj", "BeachClick");
  nav_button(b, a, "RosterBtn", kRosterButtonX, kRosterButtonY, "👫", rgb(255, 110, 150), "ClothCSceneObj", "ChrctrBtn_Click");
  a.root->set_active(false);
  return s;
}

AreaExpect wardrobe_expect() {
  return {.root = kClothRoot,
          .container = kClothContainer,
          .ops = {"BeachClick", "ChrctrBtn_Click"},
          .sounds = area_sound_names(),
          .objects = {"PantsCollections", "ShirtsCollections"},
          .rig = RigKind::Plain,
          .drags = {{ClothDup_ObjDrag::kTypeName, ClothCScene_CollectableObj::kTypeName},
                    {ClothCScene_ObjDrag::kTypeName, ""},
                    {BeachScene_ObjDrag::kTypeName, ""}},
          .prop_names = {"Hat", "Glass", "Collecter", "Shoe", "Towel"},
          .child0 = {{"Shoe", "second shoe"}, {"Towel", "hanging towel"}}};
}

}  // namespace ts::scene
