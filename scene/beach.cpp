// The beach: from the music stage at the far left (x < -56: the drum kit, the music system,
// the watermelon crate and the ice-cream machine) past the bay with the submarine and the boat,
// the lifeguard tower and the sand, to the ice-cream cart, the picnic table and the two food
// stalls at the right end. The camera pans between x -74.785 and 6.56.
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "areas/area_controllers.h"
#include "characters/chrctr_drags.h"
#include "props/cam_move.h"
#include "scene/check_expect.h"
#include "scene/screens.h"
#include "scene/scenery.h"
#include "scene/sounds.h"

namespace ts::scene {

namespace {

using art::rgb;

constexpr float kLeft = -80.5f, kRight = 12.5f;  // a little beyond what the camera can show
constexpr float kBayLeft = -53.0f, kBayRight = -29.5f;  // where the sea reaches the bottom

eng::PictureRef stage_front(float w, float h) {
  art::Painter p(w, h, 30);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  p.rect(x0, y0, x1, y1, art::Painter::Fill(rgb(170, 100, 60), rgb(120, 70, 40)));
  p.rect(x0, y1 - 0.18f, x1, y1, rgb(210, 140, 80));
  for (float x = x0 + 0.8f; x < x1; x += 1.6f) p.rect(x, y0, x + 0.05f, y1 - 0.18f, rgb(100, 55, 30));
  for (float x = x0 + 0.6f; x < x1; x += 2.4f) p.circle(x, y1 - 0.5f, 0.09f, rgb(255, 230, 120));
  return p.picture("StageFront");
}

eng::PictureRef stage_back(float w, float h) {
  art::Painter p(w, h, 30);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  p.rect(x0, y0, x1, y1, art::Painter::Fill(rgb(120, 60, 170), rgb(230, 90, 150)));
  for (float x = x0 + 0.5f; x < x1; x += 1.1f) p.rect(x, y0, x + 0.45f, y1, rgb(255, 255, 255, 25));
  p.rect(x0, y1 - 0.35f, x1, y1, rgb(80, 40, 120));
  for (float x = x0 + 0.7f; x < x1; x += 1.4f) {
    p.circle(x, y1 - 0.55f, 0.3f, rgb(255, 240, 150, 60));
    p.circle(x, y1 - 0.55f, 0.16f, rgb(255, 240, 150));
  }
  return p.picture("StageBack");
}

eng::PictureRef riser(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  p.outlined_round_rect(-w / 2, -h / 2, w / 2, h / 2, 0.08f, art::Painter::Fill(rgb(60, 60, 80), rgb(30, 30, 45)), rgb(255, 200, 60), 0.05f);
  for (float x = -w / 2 + 0.4f; x < w / 2; x += 0.8f) p.circle(x, h / 2 - 0.2f, 0.05f, rgb(255, 220, 90));
  return p.picture("Riser");
}

eng::PictureRef drum_kit(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  const eng::Color chrome = rgb(190, 195, 210), gold = rgb(255, 205, 60), red = rgb(235, 60, 70);
  // Cymbals on their stands.
  for (float s : {-1.0f, 1.0f}) {
    p.line(s * 1.1f, -h / 2 + 0.1f, s * 1.1f, 0.75f, 0.05f, chrome);
    p.outlined_ellipse(s * 1.1f, 0.78f, 0.42f, 0.07f, art::Painter::Fill(art::lighter(gold, 0.3f), gold), art::darker(gold, 0.3f), 0.015f);
  }
  // Two toms on the bass drum.
  for (float s : {-1.0f, 1.0f}) {
    p.outlined_round_rect(s * 0.42f - 0.28f, 0.05f, s * 0.42f + 0.28f, 0.45f, 0.05f, art::Painter::Fill(art::lighter(red, 0.2f), red), art::darker(red, 0.35f), 0.02f);
    p.outlined_ellipse(s * 0.42f, 0.45f, 0.28f, 0.07f, rgb(250, 250, 245), chrome, 0.02f);
  }
  // The snare at the side.
  p.line(-0.95f, -h / 2 + 0.1f, -0.95f, -0.35f, 0.05f, chrome);
  p.outlined_round_rect(-1.25f, -0.45f, -0.65f, -0.2f, 0.04f, art::Painter::Fill(art::lighter(red, 0.2f), red), art::darker(red, 0.35f), 0.02f);
  p.outlined_ellipse(-0.95f, -0.2f, 0.3f, 0.06f, rgb(250, 250, 245), chrome, 0.02f);
  // The bass drum in front, with the band's star.
  p.outlined_circle(0, -0.35f, 0.6f, art::Painter::Fill(art::lighter(red, 0.15f), art::darker(red, 0.1f)), chrome, 0.06f);
  p.circle(0, -0.35f, 0.5f, rgb(250, 248, 240));
  std::array<float, 20> star{};
  for (int i = 0; i < 10; ++i) {
    const float a = 3.14159265f / 2 + 3.14159265f * static_cast<float>(i) / 5.0f;
    const float r = i % 2 ? 0.12f : 0.28f;
    star[static_cast<std::size_t>(2 * i)] = r * std::cos(a);
    star[static_cast<std::size_t>(2 * i + 1)] = -0.35f + r * std::sin(a);
  }
  p.polygon(star, gold);
  return p.picture("DrumKit");
}

eng::PictureRef speaker(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  p.outlined_round_rect(-w / 2, -h / 2, w / 2, h / 2, 0.1f, art::Painter::Fill(rgb(70, 70, 90), rgb(35, 35, 50)), rgb(20, 20, 30), 0.03f);
  for (auto [y, r] : {std::pair{h * 0.22f, w * 0.22f}, std::pair{-h * 0.15f, w * 0.34f}}) {
    p.circle(0, y, r, rgb(20, 20, 30));
    p.circle(0, y, r * 0.8f, art::Painter::Fill(rgb(110, 110, 130), rgb(60, 60, 80)));
    p.circle(0, y, r * 0.3f, rgb(30, 30, 40));
  }
  return p.picture("Speaker");
}

eng::PictureRef vending(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  p.outlined_round_rect(x0, y0, x1, y1, 0.25f, art::Painter::Fill(rgb(120, 220, 255), rgb(60, 160, 230)), rgb(30, 90, 160), 0.05f);
  p.round_rect(x0 + 0.15f, y1 - 0.8f, x1 - 0.15f, y1 - 0.15f, 0.2f, art::Painter::Fill(rgb(255, 150, 190), rgb(255, 100, 160)));
  for (float x = x0 + 0.35f; x < x1 - 0.2f; x += 0.35f) p.circle(x, y1 - 0.82f, 0.1f, rgb(255, 255, 255));
  // The window with the ice creams' tray across it; buttons and the outlet below.
  p.round_rect(x0 + 0.25f, y0 + 1.1f, x1 - 0.7f, y1 - 1.05f, 0.15f, art::Painter::Fill(rgb(235, 252, 255), rgb(195, 232, 250)));
  p.rect(x0 + 0.25f, y0 + 1.1f, x1 - 0.7f, y0 + 1.25f, rgb(255, 200, 220));
  p.line(x0 + 0.45f, y1 - 1.3f, x0 + 0.75f, y1 - 1.7f, 0.06f, rgb(255, 255, 255, 180));
  const eng::Color lights[] = {rgb(255, 90, 90), rgb(255, 210, 60), rgb(100, 220, 120)};
  for (int i = 0; i < 3; ++i) p.outlined_circle(x1 - 0.4f, y1 - 1.35f - 0.35f * static_cast<float>(i), 0.12f, lights[i], rgb(255, 255, 255), 0.03f);
  p.round_rect(x1 - 0.52f, y0 + 1.2f, x1 - 0.28f, y0 + 1.7f, 0.05f, rgb(30, 60, 110));
  p.round_rect(x0 + 0.6f, y0 + 0.3f, x1 - 0.9f, y0 + 0.8f, 0.12f, rgb(30, 60, 110));
  return p.picture("Vending");
}

eng::PictureRef crate(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  p.outlined_round_rect(-w / 2, -h / 2, w / 2, h / 2, 0.05f, rgb(220, 170, 100), rgb(150, 100, 50), 0.03f);
  for (float y : {-h / 6, h / 6}) p.rect(-w / 2 + 0.04f, y - 0.02f, w / 2 - 0.04f, y + 0.02f, rgb(170, 120, 60));
  p.line(-w / 2 + 0.1f, -h / 2 + 0.1f, w / 2 - 0.1f, h / 2 - 0.1f, 0.04f, rgb(170, 120, 60));
  return p.picture("Crate");
}

eng::PictureRef hull(float w, float h, eng::Color paint) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  const std::array<float, 8> shape{x0, y1, x1, y1, x1 - w * 0.16f, y0, x0 + w * 0.12f, y0};
  p.polygon(shape, art::darker(paint, 0.3f));
  const std::array<float, 8> inner{x0 + 0.06f, y1 - 0.06f, x1 - 0.06f, y1 - 0.06f, x1 - w * 0.16f - 0.03f, y0 + 0.06f, x0 + w * 0.12f + 0.03f, y0 + 0.06f};
  p.polygon(inner, art::Painter::Fill(art::lighter(paint, 0.15f), paint));
  p.rect(x0 + 0.1f, y1 - 0.22f, x1 - 0.1f, y1 - 0.12f, rgb(255, 255, 255));
  for (float x = x0 + 0.6f; x < x1 - 0.5f; x += 0.8f)
    p.outlined_circle(x, (y0 + y1) / 2 - 0.05f, 0.11f, rgb(220, 240, 255), rgb(255, 255, 255), 0.03f);
  return p.picture("Hull");
}

eng::PictureRef sails(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float y0 = -h / 2, y1 = h / 2;
  p.line(0, y0, 0, y1 - 0.1f, 0.08f, rgb(150, 100, 60));
  const std::array<float, 6> main{0.06f, y1 - 0.25f, 0.06f, y0 + 0.15f, w / 2 - 0.05f, y0 + 0.15f};
  p.polygon(main, art::Painter::Fill(rgb(255, 255, 255), rgb(235, 240, 250)));
  for (float y = y0 + 0.45f; y < y1 - 0.5f; y += 0.55f) {
    const float k = (y1 - 0.25f - y) / (y1 - 0.25f - (y0 + 0.15f));
    p.rect(0.06f, y, 0.06f + (w / 2 - 0.11f) * k, y + 0.16f, rgb(255, 100, 90));
  }
  const std::array<float, 6> jib{-0.06f, y1 - 0.45f, -0.06f, y0 + 0.15f, -w / 2 + 0.2f, y0 + 0.15f};
  p.polygon(jib, art::Painter::Fill(rgb(255, 230, 120), rgb(255, 200, 80)));
  const std::array<float, 6> flag{0.04f, y1 - 0.1f, 0.04f, y1 - 0.35f, 0.45f, y1 - 0.22f};
  p.polygon(flag, rgb(60, 180, 255));
  return p.picture("Sails");
}

eng::PictureRef submarine(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float rx = w / 2 - 0.2f, ry = h / 2 - 0.4f;
  p.rect(-0.35f, ry - 0.1f, 0.35f, ry + 0.35f, rgb(255, 170, 40));
  p.outlined_ellipse(0, -0.2f, rx, ry, art::Painter::Fill(rgb(255, 220, 60), rgb(250, 170, 30)), rgb(180, 100, 20), 0.04f);
  for (float x : {-0.9f, 0.0f, 0.9f})
    p.outlined_circle(x, -0.2f, 0.22f, art::Painter::Fill(rgb(200, 240, 255), rgb(110, 190, 240)), rgb(180, 100, 20), 0.05f);
  const std::array<float, 6> fin{-rx - 0.15f, 0.2f, -rx - 0.15f, -0.6f, -rx + 0.35f, -0.2f};
  p.polygon(fin, rgb(250, 120, 40));
  p.line(0.2f, ry + 0.3f, 0.2f, ry + 0.7f, 0.07f, rgb(130, 130, 150));
  p.line(0.2f, ry + 0.7f, 0.45f, ry + 0.7f, 0.07f, rgb(130, 130, 150));
  return p.picture("Submarine");
}

eng::PictureRef tower(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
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

// A food kiosk over a world rectangle: a counter at `counter_y` and an open window above it up
// to `window_top`, under a scalloped awning.
eng::PictureRef kiosk(float x0w, float y0w, float x1w, float y1w, float counter_y, float window_top, eng::Color awning) {
  const float w = x1w - x0w, h = y1w - y0w, cy = (y0w + y1w) / 2;
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2;
  const float counter = counter_y - cy, top = window_top - cy, awn = top + 0.05f;
  p.outlined_round_rect(x0 + 0.1f, y0, x1 - 0.1f, awn, 0.1f, art::Painter::Fill(rgb(255, 250, 235), rgb(240, 225, 200)), rgb(170, 130, 90), 0.04f);
  p.round_rect(x0 + 0.3f, counter, x1 - 0.3f, top, 0.08f, art::Painter::Fill(rgb(120, 80, 60), rgb(70, 45, 35)));
  p.outlined_round_rect(x0 + 0.02f, counter - 0.12f, x1 - 0.02f, counter + 0.02f, 0.04f, art::lighter(awning, 0.35f), art::darker(awning, 0.2f), 0.02f);
  for (float x = x0 + 0.35f; x < x1 - 0.3f; x += 0.5f) p.rect(x, y0 + 0.15f, x + 0.25f, counter - 0.3f, art::alpha(awning, 0.25f));
  // The awning: stripes with round scallops along its edge.
  const int stripes = 6;
  const float sw = w / stripes;
  for (int i = 0; i < stripes; ++i) {
    const float xa = x0 + sw * static_cast<float>(i);
    const eng::Color c = i % 2 ? rgb(255, 255, 255) : awning;
    p.rect(xa, awn, xa + sw, awn + 0.5f, c);
    p.circle(xa + sw / 2, awn, sw / 2, c);
  }
  p.rect(x0, awn + 0.45f, x1, awn + 0.55f, art::darker(awning, 0.2f));
  return p.picture("Kiosk");
}

eng::PictureRef cone_cart(float w, float h, float display_y) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2;
  const eng::Color pink = rgb(255, 140, 190);
  // The body with its stripes, the wheels, the display case on top.
  p.outlined_round_rect(x0 + 0.1f, y0 + 0.35f, x1 - 0.1f, display_y, 0.12f, art::Painter::Fill(rgb(255, 250, 252), rgb(250, 230, 240)), art::darker(pink, 0.3f), 0.04f);
  for (float x = x0 + 0.3f; x < x1 - 0.2f; x += 0.5f) p.rect(x, y0 + 0.45f, x + 0.22f, display_y - 0.1f, art::alpha(pink, 0.7f));
  for (float s : {-1.0f, 1.0f}) {
    p.outlined_circle(s * (w / 2 - 0.55f), y0 + 0.32f, 0.3f, rgb(80, 80, 100), rgb(40, 40, 50), 0.04f);
    p.circle(s * (w / 2 - 0.55f), y0 + 0.32f, 0.1f, rgb(200, 200, 215));
  }
  p.round_rect(x0 + 0.15f, display_y, x1 - 0.15f, display_y + 1.0f, 0.1f, art::Painter::Fill(rgb(225, 248, 255, 230), rgb(190, 230, 250, 230)));
  p.rect(x0 + 0.15f, display_y, x1 - 0.15f, display_y + 0.12f, pink);
  for (float x = x0 + 0.5f; x < x1 - 0.3f; x += 0.55f) p.ellipse(x, display_y + 0.17f, 0.12f, 0.05f, rgb(150, 110, 80));
  p.line(x0 + 0.4f, display_y + 0.85f, x0 + 0.7f, display_y + 0.45f, 0.05f, rgb(255, 255, 255, 180));
  return p.picture("ConeCart");
}

eng::PictureRef parasol(float w, float h, eng::Color a, eng::Color b) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float y0 = -h / 2, y1 = h / 2, top = y1 - 0.1f, rim = y1 - 0.75f;
  p.line(0.05f, y0, 0.0f, top, 0.07f, rgb(200, 200, 210));
  const int n = 8;
  for (int i = 0; i < n; ++i) {
    const float a0 = 3.14159265f * static_cast<float>(i) / n, a1 = 3.14159265f * static_cast<float>(i + 1) / n;
    const std::array<float, 6> wedge{0, top, w / 2 * std::cos(a0), rim + 0.2f * std::sin(a0), w / 2 * std::cos(a1), rim + 0.2f * std::sin(a1)};
    p.polygon(wedge, i % 2 ? a : b);
  }
  for (int i = 0; i < n; ++i) {
    const float x = -w / 2 + w * (static_cast<float>(i) + 0.5f) / n;
    p.ellipse(x, rim + 0.04f, w / n / 2 * 0.95f, 0.09f, art::darker(a, 0.1f));
  }
  p.circle(0, top, 0.07f, rgb(255, 220, 80));
  return p.picture("Parasol");
}

