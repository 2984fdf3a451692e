/*
 * Paints the beach scene's pictures with code, from the sky and the tiled ground to the stage,
 * stalls, boats and props. The public functions at the end fix sizes and colours; they either call
 * a local painter or hand the job to a shared one in `paint`. A local painter opens a canvas of w
 * by h units with the origin at its centre and y pointing up, lays shapes from back to front, and
 * returns the canvas as a named picture. Later shapes cover earlier ones, so the order of the
 * calls is part of each drawing. No state is kept here between calls.
 */
#include "scene/beach_art.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "scene/scenery.h"

namespace ts::scene::beach_art {

namespace {

using art::rgb;

// Offsets are taken from the edges, so the lip, seams and lamps keep their size when w or h
// changes; only their number and the height of the boards follow.
eng::PictureRef paint_stage_front(float w, float h) {
  art::Painter p(w, h, 30);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  p.rect(x0, y0, x1, y1, art::Painter::Fill(rgb(170, 100, 60), rgb(120, 70, 40)));
  p.rect(x0, y1 - 0.18f, x1, y1, rgb(210, 140, 80));
  // The seams stop at y1 - 0.18, the lower edge of the pale lip, which therefore stays unbroken
  // along the whole stage.
  for (float x = x0 + 0.8f; x < x1; x += 1.6f) p.rect(x, y0, x + 0.05f, y1 - 0.18f, rgb(100, 55, 30));
  for (float x = x0 + 0.6f; x < x1; x += 2.4f) p.circle(x, y1 - 0.5f, 0.09f, rgb(255, 230, 120));
  return p.picture("StageFront");
}

eng::PictureRef paint_stage_back(float w, float h) {
  art::Painter p(w, h, 30);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  p.rect(x0, y0, x1, y1, art::Painter::Fill(rgb(120, 60, 170), rgb(230, 90, 150)));
  // An alpha of 25 out of 255 makes the stripes a faint sheen, with the backdrop's gradient still
  // showing through.
  for (float x = x0 + 0.5f; x < x1; x += 1.1f) p.rect(x, y0, x + 0.45f, y1, rgb(255, 255, 255, 25));
  p.rect(x0, y1 - 0.35f, x1, y1, rgb(80, 40, 120));
  for (float x = x0 + 0.7f; x < x1; x += 1.4f) {
    // The translucent halo goes down before the solid lamp, or it would tint it. The halo's top,
    // y1 - 0.25, laps 0.1 over the dark band, which is why the band is painted before this loop.
    p.circle(x, y1 - 0.55f, 0.3f, rgb(255, 240, 150, 60));
    p.circle(x, y1 - 0.55f, 0.16f, rgb(255, 240, 150));
  }
  return p.picture("StageBack");
}

eng::PictureRef paint_riser(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  p.outlined_round_rect(-w / 2, -h / 2, w / 2, h / 2, 0.08f, art::Painter::Fill(rgb(60, 60, 80), rgb(30, 30, 45)), rgb(255, 200, 60), 0.05f);
  // The lamps are counted from the left edge only. With w = 4.2 they fall at -1.7, -0.9, -0.1, 0.7
  // and 1.5, so the margins are 0.4 on the left and 0.6 on the right.
  for (float x = -w / 2 + 0.4f; x < w / 2; x += 0.8f) p.circle(x, h / 2 - 0.2f, 0.05f, rgb(255, 220, 90));
  return p.picture("Riser");
}

// The drum kit in two pictures, so that the drummer sits between them: behind it the cymbals
// and the toms, which its arms reach over; in front the bass drum and the snare.
eng::PictureRef paint_drum_kit_back(float w, float h) {
  // The feet follow h, but the cymbals, toms and all x positions are plain numbers that suit a
  // canvas of 3.3 by 2.0. The cymbals reach 1.1 + 0.42 = 1.52 sideways, inside the half width of
  // 1.65; a smaller canvas would cut them, and a larger one would only stretch the stands
  // downwards.
  art::Painter p(w, h, art::kSceneryDensity);
  const eng::Color chrome = rgb(190, 195, 210), gold = rgb(255, 205, 60), red = rgb(235, 60, 70);
  // Cymbals on their stands, each whole: a wide brass disc with its bell on top.
  for (float s : {-1.0f, 1.0f}) {
    const float x = s * 1.1f;
    p.line(x, -h / 2 + 0.1f, x, 0.75f, 0.05f, chrome);
    for (float leg : {-0.16f, 0.16f}) p.line(x, -h / 2 + 0.3f, x + leg, -h / 2 + 0.08f, 0.035f, chrome);
    p.outlined_ellipse(x, 0.78f, 0.42f, 0.08f, art::Painter::Fill(art::lighter(gold, 0.3f), gold), art::darker(gold, 0.3f), 0.015f);
    p.outlined_ellipse(x, 0.83f, 0.1f, 0.05f, art::lighter(gold, 0.2f), art::darker(gold, 0.3f), 0.012f);
    p.line(x - 0.3f, 0.8f, x - 0.12f, 0.82f, 0.02f, rgb(255, 255, 255, 170));
  }
  // Two toms on their stand.
  p.line(0, -0.3f, 0, 0.1f, 0.05f, chrome);
  for (float s : {-1.0f, 1.0f}) {
    p.outlined_round_rect(s * 0.5f - 0.28f, 0.05f, s * 0.5f + 0.28f, 0.45f, 0.05f,
                          art::Painter::Fill(art::lighter(red, 0.2f), red), art::darker(red, 0.35f), 0.02f);
    // The drum head is centred on the shell's top edge at 0.45, so it has to follow the shell to
    // cover that edge and look like a lid seen from slightly above.
    p.outlined_ellipse(s * 0.5f, 0.45f, 0.28f, 0.07f, rgb(250, 250, 245), chrome, 0.02f);
  }
  return p.picture("DrumKitBack");
}

// Uses the same canvas size and origin as the back picture, so the two halves line up when both
// are placed at one point. Change the size or shift the parts of one only together with the other.
eng::PictureRef paint_drum_kit_front(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  const eng::Color chrome = rgb(190, 195, 210), gold = rgb(255, 205, 60), red = rgb(235, 60, 70);
  // The snare at the side.
  p.line(-0.95f, -h / 2 + 0.1f, -0.95f, -0.35f, 0.05f, chrome);
  p.outlined_round_rect(-1.25f, -0.45f, -0.65f, -0.2f, 0.04f, art::Painter::Fill(art::lighter(red, 0.2f), red), art::darker(red, 0.35f), 0.02f);
  p.outlined_ellipse(-0.95f, -0.2f, 0.3f, 0.06f, rgb(250, 250, 245), chrome, 0.02f);
  // The bass drum in front, with the band's star.
  p.outlined_circle(0, -0.35f, 0.6f, art::Painter::Fill(art::lighter(red, 0.15f), art::darker(red, 0.1f)), chrome, 0.06f);
  // The pale skin has radius 0.5 on a drum of 0.6, which leaves a red ring 0.1 wide inside the
  // chrome outline.
  p.circle(0, -0.35f, 0.5f, rgb(250, 248, 240));
  paint::star(p, 0, -0.35f, 0.28f, 0.12f, gold);
  return p.picture("DrumKit");
}

eng::PictureRef paint_speaker(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  p.outlined_round_rect(-w / 2, -h / 2, w / 2, h / 2, 0.1f, art::Painter::Fill(rgb(70, 70, 90), rgb(35, 35, 50)), rgb(20, 20, 30), 0.03f);
  // Each pair is a cone's centre height and radius, scaled with the box. At 1.2 by 1.9 the small
  // cone ends at 0.418 - 0.264 = 0.154 and the large one begins at -0.285 + 0.408 = 0.123, so they
  // clear each other by about 0.03. A narrower gap between the factors, or a wider box of the same
  // height, makes them overlap.
  for (auto [y, r] : {std::pair{h * 0.22f, w * 0.22f}, std::pair{-h * 0.15f, w * 0.34f}}) {
    p.circle(0, y, r, rgb(20, 20, 30));
    p.circle(0, y, r * 0.8f, art::Painter::Fill(rgb(110, 110, 130), rgb(60, 60, 80)));
    p.circle(0, y, r * 0.3f, rgb(30, 30, 40));
  }
  return p.picture("Speaker");
}

// The front is divided by fixed margins: the window stops 0.7 short of the right edge, and that
// column holds the lights and the coin slot. The outlet is measured from the bottom and the sign
// from the top, so a change in h is taken up by the window between them.
eng::PictureRef paint_vending(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  p.outlined_round_rect(x0, y0, x1, y1, 0.25f, art::Painter::Fill(rgb(120, 220, 255), rgb(60, 160, 230)), rgb(30, 90, 160), 0.05f);
  p.round_rect(x0 + 0.15f, y1 - 0.8f, x1 - 0.15f, y1 - 0.15f, 0.2f, art::Painter::Fill(rgb(255, 150, 190), rgb(255, 100, 160)));
  // Centred just under the sign's lower edge at y1 - 0.8 and painted after it, the dots turn that
  // straight edge into a scalloped one.
  for (float x = x0 + 0.35f; x < x1 - 0.2f; x += 0.35f) p.circle(x, y1 - 0.82f, 0.1f, rgb(255, 255, 255));
  // The window with the ice creams' tray across it; buttons and the outlet below.
  p.round_rect(x0 + 0.25f, y0 + 1.1f, x1 - 0.7f, y1 - 1.05f, 0.15f, art::Painter::Fill(rgb(235, 252, 255), rgb(195, 232, 250)));
  // The tray is as high as the window's corner radius, 0.15, so it squares off the two rounded
  // lower corners.
  p.rect(x0 + 0.25f, y0 + 1.1f, x1 - 0.7f, y0 + 1.25f, rgb(255, 200, 220));
  p.line(x0 + 0.45f, y1 - 1.3f, x0 + 0.75f, y1 - 1.7f, 0.06f, rgb(255, 255, 255, 180));
  const eng::Color lights[] = {rgb(255, 90, 90), rgb(255, 210, 60), rgb(100, 220, 120)};
  for (int i = 0; i < 3; ++i) p.outlined_circle(x1 - 0.4f, y1 - 1.35f - 0.35f * static_cast<float>(i), 0.12f, lights[i], rgb(255, 255, 255), 0.03f);
  // The coin slot, below the lights.
  p.round_rect(x1 - 0.52f, y0 + 0.9f, x1 - 0.28f, y0 + 1.35f, 0.05f, rgb(30, 60, 110));
  p.round_rect(x0 + 0.6f, y0 + 0.3f, x1 - 0.9f, y0 + 0.8f, 0.12f, rgb(30, 60, 110));
  return p.picture("Vending");
}

eng::PictureRef paint_crate(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  p.outlined_round_rect(-w / 2, -h / 2, w / 2, h / 2, 0.05f, rgb(220, 170, 100), rgb(150, 100, 50), 0.03f);
  // The boards' joints lie a sixth of the height either side of the centre, which divides the
  // crate into three equal boards.
  for (float y : {-h / 6, h / 6}) p.rect(-w / 2 + 0.04f, y - 0.02f, w / 2 - 0.04f, y + 0.02f, rgb(170, 120, 60));
  p.line(-w / 2 + 0.1f, -h / 2 + 0.1f, w / 2 - 0.1f, h / 2 - 0.1f, 0.04f, rgb(170, 120, 60));
  return p.picture("Crate");
}

// The shape is a trapezium, full width at the rim and cut in at the keel by 16% of w on the right
// and 12% on the left, so the right end slopes more. A darker copy is laid first and a slightly
// smaller one over it; what stays visible of the first is the outline.
eng::PictureRef paint_hull(float w, float h, eng::Color paint) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  // Polygons are flat lists of x, y pairs in order around the outline, so eight floats make four
  // corners.
  const std::array<float, 8> shape{x0, y1, x1, y1, x1 - w * 0.16f, y0, x0 + w * 0.12f, y0};
  p.polygon(shape, art::darker(paint, 0.3f));
  const std::array<float, 8> inner{x0 + 0.06f, y1 - 0.06f, x1 - 0.06f, y1 - 0.06f, x1 - w * 0.16f - 0.03f, y0 + 0.06f, x0 + w * 0.12f + 0.03f, y0 + 0.06f};
  p.polygon(inner, art::Painter::Fill(art::lighter(paint, 0.15f), paint));
  p.rect(x0 + 0.1f, y1 - 0.22f, x1 - 0.1f, y1 - 0.12f, rgb(255, 255, 255));
  for (float x = x0 + 0.6f; x < x1 - 0.5f; x += 0.8f)
    p.outlined_circle(x, (y0 + y1) / 2 - 0.05f, 0.11f, rgb(220, 240, 255), rgb(255, 255, 255), 0.03f);
  return p.picture("Hull");
}

// The deck's planks, seen a little from above behind the hull's rim.
eng::PictureRef paint_deck(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  p.round_rect(-w / 2, -h / 2, w / 2, h / 2, 0.05f, art::Painter::Fill(rgb(225, 180, 120), rgb(190, 140, 85)));
  // Each joint leans 0.06 to the left on its way up, so the planks don't stand exactly upright.
  for (float x = -w / 2 + 0.45f; x < w / 2; x += 0.45f) p.line(x, -h / 2, x - 0.06f, h / 2, 0.02f, rgb(150, 105, 60));
  return p.picture("Deck");
}

eng::PictureRef paint_sails(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float y0 = -h / 2, y1 = h / 2;
  p.line(0, y0, 0, y1 - 0.1f, 0.08f, rgb(150, 100, 60));
  const std::array<float, 6> main{0.06f, y1 - 0.25f, 0.06f, y0 + 0.15f, w / 2 - 0.05f, y0 + 0.15f};
  p.polygon(main, art::Painter::Fill(rgb(255, 255, 255), rgb(235, 240, 250)));
  for (float y = y0 + 0.45f; y < y1 - 0.5f; y += 0.55f) {
    // The share of the sail's width left at height y, by similar triangles: 1 at the foot, 0 at
    // the tip. For h = 2.6 the tip is at 1.05 and the foot at -1.15, so the first stripe, at y =
    // -0.85, gets 1.9 / 2.2 = 0.86. With w = 2.6 that gives a length of 1.19 * 0.86, about 1.03.
    // The 0.11 below is the sail's gap at the mast plus its margin at the edge, and has to match
    // the corners of `main`.
    const float k = (y1 - 0.25f - y) / (y1 - 0.25f - (y0 + 0.15f));
    p.rect(0.06f, y, 0.06f + (w / 2 - 0.11f) * k, y + 0.16f, rgb(255, 100, 90));
  }
  const std::array<float, 6> jib{-0.06f, y1 - 0.45f, -0.06f, y0 + 0.15f, -w / 2 + 0.2f, y0 + 0.15f};
  p.polygon(jib, art::Painter::Fill(rgb(255, 230, 120), rgb(255, 200, 80)));
  const std::array<float, 6> flag{0.04f, y1 - 0.1f, 0.04f, y1 - 0.35f, 0.45f, y1 - 0.22f};
  p.polygon(flag, rgb(60, 180, 255));
  return p.picture("Sails");
}

// The hull's centre line is kSubHullY below the picture's centre; the conning tower reaches
// kSubTowerTop above it, so that a passenger on the raised seat shows from the waist up.
eng::PictureRef paint_submarine(float w, float h) {
  // The tower is painted before the hull and starts 0.15 below the hull's top, so that the ellipse
  // hides its square base. The windows and the fin come after the hull because they lie on it.
  art::Painter p(w, h, art::kSceneryDensity);
  const float rx = w / 2 - 0.2f, ry = 0.55f, cy = kSubHullY;
  const eng::Color trim = rgb(180, 100, 20);
  p.outlined_round_rect(-0.4f, cy + ry - 0.15f, 0.4f, kSubTowerTop, 0.08f,
                        art::Painter::Fill(rgb(255, 190, 50), rgb(250, 150, 30)), trim, 0.04f);
  p.outlined_ellipse(0, cy, rx, ry, art::Painter::Fill(rgb(255, 220, 60), rgb(250, 170, 30)), trim, 0.04f);
  for (float x : {-0.9f, 0.0f, 0.9f})
    p.outlined_circle(x, cy, 0.22f, art::Painter::Fill(rgb(200, 240, 255), rgb(110, 190, 240)), trim, 0.05f);
  // The fin's point sits 0.35 inside the hull's left end and its back edge 0.15 outside it. As rx
  // is w / 2 - 0.2, that back edge still has 0.05 of canvas left.
  const std::array<float, 6> fin{-rx - 0.15f, cy + 0.4f, -rx - 0.15f, cy - 0.4f, -rx + 0.35f, cy};
  p.polygon(fin, rgb(250, 120, 40));
  p.line(0.62f, kSubTowerTop - 0.3f, 0.62f, kSubTowerTop + 0.15f, 0.07f, rgb(130, 130, 150));
  p.line(0.62f, kSubTowerTop + 0.15f, 0.85f, kSubTowerTop + 0.15f, 0.07f, rgb(130, 130, 150));
  return p.picture("Submarine");
}

eng::PictureRef paint_hatch(float w) {
  // The canvas is 0.1 high and the lid 0.09, which leaves a margin of only 0.005 above and below
  // for the outline.
  art::Painter p(w, 0.1f, art::kSceneryDensity);
  p.outlined_round_rect(-w / 2, -0.045f, w / 2, 0.045f, 0.03f, rgb(255, 170, 40), rgb(180, 100, 20), 0.02f);
  return p.picture("Hatch");
}

// An ice lolly on its stick, in two flavours' stripes.
eng::PictureRef paint_ice_lolly(float w, float h) {
  art::Painter p(w, h, 128);
  // The stick is painted first and runs 0.06 up into the ice, whose lower edge is at -h / 2 +
  // 0.16, so no gap shows between them.
  p.round_rect(-0.04f, -h / 2, 0.04f, -h / 2 + 0.22f, 0.03f, rgb(220, 180, 120));
  p.round_rect(-w / 2 + 0.04f, -h / 2 + 0.16f, w / 2 - 0.04f, h / 2 - 0.02f, w / 2 - 0.05f,
               art::Painter::Fill(rgb(255, 130, 170), rgb(255, 90, 130)));
  p.rect(-w / 2 + 0.04f, -h / 2 + 0.2f, w / 2 - 0.04f, -h / 2 + 0.34f, rgb(255, 230, 120));
  p.line(-w / 2 + 0.1f, h / 2 - 0.12f, -w / 2 + 0.1f, -h / 2 + 0.45f, 0.03f, rgb(255, 255, 255, 160));
  return p.picture("IceLolly");
}

// A lifeguard tower whose platform top lies kTowerPlatform above the picture's centre, with room
// for a small lifeguard under its roof.
eng::PictureRef paint_tower(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  // `deck` is the platform's top surface, where feet rest, and `roof` is the height of the eaves.
  // Legs, rungs and posts are all derived from these two, so they follow if either moves; h must
  // leave the eaves well above the deck.
  const float deck = kTowerPlatform, roof = y1 - 0.4f;
  const eng::Color wood = rgb(240, 240, 245), red = rgb(240, 70, 70);
  p.line(x0 + 0.2f, y0, x0 + 0.45f, deck - 0.05f, 0.12f, wood);
  p.line(x1 - 0.2f, y0, x1 - 0.45f, deck - 0.05f, 0.12f, wood);
  for (float k : {0.25f, 0.5f, 0.75f}) {
    // The rungs sit at a quarter, a half and three quarters of the way from the ground to the
    // deck.
    const float y = y0 + (deck - y0) * k;
    p.rect(x0 + 0.3f, y - 0.04f, x1 - 0.3f, y + 0.04f, wood);
  }
  p.outlined_round_rect(x0 + 0.1f, deck - 0.15f, x1 - 0.1f, deck, 0.03f, red, art::darker(red, 0.3f), 0.02f);
  const std::array<float, 6> roof_shape{x0, roof, x1, roof, 0, y1};
  p.polygon(roof_shape, red);
  p.line(x0 + 0.25f, deck, x0 + 0.25f, roof, 0.07f, wood);
  p.line(x1 - 0.25f, deck, x1 - 0.25f, roof, 0.07f, wood);
  return p.picture("Tower");
}

// A food kiosk over a world rectangle: a counter at `counter_y` and an open window above it up
// to `window_top`, under a scalloped awning.
eng::PictureRef paint_kiosk(float x0w, float y0w, float x1w, float y1w, float counter_y, float window_top, eng::Color awning) {
  // The heights arrive in world coordinates and are made relative to the picture by subtracting
  // the rectangle's middle, cy. For the truck, from -2.45 to 2.1, cy is -0.175, so a counter at
  // 0.1 lands at 0.275. The picture therefore matches the given heights only when it is placed at
  // the rectangle's centre.
  const float w = x1w - x0w, h = y1w - y0w, cy = (y0w + y1w) / 2;
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2;
  // The awning starts 0.05 above the window and its top bar ends 0.55 higher, so `y1w` must be at
  // least `window_top` + 0.6 or the bar is cut off. The truck has 2.1 against 2.05.
  const float counter = counter_y - cy, top = window_top - cy, awn = top + 0.05f;
  p.outlined_round_rect(x0 + 0.1f, y0, x1 - 0.1f, awn, 0.1f, art::Painter::Fill(rgb(255, 250, 235), rgb(240, 225, 200)), rgb(170, 130, 90), 0.04f);
  p.round_rect(x0 + 0.3f, counter, x1 - 0.3f, top, 0.08f, art::Painter::Fill(rgb(120, 80, 60), rgb(70, 45, 35)));
  // Painted after the opening, the counter board covers the window's lower edge and sticks out
  // past the wall on both sides.
  p.outlined_round_rect(x0 + 0.02f, counter - 0.12f, x1 - 0.02f, counter + 0.02f, 0.04f, art::lighter(awning, 0.35f), art::darker(awning, 0.2f), 0.02f);
  for (float x = x0 + 0.35f; x < x1 - 0.3f; x += 0.5f) p.rect(x, y0 + 0.15f, x + 0.25f, counter - 0.3f, art::alpha(awning, 0.25f));
  // The awning: stripes with round scallops along its edge.
  const int stripes = 6;
  const float sw = w / stripes;
  for (int i = 0; i < stripes; ++i) {
    const float xa = x0 + sw * static_cast<float>(i);
    const eng::Color c = i % 2 ? rgb(255, 255, 255) : awning;
    p.rect(xa, awn, xa + sw, awn + 0.5f, c);
    // The circle is exactly as wide as its stripe and has the same colour, so its upper half
    // vanishes into the stripe and only the lower half hangs down over the window. For a width of
    // 2.5 each stripe is about 0.42 wide and the scallop hangs about 0.21.
    p.circle(xa + sw / 2, awn, sw / 2, c);
  }
  p.rect(x0, awn + 0.45f, x1, awn + 0.55f, art::darker(awning, 0.2f));
  return p.picture("Kiosk");
}

// `display_y` is relative to the picture's centre and marks both the top of the body and the floor
// of the glass case. The case is 1.0 high, so `display_y` may be at most h / 2 - 1.0.
eng::PictureRef paint_cone_cart(float w, float h, float display_y) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2;
  const eng::Color pink = rgb(255, 140, 190);
  // The body with its stripes, the wheels, the display case on top.
  p.outlined_round_rect(x0 + 0.1f, y0 + 0.35f, x1 - 0.1f, display_y, 0.12f, art::Painter::Fill(rgb(255, 250, 252), rgb(250, 230, 240)), art::darker(pink, 0.3f), 0.04f);
  // The stripes end 0.1 below the body's top and are painted before the wheels, which cover their
  // lower ends.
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

// The canopy is a fan of eight wedges from the tip to a rim that is the upper half of a flat
// ellipse, w / 2 wide and 0.2 high. The wedges run from right to left as the angle goes from 0 to
// pi, with `b` on the even ones. The pole is painted first so that the canopy hides its upper
// part.
eng::PictureRef paint_parasol(float w, float h, eng::Color a, eng::Color b) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float y0 = -h / 2, y1 = h / 2, top = y1 - 0.1f, rim = y1 - 0.75f;
  p.line(0.05f, y0, 0.0f, top, 0.07f, rgb(200, 200, 210));
  const int n = 8;
  for (int i = 0; i < n; ++i) {
    const float a0 = 3.14159265f * static_cast<float>(i) / n, a1 = 3.14159265f * static_cast<float>(i + 1) / n;
    // Neighbouring wedges share an edge, because a1 of one is a0 of the next. Their widths come
    // from the cosine, so they are narrow at the sides and wide in the middle, like panels on a
    // round canopy.
    const std::array<float, 6> wedge{0, top, w / 2 * std::cos(a0), rim + 0.2f * std::sin(a0), w / 2 * std::cos(a1), rim + 0.2f * std::sin(a1)};
    p.polygon(wedge, i % 2 ? a : b);
  }
  for (int i = 0; i < n; ++i) {
    const float x = -w / 2 + w * (static_cast<float>(i) + 0.5f) / n;
    // Eight equal ellipses in a row form the fringe; the factor 0.95 leaves a small gap between
    // them.
    p.ellipse(x, rim + 0.04f, w / n / 2 * 0.95f, 0.09f, art::darker(a, 0.1f));
  }
  p.circle(0, top, 0.07f, rgb(255, 220, 80));
  return p.picture("Parasol");
}

