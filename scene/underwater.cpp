// The underwater world: a sandy sea floor with three flat rocks (the three surfaces props hop
// onto), seaweed, coral, a treasure chest and two mermaids. The camera pans between x -2.37
// and 2.39.
#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "platform/render/renderers.h"
#include "effects/collectables.h"
#include "objects/obj_drags.h"
#include "props/cam_move.h"
#include "scene/prop_kit.h"
#include "objects/underwater_zones.h"
#include "scene/check_expect.h"
#include "scene/screens.h"
#include "scene/scenery.h"
#include "scene/sounds.h"

namespace ts::scene {

namespace {

using art::rgb;

CharacterDef kid(std::string name, Look look, float phase) {
  return {.name = std::move(name), .look = std::move(look), .kind = RigKind::Underwater, .sway_phase = phase};
}

eng::PictureRef chest_picture() {
  art::Painter p(1.3f, 1.0f, 60);
  p.outlined_round_rect(-0.6f, -0.45f, 0.6f, 0.15f, 0.06f, art::Painter::Fill(rgb(190, 120, 60), rgb(140, 80, 40)), rgb(90, 50, 20), 0.03f);
  p.outlined_round_rect(-0.62f, 0.1f, 0.62f, 0.45f, 0.25f, art::Painter::Fill(rgb(210, 140, 70), rgb(170, 100, 50)), rgb(90, 50, 20), 0.03f);
  for (float x : {-0.4f, 0.4f}) p.rect(x - 0.06f, -0.45f, x + 0.06f, 0.45f, rgb(255, 210, 80));
  p.outlined_round_rect(-0.1f, -0.05f, 0.1f, 0.2f, 0.04f, rgb(255, 220, 90), rgb(170, 120, 30), 0.02f);
  for (int i = 0; i < 5; ++i) p.circle(-0.3f + 0.15f * static_cast<float>(i), 0.47f, 0.07f, rgb(255, 220, 60));
  return p.picture("Chest");
}

}  // namespace

std::vector<CharacterDef> underwater_characters() {
  return {
      kid("Ivy",
          {.skin = rgb(250, 215, 190), .hair = rgb(60, 40, 120), .hair_style = Hair::Long, .eyes = rgb(60, 120, 200),
           .goggles = true, .shirt_name = "WaveSwimTop", .shirt = rgb(255, 90, 150), .shirt_trim = rgb(255, 255, 255),
           .pattern = Pattern::Dots, .sleeveless = true, .pants_name = "WaveSwimShorts", .pants = rgb(255, 90, 150),
           .bottom = Bottom::Shorts, .shoes = rgb(60, 200, 220)},
          0.5f),
      kid("Finn",
          {.skin = rgb(200, 140, 100), .hair = rgb(230, 190, 90), .hair_style = Hair::Short, .eyes = rgb(50, 120, 90),
           .mouth = Mouth::Grin, .goggles = true, .shirt_name = "RashGuard", .shirt = rgb(40, 170, 240),
           .shirt_trim = rgb(255, 230, 80), .pattern = Pattern::Stripes, .pants_name = "OrangeTrunks", .pants = rgb(255, 140, 40),
           .bottom = Bottom::Shorts, .shoes = rgb(40, 60, 160)},
          1.2f),
      kid("Luna",
          {.skin = rgb(140, 95, 65), .hair = rgb(25, 20, 25), .hair_style = Hair::Buns, .eyes = rgb(60, 40, 30),
           .goggles = true, .shirt_name = "StarSwimTop", .shirt = rgb(150, 90, 230), .shirt_trim = rgb(255, 230, 90),
           .pattern = Pattern::Star, .sleeveless = true, .pants_name = "StarSwimShorts", .pants = rgb(150, 90, 230),
           .bottom = Bottom::Shorts, .shoes = rgb(255, 200, 60)},
          2.0f),
      kid("Theo",
          {.skin = rgb(250, 220, 195), .hair = rgb(150, 80, 40), .hair_style = Hair::Curly, .eyes = rgb(90, 60, 40),
           .mouth = Mouth::Open, .freckles = true, .goggles = true, .shirt_name = "LimeRashGuard", .shirt = rgb(140, 220, 60),
           .shirt_trim = rgb(255, 255, 255), .pattern = Pattern::Plain, .pants_name = "NavyTrunks", .pants = rgb(40, 60, 140),
           .bottom = Bottom::Shorts, .shoes = rgb(255, 90, 90)},
          2.8f),
  };
}

AreaScreen<UnderWaterObj> build_underwater(Builder& b) {
  AreaScreen<UnderWaterObj> s;
  AreaParts& a = s.parts;
  a = area_skeleton(b, std::string(kUnderwaterRoot), kUnderWaterContainer, 0);
  a.camera->add<CamUnderWaterMove>();
  a.camera->get<eng::Camera>()->background[0] = 0.1f;
  eng::Object& sc = *a.scenery;

  put(b, sc, "Water", {.picture = art::rect("Water", rgb(60, 190, 235), rgb(10, 70, 150), 15, 6.8f), .rect = {-7.5f, -3.4f, 7.5f, 3.4f}, .order = 0});
  put(b, sc, "Rays", {.picture = paint::light_rays(15, 5.5f), .rect = {-7.5f, -2.0f, 7.5f, 3.4f}, .order = 1});
  put(b, sc, "Seabed", {.picture = paint::sand(15, 1.5f, rgb(240, 215, 150), rgb(210, 175, 110)), .rect = {-7.5f, -3.4f, 7.5f, -1.9f}, .order = 2});
  // The three surfaces: flat-topped rocks whose tops meet the props that land on them.
  put(b, sc, "Rock1", {.picture = paint::rock(1.2f, 1.16f, rgb(150, 140, 170), 3), .rect = {-1.56f, -2.7f, -0.36f, -1.54f}, .order = 4});
  put(b, sc, "Rock2", {.picture = paint::rock(1.2f, 1.1f, rgb(120, 150, 160), 5), .rect = {-3.02f, -2.6f, -1.82f, -1.5f}, .order = 4});
  put(b, sc, "Rock3", {.picture = paint::rock(1.1f, 1.5f, rgb(170, 130, 120), 9), .rect = {-5.55f, -2.7f, -4.45f, -1.2f}, .order = 4});
  put(b, sc, "BigRock", {.picture = paint::rock(2.4f, 1.8f, rgb(110, 120, 150), 13), .rect = {4.4f, -2.8f, 6.8f, -1.0f}, .order = 3});
  put(b, sc, "Seaweed1", {.picture = paint::seaweed(0.9f, 2.4f, rgb(40, 170, 90)), .rect = {-6.9f, -2.6f, -6.0f, -0.2f}, .order = 3});
  put(b, sc, "Seaweed2", {.picture = paint::seaweed(0.8f, 2.0f, rgb(60, 190, 110)), .rect = {-3.9f, -2.5f, -3.1f, -0.5f}, .order = 3});
  put(b, sc, "Seaweed3", {.picture = paint::seaweed(0.9f, 2.6f, rgb(40, 160, 100)), .rect = {2.6f, -2.6f, 3.5f, 0.0f}, .order = 3});
  put(b, sc, "Coral1", {.picture = paint::coral(1.2f, 1.3f, rgb(255, 110, 140)), .rect = {0.3f, -2.5f, 1.5f, -1.2f}, .order = 3});
  put(b, sc, "Coral2", {.picture = paint::coral(1.0f, 1.1f, rgb(255, 170, 60)), .rect = {6.1f, -2.4f, 7.1f, -1.3f}, .order = 3});
  put(b, sc, "Chest", {.picture = chest_picture(), .rect = {1.6f, -2.65f, 2.9f, -1.65f}, .order = 4});
  deco(b, sc, {.glyph = "🐙", .x = -6.2f, .y = 1.45f, .size = 0.9f, .order = 5});
  deco(b, sc, {.glyph = "🐢", .x = 3.9f, .y = 2.0f, .size = 1.0f, .order = 5});
  deco(b, sc, {.glyph = "🐠", .x = -1.6f, .y = 1.75f, .size = 0.55f, .order = 5});
  deco(b, sc, {.glyph = "🐟", .x = 0.9f, .y = 1.5f, .size = 0.5f, .order = 5});
  deco(b, sc, {.glyph = "🦑", .x = 6.4f, .y = 0.6f, .size = 0.8f, .order = 5});
  deco(b, sc, {.glyph = "🦀", .x = 4.0f, .y = -2.9f, .size = 0.45f, .order = 5});
  // Drifting bubbles from the seabed.
  for (float x : {-5.0f, 0.9f, 5.2f}) {
    auto& ps = b.obj("SeaBubbles", sc).at(x, -2.4f).add<eng::ParticleSystem>();
    ps.kind = eng::ParticleSystem::Kind::Bubbles;
    ps.rate = 2;
    ps.lifetime = 4;
    ps.spread = 0.2f;
    ps.speed = 0.9f;
    ps.sorting_layer = "Background";
    ps.sorting_order = 6;
  }

  // The two mermaids, each with her sparkle effect (silent until her button is pressed).
  Node mermaid1 = deco(b, sc, {.glyph = "🧜‍♀️", .x = -6.3f, .y = -0.9f, .size = 1.6f, .order = 6});
  Node mermaid2 = deco(b, sc, {.glyph = "🧜", .x = 5.6f, .y = 0.2f, .size = 1.5f, .order = 6});
  auto sparkles = [&](Node& m, const char* name) -> eng::Object& {
    Node n = b.obj(name, m).at(0, 0.3f);
    auto& ps = n.add<eng::ParticleSystem>();
    ps.kind = eng::ParticleSystem::Kind::Sparkles;
    ps.play_on_awake = false;
    ps.rate = 14;
    ps.spread = 0.6f;
    ps.sorting_layer = "Background";
    ps.sorting_order = 7;
    return n;
  };
  eng::Object& par1 = sparkles(mermaid1, "Mermaid_Par1");
  eng::Object& par2 = sparkles(mermaid2, "Mermaid_Par2");

  // Coins and a crown on the rocks, shells on the sand.
  eng::Object& ctn = *a.container;
  auto prop = [&](const PropDef& d) { return add_prop<UW_ObjDrag, UW_CollectableObj>(b, ctn, d); };
  prop({.name = "GoldCoin", .picture = art::emoji("Coin", "🪙", 0.45f), .x = -1.0f, .y = -1.4f, .order = kUWCoinLooseOrder});
  prop({.name = "GoldCoin", .picture = art::emoji("Coin", "🪙", 0.45f), .x = -2.45f, .y = -1.35f, .order = kUWCoinLooseOrder});
  prop({.name = "GoldCoin", .picture = art::emoji("Coin", "🪙", 0.45f), .x = 2.25f, .y = -1.4f, .order = kUWCoinLooseOrder});
  prop({.name = "Crown", .picture = art::emoji("Crown", "👑", 0.55f), .x = -5.0f, .y = -1.008f, .order = kUWCoinLooseOrder});
  prop({.name = "Shell", .picture = art::emoji("Shell", "🐚", 0.45f), .x = 0.9f, .y = -2.7f, .order = kUWCoinLooseOrder});
  prop({.name = "Starfish", .picture = art::emoji("Starfish", "⭐", 0.45f), .x = -0.9f, .y = -2.7f, .order = kUWCoinLooseOrder});

  UnderWaterObj& ctl = a.container->add<UnderWaterObj>();
  s.ctl = &ctl;
  ctl.Mermaid_Par1 = par1.ref();
  ctl.Mermaid_Par2 = par2.ref();
  roster_panel(b, a, rgb(90, 200, 230));
  add_roster<UW_ChrctrDrag>(b, a, ctl, underwater_characters());
  ctl.ChrctrPopUp = a.panel->ref();
  area_sounds(b, a);
  b.obj("ReefSound", *a.root->find_child("Sounds"))
      .sound({.clip = std::string(clips::kReef), .loop = true, .volume = 0.7f, .play_on_awake = true});

  nav_button(b, a, "BeachBtn", kLeftX, kTopY, "🏖️", rgb(60, 190, 230), "UnderWaterObj", "BeachBtnClick");
  nav_button(b, a, "RosterBtn", kRosterButtonX, kRosterButtonY, "👫", rgb(255, 110, 150), "UnderWaterObj", "ChrctrBtn_Click");
  // Closes the open roster; shown only while it is open.
  Node close = nav_button(b, a, "PopChrctr_Down", kRosterButtonX + 130, kRosterButtonY, "🔽", rgb(90, 200, 230),
                          "UnderWaterObj", "PopChrctr_Down");
  close.add<ShowWhileRosterOpen<UnderWaterObj>>();
  a.root->set_active(false);
  return s;
}

AreaExpect underwater_expect() {
  return {.root = kUnderwaterRoot,
          .container = kUnderWaterContainer,
          .ops = {"BeachBtnClick", "ChrctrBtn_Click", "PopChrctr_Down"},
          .sounds = {"DownSound", "UpSound", "EatingSound"},
          .objects = {},
          .rig = RigKind::Underwater,
          .drags = {{UW_ObjDrag::kTypeName, UW_CollectableObj::kTypeName}},
          .prop_names = {"GoldCoin", "Crown"},
          .landings = underwater::kLandings};
}

}  // namespace ts::scene
