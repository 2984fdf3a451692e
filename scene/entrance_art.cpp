/*
 * Paints the entrance's pictures, static shapes with no state kept between calls. The public
 * functions hold the sizes and colours and pass them either to the shared paint:: kit or to the
 * local painters, for the pieces drawn here shape by shape. A local painter works in coordinates
 * centred on the picture, with y upwards, lays shapes from back to front and ends by naming the
 * finished picture. Many details sit at fixed distances from an edge and do not scale, so a new
 * size at the bottom of the file can call for new offsets in the painter.
 */
#include "scene/entrance_art.h"

#include <array>

#include "scene/prop_kit.h"
#include "scene/scenery.h"

namespace ts::scene::entrance_art {

namespace {

using art::rgb;

// The layers go casing, water, surface strip, then contents, since a later shape covers an earlier
// one. The swimming fish is a separate object and is not part of this picture.
eng::PictureRef paint_fish_tank(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  p.round_rect(x0, y0, x1, y1, 0.08f, rgb(90, 120, 140));
  p.round_rect(x0 + 0.06f, y0 + 0.06f, x1 - 0.06f, y1 - 0.18f, 0.05f, art::Painter::Fill(rgb(150, 225, 250), rgb(60, 160, 220)));
  // This strip shares its top edge, y1 - 0.18, with the water and covers its upper 0.12, so both
  // lines must change together if the water level moves.
  p.rect(x0 + 0.06f, y1 - 0.3f, x1 - 0.06f, y1 - 0.18f, rgb(200, 240, 255));
  // Pebbles and plants on the bottom; the fish swims above them.
  for (int i = 0; i < 14; ++i) {
    // Dividing by 13 puts the last of the 14 pebbles exactly 0.12 from the right edge, as the
    // first is from the left. At width 1.42 the step is 1.18 / 13, about 0.09, less than a
    // pebble's width, so they overlap into a bed without gaps.
    const float x = x0 + 0.12f + (w - 0.24f) * static_cast<float>(i) / 13;
    p.circle(x, y0 + 0.12f + 0.03f * static_cast<float>(i % 3), 0.07f, i % 2 ? rgb(240, 200, 120) : rgb(250, 150, 120));
  }
  for (float x : {x0 + 0.25f, x1 - 0.3f}) {
    p.line(x, y0 + 0.1f, x - 0.08f, y0 + 0.75f, 0.07f, rgb(60, 180, 90));
    p.line(x + 0.1f, y0 + 0.1f, x + 0.16f, y0 + 0.6f, 0.06f, rgb(90, 200, 100));
  }
  // The bubbles climb from y0 + 0.7 to y0 + 1.45 in a small zigzag. With height 2.1 the surface
  // strip starts at y0 + 1.8, so they stay under it; a much shorter tank would lift the top one
  // out of the water.
  for (int i = 0; i < 4; ++i) p.circle(x1 - 0.35f + 0.05f * static_cast<float>(i % 2), y0 + 0.7f + 0.25f * static_cast<float>(i), 0.035f, rgb(255, 255, 255, 170));
  p.line(x0 + 0.15f, y1 - 0.45f, x0 + 0.3f, y1 - 0.7f, 0.05f, rgb(255, 255, 255, 120));
  return p.picture("FishTank");
}

// Shelf heights come from the header in world units, and subtracting kCoolerCentreY turns them
// into picture coordinates: 0.05 + 0.675 = 0.725 and -0.85 + 0.675 = -0.175. That holds only while
// the picture is laid with its centre at that height. The shelf boards hang below these values, so
// the value itself is the surface.
eng::PictureRef paint_cooler(float w, float h) {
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
eng::PictureRef paint_pendant_lamp(float w, float h, eng::Color shade) {
  art::Painter p(w, h, art::kSceneryDensity);
  // The shade starts a fixed 0.42 above the bottom, so extra height only lengthens the cord: at
  // height 1.3 the cord takes 0.88.
  const float y1 = h / 2, y0 = -h / 2, shade_top = y0 + 0.42f;
  p.line(0, y1, 0, shade_top, 0.035f, rgb(120, 100, 90));
  // Glow and bulb are painted before the shade, which then hides what lies above y0 + 0.14 and
  // leaves the bulb's lower part showing.
  p.ellipse(0, y0 + 0.12f, w * 0.32f, 0.11f, rgb(255, 245, 180, 170));
  p.circle(0, y0 + 0.16f, 0.09f, rgb(255, 240, 150));
  // The corners are x, y pairs running round the shape: top left, top right, bottom right, bottom
  // left.
  const std::array<float, 8> cone{-0.1f, shade_top, 0.1f, shade_top, w / 2 - 0.02f, y0 + 0.14f, -w / 2 + 0.02f, y0 + 0.14f};
  p.polygon(cone, art::darker(shade, 0.25f));
  // The same shape pulled in on every side, so the darker cone behind it remains visible as an
  // outline.
  const std::array<float, 8> inner{-0.08f, shade_top - 0.03f, 0.08f, shade_top - 0.03f, w / 2 - 0.06f, y0 + 0.17f,
                                   -w / 2 + 0.06f, y0 + 0.17f};
  p.polygon(inner, art::Painter::Fill(art::lighter(shade, 0.2f), shade));
  // Covers the joint where the cord meets the shade, so it has to come after both polygons.
  p.rect(-0.06f, shade_top - 0.02f, 0.06f, shade_top + 0.06f, rgb(200, 170, 90));
  return p.picture("PendantLamp");
}

// A wall mirror: a gold frame round pale glass with two streaks of shine.
eng::PictureRef paint_mirror(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  // The inset equals the outline's width, which leaves room for the stroke inside the picture.
  p.outlined_round_rect(-w / 2 + 0.02f, -h / 2 + 0.02f, w / 2 - 0.02f, h / 2 - 0.02f, 0.12f, rgb(255, 200, 90),
                        rgb(200, 140, 40), 0.02f);
  p.round_rect(-w / 2 + 0.1f, -h / 2 + 0.1f, w / 2 - 0.1f, h / 2 - 0.1f, 0.08f,
               art::Painter::Fill(rgb(225, 245, 255), rgb(170, 215, 240)));
  p.line(-w / 2 + 0.25f, h / 2 - 0.3f, -w / 2 + 0.6f, h / 2 - 0.75f, 0.07f, rgb(255, 255, 255, 170));
  p.line(-w / 2 + 0.3f, h / 2 - 0.65f, -w / 2 + 0.5f, h / 2 - 0.9f, 0.04f, rgb(255, 255, 255, 140));
  return p.picture("Mirror");
}

// A wooden rail with two pegs, for the coat by the door.
eng::PictureRef paint_peg_rail(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  const eng::Color wood = rgb(180, 120, 70);
  // The rail stops 0.06 short of the bottom so that the pegs, centred 0.02 above its lower edge,
  // can stick out beneath it.
  p.outlined_round_rect(-w / 2, -h / 2 + 0.06f, w / 2, h / 2, 0.04f, art::Painter::Fill(art::lighter(wood, 0.15f), wood),
                        art::darker(wood, 0.3f), 0.02f);
  for (float x : {-w / 4, w / 4}) p.outlined_circle(x, -h / 2 + 0.08f, 0.06f, rgb(255, 215, 90), rgb(170, 120, 30), 0.015f);
  return p.picture("PegRail");
}

}  // namespace

eng::PictureRef wall() { return paint::wall(18, 5.8f, rgb(255, 228, 200), rgb(255, 205, 170)); }
eng::PictureRef floor() { return paint::planks(18, 1.1f, rgb(205, 150, 100)); }
eng::PictureRef rug() { return paint::rug(4.6f, 0.8f, rgb(255, 140, 120), rgb(255, 220, 120)); }
eng::PictureRef window_left() {
  return paint::window(1.3f, 1.9f, rgb(255, 255, 255), rgb(110, 200, 255), rgb(200, 240, 255));
}
eng::PictureRef window_tank() {
  return paint::window(2.1f, 1.4f, rgb(255, 255, 255), rgb(110, 200, 255), rgb(200, 240, 255));
}
eng::PictureRef door() { return paint::door(1.9f, 4.2f, rgb(90, 170, 230)); }
eng::PictureRef doormat() { return paint::rug(1.8f, 0.4f, rgb(150, 100, 60), rgb(200, 150, 90)); }
eng::PictureRef dresser() { return paint::cabinet(2.0f, 1.45f, rgb(230, 160, 110), 3); }
eng::PictureRef mirror() { return paint_mirror(1.2f, 1.4f); }
eng::PictureRef table() { return paint::table(2.7f, 1.55f, rgb(200, 130, 80)); }
eng::PictureRef glass_shelf() { return paint::shelf(1.5f, 0.35f, rgb(180, 120, 70)); }
eng::PictureRef tank_cabinet() { return paint::cabinet(1.5f, 1.25f, rgb(120, 170, 210), 2); }
eng::PictureRef fish_tank() { return paint_fish_tank(1.42f, 2.1f); }
// The height must equal the cooler's span in the header, 1.05 + 2.4 = 3.45, or the painted shelves
// no longer match kCoolerShelves.
eng::PictureRef cooler() { return paint_cooler(1.1f, 3.45f); }
eng::PictureRef sideboard() { return paint::cabinet(1.9f, 0.95f, rgb(150, 200, 120), 2); }
eng::PictureRef picture_frame() { return paint::frame(1.2f, 0.9f, rgb(200, 120, 70), rgb(170, 230, 160)); }
eng::PictureRef peg_rail() { return paint_peg_rail(1.0f, 0.24f); }
eng::PictureRef pendant_lamp() { return paint_pendant_lamp(0.7f, 1.3f, rgb(255, 170, 90)); }
// The scene:: qualifier matters: without it the name would resolve to this same function, which
// would call itself endlessly.
eng::PictureRef necklace_worn() { return scene::necklace_worn(); }

}  // namespace ts::scene::entrance_art