// The bay's water, whose top colour meets the bottom of the horizon's sea.
eng::PictureRef paint_bay(float w, float h) {
  // The canvas is wider than the tile by `kTileOverlap` on each side, so that neighbouring tiles
  // laid w apart overlap and show no seam.
  const float pw = w + 2 * kTileOverlap;
  art::Painter p(pw, h, 30);
  p.rect(-pw / 2, -h / 2, pw / 2, h / 2, art::Painter::Fill(rgb(40, 150, 220), rgb(20, 95, 185)));
  // A step of w / 8 fits the tile a whole number of times, so a foam pattern that repeats by this
  // step continues across the joint. Another divisor should also be a whole number. The foam
  // starts one step before the tile's left edge.
  const float step = w / 8;
  paint::foam(p, -w / 2 - step, pw / 2, h / 2 - 0.4f, (h - 0.6f) / 5, 5, step, rgb(255, 255, 255, 100));
  return p.picture("Bay");
}

// Where the sand meets the bay: a curved slope of wet sand, facing the water on `water_right`.
eng::PictureRef paint_shore(float w, float h, bool water_right) {
  // The outline is worked out for water on the right and mirrored by the sign s, so both shores
  // have the same curve. The points go down the waterline first, then two corners close the shape
  // along the land side.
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
  // Foam dots go on the 15 curve points only; the last four floats are the two land corners and
  // are left out. The dots are moved 0.05 towards the water and painted before the sand, which
  // then covers their inner part and leaves a scalloped edge. The bound relies on exactly two
  // corners having been added.
  for (std::size_t i = 0; i + 1 < pts.size() - 4; i += 2) p.circle(pts[i] + s * 0.05f, pts[i + 1], 0.09f, rgb(255, 255, 255, 200));
  p.polygon(pts, art::Painter::Fill(rgb(255, 230, 165), rgb(245, 205, 130)));
  return p.picture("Shore");
}

}  // namespace

