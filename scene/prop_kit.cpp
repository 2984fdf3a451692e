/*
 * Paints small prop pictures from plain shapes. Each function fills its own Painter from back to
 * front, so later shapes cover earlier ones, and returns the result as a named picture; they share
 * no state and can be called in any order.
 */
#include "scene/prop_kit.h"

#include <cmath>

#include "scene/art.h"

namespace ts::scene {

using art::Painter;
using art::rgb;

eng::PictureRef necklace_worn() {
  Painter p(0.5f, 0.3f);
  const eng::Color beads[] = {rgb(255, 80, 120), rgb(255, 210, 60), rgb(80, 200, 255), rgb(140, 230, 100)};
  for (int i = 0; i <= 10; ++i) {
    // Runs from 1.05 to 1.95 pi, the lower arc of a circle: bead 5 sits at 1.5 pi, the lowest
    // point, at (0, -0.1), where the larger pendant then covers it.
    const float a = 3.14159265f * (1.05f + 0.9f * static_cast<float>(i) / 10.0f);
    p.outlined_circle(0.19f * std::cos(a), 0.1f + 0.2f * std::sin(a), 0.035f, beads[i % 4], rgb(255, 255, 255), 0.008f);
  }
  p.outlined_circle(0, -0.11f, 0.05f, rgb(255, 215, 70), rgb(200, 140, 30), 0.01f);
  return p.picture("MalaWorn");
}

eng::PictureRef towel_folded(eng::Color c) {
  Painter p(0.7f, 0.4f);
  p.outlined_round_rect(-0.33f, -0.18f, 0.33f, 0.18f, 0.06f, Painter::Fill(art::lighter(c, 0.2f), c), art::darker(c, 0.3f), 0.015f);
  for (float y : {-0.08f, 0.06f}) p.rect(-0.32f, y, 0.32f, y + 0.04f, rgb(255, 255, 255, 200));
  p.line(-0.3f, 0.0f, 0.3f, 0.0f, 0.012f, art::darker(c, 0.2f));
  return p.picture("TowelFolded");
}

eng::PictureRef towel_hanging(eng::Color c) {
  Painter p(0.6f, 1.0f);
  p.outlined_round_rect(-0.27f, -0.47f, 0.27f, 0.47f, 0.06f, Painter::Fill(art::lighter(c, 0.2f), c), art::darker(c, 0.3f), 0.015f);
  for (float y : {-0.35f, 0.3f}) p.rect(-0.26f, y, 0.26f, y + 0.05f, rgb(255, 255, 255, 200));
  // Nine strands from -0.22 to 0.22; the limit of 0.23 keeps rounding in the repeated sum from
  // dropping the last.
  for (float x = -0.22f; x <= 0.23f; x += 0.055f) p.line(x, -0.47f, x, -0.52f, 0.015f, art::darker(c, 0.1f));
  return p.picture("TowelHanging");
}

}  // namespace ts::scene
