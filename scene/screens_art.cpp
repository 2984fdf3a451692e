/*
 * Draws the pictures of the main menu and the loading screen in code, with no image files. The
 * logo, the pill and the play button are layered by hand on an art::Painter, back to front, so a
 * later shape covers an earlier one. Skies, suns, seas, sand and clouds come from the shared paint
 * helpers with this screen's sizes and colours, and the page from panel_picture. The functions
 * keep no state and may be called in any order.
 */
#include "scene/screens_art.h"

#include <array>
#include <string>

#include "scene/area_kit.h"
#include "scene/scenery.h"

namespace ts::scene::screens_art {

namespace {

// The coordinates are centred, so a body from -1.5 to 1.5 fills the canvas width of 3. The dark
// copy goes first and reaches 0.08 lower than the body, which leaves a thin shadow showing under
// it.
eng::PictureRef pill(std::string name, eng::Color c) {
  art::Painter p(3, 1, 80);
  p.round_rect(-1.5f, -0.5f, 1.5f, 0.45f, 0.45f, art::rgb(0, 0, 0, 50));
  p.round_rect(-1.5f, -0.42f, 1.5f, 0.5f, 0.45f, art::Painter::Fill(art::lighter(c, 0.2f), c));
  p.ellipse(-0.6f, 0.25f, 0.6f, 0.1f, art::rgb(255, 255, 255, 110));
  return p.picture(std::move(name));
}

}  // namespace

eng::PictureRef logo_banner() {
  art::Painter p(7.2f, 2.4f, 80);
  p.round_rect(-3.5f, -1.05f, 3.5f, 1.05f, 0.6f, art::rgb(0, 0, 0, 50));
  p.round_rect(-3.5f, -0.95f, 3.5f, 1.15f, 0.6f, art::rgb(255, 255, 255));
  // Inset by 0.15 on all four sides of the white plate, which is what leaves the even white
  // border; resize the two together.
  p.round_rect(-3.35f, -0.8f, 3.35f, 1.0f, 0.5f, art::Painter::Fill(art::rgb(255, 214, 92), art::rgb(255, 150, 70)));
  // Seven dots one unit apart, from x = -3 to x = 3, along the upper edge.
  for (int i = 0; i < 7; ++i) p.circle(-3.0f + 1.0f * static_cast<float>(i), 0.95f, 0.06f, art::rgb(255, 255, 255, 150));
  return p.picture("LogoBanner");
}


eng::PictureRef play_face() {
  art::Painter p(2, 2, 110);
  p.circle(0, -0.06f, 0.96f, art::rgb(0, 0, 0, 60));
  p.circle(0, 0, 0.96f, art::rgb(255, 255, 255));
  p.circle(0, 0, 0.86f, art::Painter::Fill(art::rgb(120, 230, 90), art::rgb(40, 170, 70)));
  // Three x, y pairs. The corners average to x = -0.02, so the triangle looks centred in the disc
  // although its tip reaches further right than its base does left.
  const std::array<float, 6> tri{-0.28f, 0.45f, -0.28f, -0.45f, 0.5f, 0};
  p.polygon(tri, art::rgb(255, 255, 255));
  p.ellipse(-0.3f, 0.5f, 0.35f, 0.14f, art::rgb(255, 255, 255, 110));
  return p.picture("PlayFace");
}

eng::PictureRef menu_sky() { return paint::sky(10, 6.6f, art::rgb(90, 190, 255), art::rgb(200, 240, 255)); }
eng::PictureRef menu_sun() { return paint::sun(0.55f); }
eng::PictureRef menu_sea() { return paint::sea(10, 2.7f, art::rgb(60, 190, 230), art::rgb(20, 110, 200)); }
eng::PictureRef menu_island() { return paint::sand(7, 1.6f, art::rgb(255, 226, 150), art::rgb(240, 196, 110)); }
eng::PictureRef cloud_a() { return paint::cloud(2.4f, 1.1f); }
eng::PictureRef cloud_b() { return paint::cloud(1.8f, 0.8f); }
eng::PictureRef cloud_c() { return paint::cloud(2.6f, 1.2f); }
eng::PictureRef still_cloud() { return paint::cloud(1.5f, 0.7f); }
eng::PictureRef page() { return panel_picture("Page", 8, 5.4f, art::rgb(255, 250, 240), art::rgb(120, 190, 255)); }
eng::PictureRef ok_pill() { return pill("OkPill", art::rgb(80, 200, 90)); }

eng::PictureRef loading_sky() { return paint::sky(10, 6.6f, art::rgb(255, 200, 150), art::rgb(170, 225, 255)); }
eng::PictureRef loading_sun() { return paint::sun(0.45f); }
eng::PictureRef loading_cloud() { return paint::cloud(2.2f, 1.0f); }
eng::PictureRef loading_cloud2() { return paint::cloud(1.4f, 0.6f); }
eng::PictureRef loading_sea() { return paint::sea(10, 2.2f, art::rgb(70, 200, 235), art::rgb(30, 130, 210)); }
eng::PictureRef loading_sand() { return paint::sand(10, 1.9f, art::rgb(255, 228, 160), art::rgb(240, 200, 120)); }

}  // namespace ts::scene::screens_art
