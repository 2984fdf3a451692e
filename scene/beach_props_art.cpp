/*
 * Each function sets up a fresh Painter of the picture's size, lays shapes in scene units around a
 * centre origin with y up, and turns them into a named picture. Order matters, since later shapes
 * cover earlier ones.
 */
#include "scene/beach_props_art.h"

#include <cmath>

#include "scene/art.h"

namespace ts::scene::beach_props_art {

using art::Painter;
using art::rgb;

// Six coloured panels round a white cap, with a shine.
eng::PictureRef beach_ball() {
  // The radius is 0.62 / 2 - 0.01 = 0.30, which leaves a thin margin inside the picture for the
  // outline.
  const float r = kBallSize / 2 - 0.01f;
  Painter p(kBallSize, kBallSize);
  p.circle(0, 0, r, rgb(255, 255, 255));
  const eng::Color panels[] = {rgb(240, 60, 60), rgb(255, 210, 40), rgb(50, 140, 240)};
  for (int i = 0; i < 3; ++i) {
    // Wedges of 60 degrees start at 18, 138 and 258 degrees; the white disc shows through between
    // them.
    const float a0 = 3.14159265f * (static_cast<float>(i) * 2.0f / 3.0f + 0.1f);
    const float a1 = a0 + 3.14159265f / 3.0f;
    // The middle point at 0.98 r pushes the outer edge towards the rim, where a straight chord
    // would reach only about 0.87 r.
    float xy[] = {0, 0, r * std::cos(a0), r * std::sin(a0), r * 0.98f * std::cos((a0 + a1) / 2),
                  r * 0.98f * std::sin((a0 + a1) / 2), r * std::cos(a1), r * std::sin(a1)};
    p.polygon(xy, panels[i]);
  }
  p.circle(0, 0, r * 0.2f, rgb(255, 255, 255));
  p.arc(0, 0, r, 0, 360, 0.02f, rgb(120, 120, 140));
  p.ellipse(-r * 0.4f, r * 0.45f, r * 0.22f, r * 0.12f, rgb(255, 255, 255, 170));
  return p.picture("BeachBall");
}

// A child's spade: a red blade on a yellow handle.
eng::PictureRef spade() {
  Painter p(kSpadeW, kSpadeH);
  p.line(0, -0.05f, 0, 0.34f, 0.07f, rgb(255, 205, 50));
  p.round_rect(-0.1f, 0.3f, 0.1f, 0.38f, 0.03f, rgb(255, 205, 50));
  float blade[] = {-0.15f, -0.08f, 0.15f, -0.08f, 0.12f, -0.3f, 0, -0.39f, -0.12f, -0.3f};
  p.polygon(blade, rgb(235, 70, 60));
  p.line(-0.14f, -0.08f, 0.14f, -0.08f, 0.03f, rgb(180, 40, 40));
  return p.picture("Spade");
}

// A wooden tray on short feet, for the food truck's counter.
eng::PictureRef serving_tray() {
  Painter p(kTrayW, kTrayH);
  const float hw = kTrayW / 2, hh = kTrayH / 2;
  p.rect(-hw + 0.08f, -hh, -hw + 0.14f, 0, rgb(150, 100, 60));
  p.rect(hw - 0.14f, -hh, hw - 0.08f, 0, rgb(150, 100, 60));
  // Painted after the feet, the board hides their top 0.01, and its upper edge is the picture's.
  p.round_rect(-hw, -0.01f, hw, hh, 0.02f, Painter::Fill(rgb(215, 160, 100), rgb(180, 125, 75)));
  return p.picture("ServingTray");
}

}  // namespace ts::scene::beach_props_art
