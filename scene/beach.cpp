// The beach: from the music stage at the far left (x < -56: the drum kit, the music system,
// the watermelon crate and the ice-cream machine) past the bay with the submarine and the boat,
// the lifeguard tower and the sand, to the ice-cream cart, the picnic table and the two food
// stalls at the right end. The camera pans between x -74.785 and 6.56.
#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "props/cam_move.h"
#include "scene/screens.h"
#include "scene/scenery.h"
#include "scene/sounds.h"

namespace ts::scene {

namespace {

using art::rgb;

constexpr float kLeft = -80.5f, kRight = 12.5f;  // a little beyond what the camera can show
constexpr float kBayLeft = -53.0f, kBayRight = -29.5f;  // where the sea reaches the bottom

eng::PictureRef stage_front(float w, float h) {
  art::Painter p(w, h, 20);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  p.rect(x0, y0, x1, y1, art::Painter::Fill(rgb(170, 100, 60), rgb(120, 70, 40)));
  p.rect(x0, y1 - 0.18f, x1, y1, rgb(210, 140, 80));
  for (float x = x0 + 0.8f; x < x1; x += 1.6f) p.rect(x, y0, x + 0.05f, y1 - 0.18f, rgb(100, 55, 30));
  for (float x = x0 + 0.6f; x < x1; x += 2.4f) p.circle(x, y1 - 0.5f, 0.09f, rgb(255, 230, 120));
  return p.picture("StageFront");
}

eng::PictureRef stage_back(float w, float h) {
  art::Painter p(w, h, 16);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  p.rect(x0, y0, x1, y1, art::Painter::Fill(rgb(120, 60, 170), rgb(230, 90, 150)));
  for (float x = x0 + 0.5f; x < x1; x += 1.1f) p.rect(x, y0, x + 0.45f, y1, rgb(255, 255, 255, 25));
  p.rect(x0, y1 - 0.35f, x1, y1, rgb(80, 40, 120));
  for (float x = x0 + 0.7f; x < x1; x += 1.4f) {
    p.circle(x, y1 - 0.55f, 0.16f, rgb(255, 240, 150));
    p.circle(x, y1 - 0.55f, 0.3f, rgb(255, 240, 150, 60));
  }
  return p.picture("StageBack");
}

eng::PictureRef riser(float w, float h) {
  art::Painter p(w, h, 40);
  p.outlined_round_rect(-w / 2, -h / 2, w / 2, h / 2, 0.08f, art::Painter::Fill(rgb(60, 60, 80), rgb(30, 30, 45)), rgb(255, 200, 60), 0.05f);
  return p.picture("Riser");
}

eng::PictureRef vending(float w, float h) {
  art::Painter p(w, h, 40);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  p.outlined_round_rect(x0, y0, x1, y1, 0.2f, art::Painter::Fill(rgb(120, 220, 255), rgb(60, 160, 230)), rgb(30, 90, 160), 0.05f);
  p.round_rect(x0 + 0.2f, y1 - 0.75f, x1 - 0.2f, y1 - 0.2f, 0.15f, rgb(255, 120, 170));
  // The window with the ice creams' tray across it.
  p.round_rect(x0 + 0.25f, y0 + 1.1f, x1 - 0.25f, y1 - 0.95f, 0.12f, art::Painter::Fill(rgb(230, 250, 255), rgb(190, 230, 250)));
  p.rect(x0 + 0.25f, y0 + 1.1f, x1 - 0.25f, y0 + 1.25f, rgb(255, 200, 220));
  p.round_rect(x0 + 0.6f, y0 + 0.3f, x1 - 0.6f, y0 + 0.75f, 0.1f, rgb(30, 60, 110));
  return p.picture("Vending");
}

eng::PictureRef crate(float w, float h) {
  art::Painter p(w, h, 50);
  p.outlined_round_rect(-w / 2, -h / 2, w / 2, h / 2, 0.05f, rgb(220, 170, 100), rgb(150, 100, 50), 0.03f);
  for (float y : {-h / 6, h / 6}) p.rect(-w / 2 + 0.04f, y - 0.02f, w / 2 - 0.04f, y + 0.02f, rgb(170, 120, 60));
  return p.picture("Crate");
}

eng::PictureRef hull(float w, float h, eng::Color paint) {
  art::Painter p(w, h, 40);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  const std::array<float, 8> shape{x0, y1, x1, y1, x1 - w * 0.16f, y0, x0 + w * 0.12f, y0};
  p.polygon(shape, art::darker(paint, 0.3f));
  const std::array<float, 8> inner{x0 + 0.06f, y1 - 0.06f, x1 - 0.06f, y1 - 0.06f, x1 - w * 0.16f - 0.03f, y0 + 0.06f, x0 + w * 0.12f + 0.03f, y0 + 0.06f};
  p.polygon(inner, art::Painter::Fill(art::lighter(paint, 0.15f), paint));
  p.rect(x0 + 0.1f, y1 - 0.22f, x1 - 0.1f, y1 - 0.12f, rgb(255, 255, 255));
  for (float x = x0 + 0.6f; x < x1 - 0.5f; x += 0.8f) p.outlined_circle(x, (y0 + y1) / 2 - 0.05f, 0.11f, rgb(220, 240, 255), rgb(255, 255, 255), 0.03f);
  return p.picture("Hull");
}

eng::PictureRef submarine(float w, float h) {
  art::Painter p(w, h, 40);
  const float rx = w / 2 - 0.2f, ry = h / 2 - 0.4f;
  p.rect(-0.35f, ry - 0.1f, 0.35f, ry + 0.35f, rgb(255, 170, 40));
  p.outlined_ellipse(0, -0.2f, rx, ry, art::Painter::Fill(rgb(255, 220, 60), rgb(250, 170, 30)), rgb(180, 100, 20), 0.04f);
  for (float x : {-0.9f, 0.0f, 0.9f}) p.outlined_circle(x, -0.2f, 0.22f, art::Painter::Fill(rgb(200, 240, 255), rgb(110, 190, 240)), rgb(180, 100, 20), 0.05f);
  const std::array<float, 6> fin{-rx - 0.15f, 0.2f, -rx - 0.15f, -0.6f, -rx + 0.35f, -0.2f};
  p.polygon(fin, rgb(250, 120, 40));
  p.line(0.2f, ry + 0.3f, 0.2f, ry + 0.7f, 0.07f, rgb(130, 130, 150));
  return p.picture("Submarine");
}

eng::PictureRef tower(float w, float h) {
  art::Painter p(w, h, 40);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  const eng::Color wood = rgb(240, 240, 245), red = rgb(240, 70, 70);
  p.line(x0 + 0.2f, y0, x0 + 0.45f, y1 - 1.3f, 0.12f, wood);
  p.line(x1 - 0.2f, y0, x1 - 0.45f, y1 - 1.3f, 0.12f, wood);
  for (float k : {0.25f, 0.5f}) {
    const float y = y0 + (y1 - 1.3f - y0) * k;
    p.rect(x0 + 0.3f, y - 0.04f, x1 - 0.3f, y + 0.04f, wood);
  }
  p.outlined_round_rect(x0 + 0.1f, y1 - 1.4f, x1 - 0.1f, y1 - 1.25f, 0.03f, red, art::darker(red, 0.3f), 0.02f);
  const std::array<float, 6> roof{x0, y1 - 0.4f, x1, y1 - 0.4f, 0, y1};
  p.polygon(roof, red);
  p.line(x0 + 0.25f, y1 - 1.25f, x0 + 0.25f, y1 - 0.4f, 0.07f, wood);
  p.line(x1 - 0.25f, y1 - 1.25f, x1 - 0.25f, y1 - 0.4f, 0.07f, wood);
  return p.picture("Tower");
}

eng::PictureRef stall(float w, float h, eng::Color awning) {
  art::Painter p(w, h, 40);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  p.outlined_round_rect(x0 + 0.1f, y0, x1 - 0.1f, y1 - 0.5f, 0.1f, art::Painter::Fill(rgb(255, 250, 235), rgb(240, 225, 200)), rgb(170, 130, 90), 0.04f);
  for (int i = 0; i < 6; ++i) {
    const float xa = x0 + w * static_cast<float>(i) / 6, xb = xa + w / 6;
    p.round_rect(xa, y1 - 0.7f, xb, y1, 0.08f, i % 2 ? rgb(255, 255, 255) : awning);
  }
  return p.picture("Stall");
}

eng::PictureRef counter(float w, float h, eng::Color c) {
  art::Painter p(w, h, 40);
  p.outlined_round_rect(-w / 2, -h / 2, w / 2, h / 2, 0.06f, art::Painter::Fill(art::lighter(c, 0.15f), c), art::darker(c, 0.3f), 0.03f);
  p.rect(-w / 2, h / 2 - 0.12f, w / 2, h / 2, art::lighter(c, 0.3f));
  return p.picture("Counter");
}

CharacterDef kid(std::string name, Look look, float phase) {
  return {.name = std::move(name), .look = std::move(look), .kind = RigKind::Beach,
          .params = {"DrumPos", "BallPos", "GuitarPos"}, .sway_phase = phase};
}

// Repeats one picture side by side over x0..x1.
void tile(Builder& b, eng::Object& parent, const std::string& name, const eng::PictureRef& pic, float x0, float x1,
          float y0, float y1, float tile_w, int order) {
  for (float x = x0; x < x1; x += tile_w) put(b, parent, name, pic, x, y0, x + tile_w, y1, order);
}

}  // namespace

std::vector<CharacterDef> beach_characters() {
  return {
      kid("Nora",
          {.skin = rgb(165, 105, 75), .hair = rgb(30, 20, 20), .hair_style = Hair::Braids, .eyes = rgb(60, 40, 30),
           .shirt_name = "CoralTank", .shirt = rgb(255, 120, 110), .shirt_trim = rgb(255, 230, 120), .pattern = Pattern::Stripes,
           .sleeveless = true, .pants_name = "WhiteShorts", .pants = rgb(245, 245, 245), .bottom = Bottom::Shorts,
           .shoes = rgb(255, 200, 40)},
          0.2f),
      kid("Eli",
          {.skin = rgb(255, 222, 190), .hair = rgb(250, 220, 120), .hair_style = Hair::Short, .eyes = rgb(70, 150, 230),
           .mouth = Mouth::Grin, .shirt_name = "PalmShirt", .shirt = rgb(255, 220, 60), .shirt_trim = rgb(60, 180, 90),
           .pattern = Pattern::Dots, .pants_name = "BlueShorts", .pants = rgb(50, 120, 220), .bottom = Bottom::Shorts,
           .shoes = rgb(60, 60, 60)},
          1.4f),
      kid("Ruby",
          {.skin = rgb(240, 200, 165), .hair = rgb(190, 50, 40), .hair_style = Hair::Curly, .eyes = rgb(60, 120, 70),
           .freckles = true, .shirt_name = "AquaTank", .shirt = rgb(60, 210, 200), .shirt_trim = rgb(255, 255, 255),
           .pattern = Pattern::Heart, .sleeveless = true, .pants_name = "PinkShorts", .pants = rgb(255, 130, 190),
           .bottom = Bottom::Shorts, .shoes = rgb(255, 255, 255)},
          2.3f),
      kid("Max",
          {.skin = rgb(120, 80, 55), .hair = rgb(20, 20, 25), .hair_style = Hair::Spiky, .eyes = rgb(50, 35, 25),
           .mouth = Mouth::Open, .shirt_name = "SunsetTee", .shirt = rgb(255, 140, 60), .shirt_trim = rgb(255, 220, 80),
           .pattern = Pattern::Star, .pants_name = "GreenShorts", .pants = rgb(60, 170, 100), .bottom = Bottom::Shorts,
           .shoes = rgb(230, 60, 60)},
          0.9f),
  };
}

AreaScreen<BeachSceneObj> build_beach(Builder& b) {
  AreaScreen<BeachSceneObj> s;
  AreaParts& a = s.parts;
  a = area_skeleton(b, std::string(kBeachRoot), kBeachContainer, 0);
  a.camera->add<CamBeachMove>();
  eng::Object& sc = *a.scenery;

  // Sky, a cloud band that drifts along the whole beach, the sea on the horizon, the sand.
  put(b, sc, "Sky", paint::sky(kRight - kLeft, 3.3f, rgb(80, 185, 255), rgb(190, 235, 255)), kLeft, 0.2f, kRight, 3.5f, 0);
  b.obj("Sun", sc).at(-20, 2.4f).sprite(paint::sun(0.5f), 1);
  Node clouds = b.obj("Clouds", sc);
  const eng::PictureRef big = paint::cloud(2.4f, 1.1f), small = paint::cloud(1.5f, 0.7f);
  for (int i = 0; i < 32; ++i) {
    const float x = -205.0f + 6.8f * static_cast<float>(i);
    b.obj("Cloud", clouds).at(x, 2.0f + 0.6f * static_cast<float>((i * 7) % 3) / 2).sprite(i % 3 ? big : small, 2);
  }
  const eng::PictureRef horizon = paint::sea(12, 1.8f, rgb(80, 205, 240), rgb(40, 150, 220));
  tile(b, sc, "Sea", horizon, kLeft, kRight, -0.9f, 0.9f, 12, 3);
  const eng::PictureRef sand = paint::sand(12, 2.9f, rgb(255, 230, 165), rgb(245, 205, 130));
  tile(b, sc, "Sand", sand, kLeft, kBayLeft + 1, -3.5f, -0.6f, 12, 4);
  tile(b, sc, "Sand", sand, kBayRight - 1, kRight, -3.5f, -0.6f, 12, 4);
  const eng::PictureRef bay = paint::sea(12, 3.0f, rgb(70, 200, 240), rgb(20, 110, 200));
  tile(b, sc, "Bay", bay, kBayLeft, kBayRight, -3.5f, -0.5f, 12, 5);
  put(b, sc, "ShoreLeft", art::ellipse("Shore", rgb(255, 230, 165), 3.0f, 3.0f), kBayLeft - 0.5f, -3.5f, kBayLeft + 2.5f, -0.5f, 6);
  put(b, sc, "ShoreRight", art::ellipse("Shore", rgb(255, 230, 165), 3.0f, 3.0f), kBayRight - 2.5f, -3.5f, kBayRight + 0.5f, -0.5f, 6);

  // The music stage (x < -56).
  put(b, sc, "StageBack", stage_back(24, 4.6f), kLeft, -1.4f, -57.5f, 3.2f, 7);
  put(b, sc, "StageFront", stage_front(24, 1.6f), kLeft, -3.0f, -57.5f, -1.4f, 8);
  put(b, sc, "Riser", riser(4.2f, 1.3f), -77.3f, -1.45f, -72.9f, -0.15f, 9);
  deco(b, sc, "🔊", -71.3f, -0.6f, 1.4f, 10);
  deco(b, sc, "🔊", -59.4f, -0.6f, 1.4f, 10);
  deco(b, sc, "🎶", -69.8f, 1.6f, 0.7f, 10);
  deco(b, sc, "🎤", -61.5f, -0.9f, 0.9f, 10);
  deco(b, sc, "🌴", -56.0f, -0.4f, 2.6f, 10);
  put(b, sc, "TarboozCrate", crate(1.1f, 1.7f), -68.1f, -1.4f, -66.95f, 0.28f, 9);
  put(b, sc, "Vending", vending(3.5f, 3.7f), -66.95f, -1.45f, -63.3f, 2.25f, 9);
  // The drum kit stands in front of its drummer.
  b.obj("DrumKit", sc).at(-75.0f, 0.35f).sprite({.picture = art::emoji("Drums", "🥁", 1.5f), .order = 400, .layer = "Default"});

  // The bay: the submarine and the boat; the lifeguard tower on the sand to the right.
  deco(b, sc, "🐠", -48.0f, -2.6f, 0.5f, 6);
  deco(b, sc, "🐟", -41.0f, -3.0f, 0.45f, 6);
  deco(b, sc, "🦭", -50.5f, -1.3f, 0.9f, 6);
  b.obj("Tower", sc).at(-25.2f, -0.55f).sprite(tower(2.0f, 4.2f), 7);
  deco(b, sc, "🚩", -24.0f, 2.6f, 0.6f, 8);
  deco(b, sc, "⛱️", -14.0f, -1.0f, 2.0f, 7);
  deco(b, sc, "🏰", -18.5f, -1.9f, 1.2f, 7);
  deco(b, sc, "🐚", -10.5f, -2.9f, 0.4f, 7);
  deco(b, sc, "🦀", -20.5f, -3.0f, 0.5f, 7);
  deco(b, sc, "⭐", 0.0f, -3.05f, 0.35f, 7);
  deco(b, sc, "🌴", -28.0f, -0.3f, 2.4f, 6);
  deco(b, sc, "🌴", 11.0f, -0.3f, 2.6f, 6);

  // The right end: the ice-cream cart (cone stand), the picnic table (collector spots), the
  // food truck (burger spots 3, 4) and the burger stall (burger spots 1, 2).
  put(b, sc, "ConeCart", stall(2.8f, 3.4f, rgb(255, 130, 180)), -6.5f, -2.4f, -3.7f, 1.0f, 7);
  put(b, sc, "ConeShelf", counter(2.5f, 0.25f, rgb(255, 200, 220)), -6.35f, 0.05f, -3.85f, 0.3f, 8);
  put(b, sc, "Picnic", paint::table(4.3f, 1.6f, rgb(160, 110, 70)), -2.15f, -2.5f, 2.15f, -0.9f, 7);
  deco(b, sc, "⛱️", 0.0f, 0.3f, 2.2f, 6);
  put(b, sc, "Truck", stall(2.5f, 3.9f, rgb(80, 200, 120)), 3.55f, -2.4f, 6.05f, 1.5f, 7);
  put(b, sc, "TruckShelf", counter(2.3f, 0.22f, rgb(150, 230, 170)), 3.65f, -0.12f, 5.95f, 0.1f, 8);
  put(b, sc, "BurgerStall", stall(2.6f, 2.9f, rgb(255, 170, 60)), 7.25f, -2.45f, 9.85f, 0.45f, 7);
  put(b, sc, "BurgerCounter", counter(2.5f, 0.3f, rgb(255, 215, 140)), 7.3f, -0.72f, 9.8f, -0.42f, 8);

  // Named objects of the beach's rules.
  eng::Object& ctn = *a.container;
  b.obj("DrumsObj", ctn);  // the drummer's seat: landings there are local to the origin
  Node boat = b.obj("Boat", ctn).at(-32.8f, -1.85f).sprite({.picture = hull(5.4f, 1.0f, rgb(240, 90, 80)), .order = 300, .layer = "DLayer"});
  b.obj("Mast", boat).at(0.4f, 1.7f).sprite({.picture = art::emoji("Sail", "⛵", 2.6f), .order = 1, .layer = "Background"});
  b.obj("Boat_Child", boat).at(-1.2f, 0.05f);
  Node sub = b.obj("Submarine", ctn).at(-44.0f, -2.1f).sprite({.picture = submarine(3.2f, 1.9f), .order = 300, .layer = "DLayer"});
  b.obj("Submarine_Child", sub).at(0.2f, 0.35f);
  b.obj("Dumm", ctn);
  b.obj("DummL", ctn);
  b.obj("DummR", ctn);
  // The two bins; thin volumes, so that presses on props and characters in front win.
  b.obj("OrgCol", ctn).at(-11.8f, -2.35f).box({.size = {0.7f, 0.8f, 0.2f}, .trigger = true})
      .sprite({.picture = art::emoji("OrgBin", "🗑️", 0.9f), .order = 8, .layer = "Background", .color = rgb(140, 230, 140)});
  b.obj("MetalCol", ctn).at(-10.7f, -2.35f).box({.size = {0.7f, 0.8f, 0.2f}, .trigger = true})
      .sprite({.picture = art::emoji("MetalBin", "🗑️", 0.9f), .order = 8, .layer = "Background", .color = rgb(170, 200, 255)});
  // The ice-cream machine's outlet, where new ice creams appear.
  Node outlet = b.obj("VendingOutlet", ctn).at(-65.1f, 0.45f);

  BeachSceneObj& ctl = a.container->add<BeachSceneObj>();
  s.ctl = &ctl;
  roster_panel(b, a, rgb(120, 210, 240));
  add_roster<BeachScene_ChrctrDrag>(b, a, ctl, beach_characters());
  ctl.ChrctrPopUp = a.panel->ref();
  for (auto c : clips::kDrums) ctl.Drum_sound.emplace_back(c);
  for (auto c : clips::kGuitar) ctl.Guitar_sound.emplace_back(c);
  ctl.clouds = clouds->ref();
  ctl.inst = outlet->ref();

  area_sounds(b, a);
  eng::Object& sounds = *a.root->find_child("Sounds");
  b.obj("WaveSound", sounds).sound({.clip = std::string(clips::kWaves), .loop = true, .volume = 0.6f, .play_on_awake = true});
  b.obj("GuitarSound", sounds).sound({.clip = std::string(clips::kGuitar[0])});
  b.obj("DrumSound", sounds).sound({.clip = std::string(clips::kDrums[0])});
  b.obj("MusicSound", sounds).sound({.clip = std::string(clips::kBoombox), .loop = true});
  b.obj("DrinkingSound", sounds).sound({.clip = std::string(clips::kGulp)});
  b.obj("TrashSound", sounds).sound({.clip = std::string(clips::kClang)});

  // The rating prompt's panel; the set-up hides it, the rating check shows it.
  Node rate = b.canvas("RateUs", *a.root, 30);
  b.image("Shade", rate, 0, 0, 1200, 800, nullptr, rgb(20, 40, 80, 140));
  Node card = b.image("Card", rate, 0, 0, 700, 420, panel_picture("RateCard", 7, 4.2f, rgb(255, 250, 235), rgb(255, 190, 60)));
  b.text("Title", card, 0, 120, 640, 80, "Do you like Tiny Shores?", 40, rgb(40, 60, 110), true);
  for (int i = 0; i < 5; ++i)
    b.image("Star", card, -200.0f + 100.0f * static_cast<float>(i), 0, 84, 84, art::emoji("⭐", "⭐", 1), {1, 1, 1, 1}, false);
  ctl.RateUs = rate->ref();

  nav_button(b, a, "EntranceBtn", kLeftX, kTopY, "🏠", rgb(255, 150, 80), "BeachSceneObj", "EntranceClick");
  nav_button(b, a, "ClothBtn", kRightX - 130, kTopY, "👕", rgb(170, 130, 255), "BeachSceneObj", "ClothClick");
  nav_button(b, a, "UnderWaterBtn", kRightX, kTopY, "🤿", rgb(40, 160, 230), "BeachSceneObj", "UnderWaterClick");
  nav_button(b, a, "RosterBtn", kRosterButtonX, kRosterButtonY, "👫", rgb(255, 110, 150), "BeachSceneObj", "ChrctrBtn_Click");
  a.root->set_active(false);
  return s;
}

}  // namespace ts::scene