// The bay's water, whose top colour meets the bottom of the horizon's sea.
eng::PictureRef bay(float w, float h) {
  art::Painter p(w, h, 30);
  p.rect(-w / 2, -h / 2, w / 2, h / 2, art::Painter::Fill(rgb(40, 150, 220), rgb(20, 95, 185)));
  const eng::Color foam = rgb(255, 255, 255, 100);
  for (int row = 0; row < 5; ++row) {
    const float y = h / 2 - 0.4f - static_cast<float>(row) * (h - 0.6f) / 5;
    for (float x = -w / 2 + (row % 2 ? 0.75f : 0.0f); x < w / 2; x += 1.5f) p.arc(x, y, 0.18f, 30, 150, 0.04f, foam);
  }
  return p.picture("Bay");
}

// Where the sand meets the bay: a curved slope of wet sand, facing the water on `water_right`.
eng::PictureRef shore(float w, float h, bool water_right) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float s = water_right ? 1.0f : -1.0f;
  std::vector<float> pts;
  const int n = 14;
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(i) / n;
    // From the top (narrow) down to the bottom (wide): the beach widens towards the viewer.
    const float x = -s * w / 2 + s * w * (0.25f + 0.75f * t * t);
    pts.push_back(x);
    pts.push_back(h / 2 - h * t);
  }
  pts.push_back(-s * w / 2);
  pts.push_back(-h / 2);
  pts.push_back(-s * w / 2);
  pts.push_back(h / 2);
  for (std::size_t i = 0; i + 1 < pts.size() - 4; i += 2) p.circle(pts[i] + s * 0.05f, pts[i + 1], 0.09f, rgb(255, 255, 255, 200));
  p.polygon(pts, art::Painter::Fill(rgb(255, 230, 165), rgb(245, 205, 130)));
  return p.picture("Shore");
}