// The picture names don't identify a drawing on their own: "Parasol", "Kiosk" and "Shore" are each
// used for pictures of different size, colour or direction.
eng::PictureRef sky() { return paint::sky(kRight - kLeft, 3.3f, rgb(80, 185, 255), rgb(190, 235, 255)); }
eng::PictureRef sun() { return paint::sun(0.5f); }
eng::PictureRef big_cloud() { return paint::cloud(2.4f, 1.1f); }
eng::PictureRef small_cloud() { return paint::cloud(1.5f, 0.7f); }
// The second colour here is the same as the first in `paint_bay`; change them together, or a line
// appears where the two waters meet.
eng::PictureRef sea() { return paint::sea(kSeaTile, 1.8f, rgb(80, 205, 240), rgb(40, 150, 220), kTileOverlap); }
eng::PictureRef sand() {
  return paint::sand(kSandTile, 2.9f, rgb(255, 230, 165), rgb(245, 205, 130), kTileOverlap);
}
eng::PictureRef bay() { return paint_bay(kBayTile, 2.6f); }
// The shores have the sand tile's height, 2.9, and its two colours, so that beach and slope match
// where they meet.
eng::PictureRef shore_left() { return paint_shore(3.1f, 2.9f, true); }
eng::PictureRef shore_right() { return paint_shore(3.1f, 2.9f, false); }
eng::PictureRef stage_back() { return paint_stage_back(23.5f, 4.7f); }
eng::PictureRef stage_front() { return paint_stage_front(23.5f, 2.1f); }
eng::PictureRef riser() { return paint_riser(4.2f, 1.3f); }
eng::PictureRef speaker() { return paint_speaker(1.2f, 1.9f); }
eng::PictureRef crate() { return paint_crate(1.1f, 1.7f); }
eng::PictureRef vending() { return paint_vending(3.5f, 3.7f); }
eng::PictureRef drum_kit_back() { return paint_drum_kit_back(3.3f, 2.0f); }
eng::PictureRef drum_kit() { return paint_drum_kit_front(3.3f, 2.0f); }
eng::PictureRef tower() { return paint_tower(2.0f, kTowerHeight); }
eng::PictureRef parasol() { return paint_parasol(2.2f, 2.6f, rgb(255, 90, 90), rgb(255, 255, 255)); }
eng::PictureRef beach_towel() { return paint::rug(2.2f, 0.55f, rgb(255, 200, 60), rgb(255, 110, 150)); }
// The last argument turns world height 0.3 into a picture height, as the kiosk painter does
// inside. The cart spans -2.45 to 1.3, which gives the height of 3.75 and a middle of -0.575, so
// the result is 0.875. With the case's 1.0 on top it ends at 1.875, exactly the picture's upper
// edge.
eng::PictureRef cone_cart() { return paint_cone_cart(2.8f, 3.75f, 0.3f - (-2.45f + 1.3f) / 2); }
eng::PictureRef cart_parasol() { return paint_parasol(2.6f, 1.6f, rgb(255, 140, 190), rgb(255, 255, 255)); }
eng::PictureRef picnic_parasol() { return paint_parasol(3.0f, 3.4f, rgb(60, 190, 240), rgb(255, 240, 120)); }
eng::PictureRef picnic() { return paint::table(4.3f, 1.6f, rgb(160, 110, 70)); }
eng::PictureRef truck() { return paint_kiosk(3.55f, -2.45f, 6.05f, 2.1f, 0.1f, 1.45f, rgb(80, 200, 120)); }
eng::PictureRef burger_stall() { return paint_kiosk(7.25f, -2.45f, 9.85f, 1.5f, -0.42f, 0.85f, rgb(255, 170, 60)); }
eng::PictureRef hull() { return paint_hull(kHullWidth, kHullHeight, rgb(240, 90, 80)); }
// Half a unit narrower than the hull, so the deck stays 0.25 inside the rim at each end when the
// two are centred on each other.
eng::PictureRef deck() { return paint_deck(kHullWidth - 0.5f, 0.4f); }
eng::PictureRef sails() { return paint_sails(2.6f, 2.6f); }
eng::PictureRef submarine() { return paint_submarine(3.2f, kSubHeight); }
eng::PictureRef hatch() { return paint_hatch(0.8f); }
eng::PictureRef ice_lolly() { return paint_ice_lolly(0.36f, 0.62f); }

}  // namespace ts::scene::beach_art