CharacterDef kid(std::string name, Look look, float phase) {
  return {.name = std::move(name), .look = std::move(look), .kind = RigKind::Beach,
          .params = {"DrumPos", "BallPos", "GuitarPos"}, .sway_phase = phase};
}

// Repeats one picture side by side over x0..x1.
void tile(Builder& b, eng::Object& parent, const std::string& name, const eng::PictureRef& pic, float x0, float x1,
          float y0, float y1, float tile_w, int order) {
  // A hair of overlap, so that no seam shows between neighbours.
  for (float x = x0; x < x1; x += tile_w) put(b, parent, name, {.picture = pic, .rect = {x - 0.02f, y0, x + tile_w + 0.02f, y1}, .order = order});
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
  put(b, sc, "Sky", {.picture = paint::sky(kRight - kLeft, 3.3f, rgb(80, 185, 255), rgb(190, 235, 255)), .rect = {kLeft, 0.2f, kRight, 3.5f}, .order = 0});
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
  tile(b, sc, "Sand", sand, kLeft, kBayLeft, -3.5f, -0.6f, 12, 4);
  tile(b, sc, "Sand", sand, kBayRight, kRight, -3.5f, -0.6f, 12, 4);
  // The bay starts where the horizon's sea ends, in its colour.
  const eng::PictureRef water = bay(11.75f, 2.6f);
  tile(b, sc, "Bay", water, kBayLeft, kBayRight, -3.5f, -0.9f, 11.75f, 5);
  // The shores reach a little past the bay's ends, over the hair of overlap between tiles.
  put(b, sc, "ShoreLeft", {.picture = shore(3.1f, 2.9f, true), .rect = {kBayLeft - 0.1f, -3.5f, kBayLeft + 3.0f, -0.6f}, .order = 6});
  put(b, sc, "ShoreRight", {.picture = shore(3.1f, 2.9f, false), .rect = {kBayRight - 3.0f, -3.5f, kBayRight + 0.1f, -0.6f}, .order = 6});

  // The music stage (x < -56): the drum kit on its riser, speakers, the watermelon crate and
  // the ice-cream machine.
  put(b, sc, "StageBack", {.picture = stage_back(23.5f, 4.7f), .rect = {kLeft, -1.4f, -57.0f, 3.3f}, .order = 7});
  put(b, sc, "StageFront", {.picture = stage_front(23.5f, 2.1f), .rect = {kLeft, -3.5f, -57.0f, -1.4f}, .order = 8});
  put(b, sc, "Riser", {.picture = riser(4.2f, 1.3f), .rect = {-77.2f, -1.45f, -73.0f, -0.15f}, .order = 9});
  put(b, sc, "SpeakerLeft", {.picture = speaker(1.2f, 1.9f), .rect = {-79.4f, -1.45f, -78.2f, 0.45f}, .order = 9});
  put(b, sc, "SpeakerMid", {.picture = speaker(1.2f, 1.9f), .rect = {-71.9f, -1.45f, -70.7f, 0.45f}, .order = 9});
  put(b, sc, "SpeakerRight", {.picture = speaker(1.2f, 1.9f), .rect = {-60.0f, -1.45f, -58.8f, 0.45f}, .order = 9});
  deco(b, sc, {.glyph = "🎶", .x = -71.3f, .y = 1.4f, .size = 0.7f, .order = 10});
  deco(b, sc, {.glyph = "🎵", .x = -62.0f, .y = 2.0f, .size = 0.6f, .order = 10});
  deco(b, sc, {.glyph = "🎤", .x = -61.5f, .y = -0.9f, .size = 0.9f, .order = 10});
  deco(b, sc, {.glyph = "🌴", .x = -56.0f, .y = -0.4f, .size = 2.6f, .order = 10});
  put(b, sc, "TarboozCrate", {.picture = crate(1.1f, 1.7f), .rect = {-68.1f, -1.4f, -66.95f, 0.28f}, .order = 9});
  put(b, sc, "Vending", {.picture = vending(3.5f, 3.7f), .rect = {-66.95f, -1.45f, -63.3f, 2.25f}, .order = 9});
  deco(b, sc, {.glyph = "🍦", .x = -65.6f, .y = 1.97f, .size = 0.45f, .order = 10});
  deco(b, sc, {.glyph = "🍨", .x = -64.6f, .y = 1.97f, .size = 0.45f, .order = 10});
  // The drum kit stands in front of its drummer, who sits at (-75.09, -0.17).
  b.obj("DrumKit", sc).at(-75.0f, 0.45f).sprite({.picture = drum_kit(2.8f, 2.0f), .order = 400, .layer = "Default"});

  // The bay: the submarine and the boat; the lifeguard tower on the sand to the right.
  deco(b, sc, {.glyph = "🐠", .x = -48.0f, .y = -2.6f, .size = 0.5f, .order = 6});
  deco(b, sc, {.glyph = "🐟", .x = -40.0f, .y = -3.0f, .size = 0.45f, .order = 6});
  deco(b, sc, {.glyph = "🦭", .x = -50.0f, .y = -1.3f, .size = 0.9f, .order = 6});
  deco(b, sc, {.glyph = "🐬", .x = -38.5f, .y = -0.3f, .size = 0.9f, .order = 6});
  b.obj("Tower", sc).at(-25.2f, -0.55f).sprite(tower(2.0f, 4.2f), 7);
  deco(b, sc, {.glyph = "🚩", .x = -24.0f, .y = 2.6f, .size = 0.6f, .order = 8});
  put(b, sc, "Parasol", {.picture = parasol(2.2f, 2.6f, rgb(255, 90, 90), rgb(255, 255, 255)), .rect = {-15.1f, -2.2f, -12.9f, 0.4f}, .order = 7});
  deco(b, sc, {.glyph = "🏰", .x = -18.5f, .y = -1.9f, .size = 1.2f, .order = 7});
  put(b, sc, "Towel", {.picture = paint::rug(2.2f, 0.55f, rgb(255, 200, 60), rgb(255, 110, 150)), .rect = {-17.0f, -3.15f, -14.8f, -2.6f}, .order = 6});
  deco(b, sc, {.glyph = "🪣", .x = -16.4f, .y = -2.2f, .size = 0.6f, .order = 7});
  deco(b, sc, {.glyph = "🕶️", .x = -15.3f, .y = -2.9f, .size = 0.45f, .order = 7});
  deco(b, sc, {.glyph = "🐚", .x = -9.5f, .y = -2.9f, .size = 0.4f, .order = 7});
  deco(b, sc, {.glyph = "🦀", .x = -20.5f, .y = -3.0f, .size = 0.5f, .order = 7});
  deco(b, sc, {.glyph = "⭐", .x = 0.0f, .y = -3.05f, .size = 0.35f, .order = 7});
  deco(b, sc, {.glyph = "🌴", .x = -27.5f, .y = -0.3f, .size = 2.4f, .order = 6});
  deco(b, sc, {.glyph = "🌴", .x = 11.0f, .y = -0.3f, .size = 2.6f, .order = 6});

  // The right end: the ice-cream cart (the cone stand), the picnic table (the collector
  // spots, either side of its parasol), the food truck (burger spots 3, 4) and the burger
  // stall (burger spots 1, 2).
  put(b, sc, "ConeCart", {.picture = cone_cart(2.8f, 3.75f, 0.3f - (-2.45f + 1.3f) / 2), .rect = {-6.5f, -2.45f, -3.7f, 1.3f}, .order = 7});
  put(b, sc, "CartParasol", {.picture = parasol(2.6f, 1.6f, rgb(255, 140, 190), rgb(255, 255, 255)), .rect = {-6.4f, 0.45f, -3.8f, 2.05f}, .order = 6});
  put(b, sc, "PicnicParasol", {.picture = parasol(3.0f, 3.4f, rgb(60, 190, 240), rgb(255, 240, 120)), .rect = {-1.5f, -2.4f, 1.5f, 1.0f}, .order = 6});
  put(b, sc, "Picnic", {.picture = paint::table(4.3f, 1.6f, rgb(160, 110, 70)), .rect = {-2.15f, -2.5f, 2.15f, -0.9f}, .order = 7});
  put(b, sc, "Truck", {.picture = kiosk(3.55f, -2.45f, 6.05f, 2.1f, 0.1f, 1.45f, rgb(80, 200, 120)), .rect = {3.55f, -2.45f, 6.05f, 2.1f}, .order = 7});
  deco(b, sc, {.glyph = "🌭", .x = 4.8f, .y = 1.8f, .size = 0.6f, .order = 8});
  put(b, sc, "BurgerStall", {.picture = kiosk(7.25f, -2.45f, 9.85f, 1.5f, -0.42f, 0.85f, rgb(255, 170, 60)), .rect = {7.25f, -2.45f, 9.85f, 1.5f}, .order = 7});
  deco(b, sc, {.glyph = "🍔", .x = 8.55f, .y = 1.85f, .size = 0.7f, .order = 8});

  // Named objects of the beach's rules.
  eng::Object& ctn = *a.container;
  b.obj("DrumsObj", ctn);  // the drummer's seat: landings there are local to the origin
  // The hull draws in front of whoever sits in the boat, the sails behind.
  Node boat = b.obj("Boat", ctn).at(-32.8f, -1.85f).sprite({.picture = hull(5.4f, 1.0f, rgb(240, 90, 80)), .order = 300, .layer = "DLayer"});
  b.obj("Sails", boat).at(0.5f, 1.75f).sprite({.picture = sails(2.6f, 2.6f), .order = 0, .layer = "DLayer"});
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
  b.image("Shade", rate, {.w = 1200, .h = 800, .color = rgb(20, 40, 80, 140)});
  Node card = b.image("Card", rate, {.w = 700, .h = 420, .picture = panel_picture("RateCard", 7, 4.2f, rgb(255, 250, 235), rgb(255, 190, 60))});
  b.text("Title", card, {.y = 120, .w = 640, .h = 80, .text = "Do you like Tiny Shores?", .font_size = 40, .color = rgb(40, 60, 110), .bold = true});
  for (int i = 0; i < 5; ++i)
    b.image("Star", card, {.x = -200.0f + 100.0f * static_cast<float>(i), .w = 84, .h = 84, .picture = art::emoji("⭐", "⭐", 1), .raycast = false});
  ctl.RateUs = rate->ref();

  nav_button(b, a, "EntranceBtn", kLeftX, kTopY, "🏠", rgb(255, 150, 80), "BeachSceneObj", "EntranceClick");
  nav_button(b, a, "ClothBtn", kRightX - 130, kTopY, "👕", rgb(170, 130, 255), "BeachSceneObj", "ClothClick");
  nav_button(b, a, "UnderWaterBtn", kRightX, kTopY, "🤿", rgb(40, 160, 230), "BeachSceneObj", "UnderWaterClick");
  nav_button(b, a, "RosterBtn", kRosterButtonX, kRosterButtonY, "👫", rgb(255, 110, 150), "BeachSceneObj", "ChrctrBtn_Click");
  a.root->set_active(false);
  return s;
}

AreaExpect beach_expect() {
  return {.root = kBeachRoot,
          .container = kBeachContainer,
          .ops = {"ClothClick", "UnderWaterClick", "EntranceClick", "ChrctrBtn_Click"},
          .sounds = {"DownSound", "UpSound", "EatingSound", "DrumSound", "GuitarSound", "MusicSound", "DrinkingSound",
                     "TrashSound"},
          .objects = {"DrumsObj", "Submarine_Child", "Boat_Child", "Dumm", "DummL", "DummR", "OrgCol", "MetalCol"},
          .rig = RigKind::Beach};
}

}  // namespace ts::scene
