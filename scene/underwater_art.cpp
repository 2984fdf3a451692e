/*
 * Paints the pictures for the underwater scenery and the roster's close tab. The simple backdrops
 * only pass a size and colours to the shared painters, while the chest, the turtle, the tab and
 * its chevron are drawn shape by shape on a Painter whose origin is the middle of the picture,
 * with y pointing up. Later shapes cover earlier ones, so the order of the calls is part of the
 * drawing. Sizes are in the layout's world units and have to be changed together with the rects
 * there.
 */
#include "scene/underwater_art.h"

#include "scene/scenery.h"

namespace ts::scene::underwater_art {

using art::rgb;

eng::PictureRef water() { return art::rect("Water", rgb(60, 190, 235), rgb(10, 70, 150), 15, 6.8f); }
eng::PictureRef rays() { return paint::light_rays(15, 5.5f); }
eng::PictureRef seabed() { return paint::sand(15, 1.5f, rgb(240, 215, 150), rgb(210, 175, 110)); }
eng::PictureRef rock1() { return paint::rock(1.2f, 1.16f, rgb(150, 140, 170), 3); }
eng::PictureRef rock2() { return paint::rock(1.2f, 1.1f, rgb(120, 150, 160), 5); }
eng::PictureRef rock3() { return paint::rock(1.1f, 1.5f, rgb(170, 130, 120), 9); }
eng::PictureRef big_rock() { return paint::rock(2.4f, 1.8f, rgb(110, 120, 150), 13); }
eng::PictureRef seaweed1() { return paint::seaweed(0.9f, 2.4f, rgb(40, 170, 90)); }
eng::PictureRef seaweed2() { return paint::seaweed(0.8f, 2.0f, rgb(60, 190, 110)); }
eng::PictureRef seaweed3() { return paint::seaweed(0.9f, 2.6f, rgb(40, 160, 100)); }
eng::PictureRef coral1() { return paint::coral(1.2f, 1.3f, rgb(255, 110, 140)); }
eng::PictureRef coral2() { return paint::coral(1.0f, 1.1f, rgb(255, 170, 60)); }

eng::PictureRef chest() {
  art::Painter p(1.3f, 1.0f, 60);
  p.outlined_round_rect(-0.6f, -0.45f, 0.6f, 0.15f, 0.06f, art::Painter::Fill(rgb(190, 120, 60), rgb(140, 80, 40)), rgb(90, 50, 20), 0.03f);
  // The lid starts at 0.1 while the body ends at 0.15, and the overlap hides the seam.
  p.outlined_round_rect(-0.62f, 0.1f, 0.62f, 0.45f, 0.25f, art::Painter::Fill(rgb(210, 140, 70), rgb(170, 100, 50)), rgb(90, 50, 20), 0.03f);
  for (float x : {-0.4f, 0.4f}) p.rect(x - 0.06f, -0.45f, x + 0.06f, 0.45f, rgb(255, 210, 80));
  p.outlined_round_rect(-0.1f, -0.05f, 0.1f, 0.2f, 0.04f, rgb(255, 220, 90), rgb(170, 120, 30), 0.02f);
  // Centres run from -0.3 to 0.3 in steps of 0.15; with a diameter of 0.14 the coins just miss
  // touching.
  for (int i = 0; i < 5; ++i) p.circle(-0.3f + 0.15f * static_cast<float>(i), 0.47f, 0.07f, rgb(255, 220, 60));
  return p.picture("Chest");
}

eng::PictureRef turtle() {
  // Seen from the side, swimming to the left: a domed shell with plates, head and flippers.
  art::Painter p(1.5f, 0.9f, 60);
  const eng::Color skin = rgb(120, 200, 120), skin_dark = rgb(70, 150, 80), line = rgb(40, 90, 50);
  p.outlined_ellipse(-0.55f, 0.02f, 0.17f, 0.13f, art::Painter::Fill(skin, skin_dark), line, 0.025f);  // head
  p.circle(-0.6f, 0.06f, 0.035f, rgb(30, 30, 40));                                                     // eye
  p.circle(-0.61f, 0.07f, 0.012f, rgb(255, 255, 255));
  p.arc(-0.6f, -0.02f, 0.06f, 200, 330, 0.018f, line);  // a smile
  for (float x : {-0.22f, 0.3f}) {                      // flippers, front and back
    // Corners as x, y pairs, relative to x. The lower two are shifted left, so the flippers slant
    // the way the turtle swims.
    const float fl[] = {x - 0.12f, -0.14f, x + 0.1f, -0.12f, x - 0.02f, -0.4f, x - 0.2f, -0.36f};
    p.polygon(fl, art::Painter::Fill(skin, skin_dark));
  }
  const float tail[] = {0.5f, -0.02f, 0.72f, -0.1f, 0.5f, -0.14f};
  p.polygon(tail, skin_dark);
  // Drawn after the head, flippers and tail to hide where they join. It spans x -0.46 to 0.54, and
  // the rim below uses those same ends.
  p.outlined_ellipse(0.04f, 0.02f, 0.5f, 0.3f, art::Painter::Fill(rgb(180, 140, 70), rgb(120, 85, 40)), rgb(80, 55, 25),
                     0.03f);
  p.rect(-0.46f, -0.14f, 0.54f, -0.02f, rgb(220, 200, 120));  // the shell's rim
  for (float x : {-0.22f, 0.04f, 0.3f})
    p.outlined_ellipse(x, 0.1f, 0.11f, 0.09f, rgb(150, 110, 50), rgb(90, 60, 25), 0.02f);
  return p.picture("Turtle");
}

eng::PictureRef close_tab() {
  art::Painter p(1.5f, 0.56f, 100);
  const eng::Color tint = rgb(90, 200, 230), white = rgb(255, 255, 255, 235);
  // Rounded on top only: the bottom runs into the card.
  p.round_rect(-0.75f, -0.28f, 0.75f, 0.28f, 0.2f, white);
  // Squares off the bottom: the corners' radius of 0.2 ends at -0.08, and this strip reaches up to
  // -0.05.
  p.rect(-0.75f, -0.28f, 0.75f, -0.05f, white);
  // Inset by 0.08 at the sides and the top but not at the bottom, which leaves a white border on
  // three sides and none against the card.
  p.round_rect(-0.67f, -0.28f, 0.67f, 0.2f, 0.14f, art::Painter::Fill(art::lighter(tint, 0.25f), art::alpha(tint, 0.92f)));
  p.rect(-0.67f, -0.28f, 0.67f, -0.05f, art::alpha(tint, 0.92f));
  return p.picture("CloseTab");
}

// Both strokes end at (0, -0.16), below their outer ends at 0.14, and so form an arrow pointing
// down.
eng::PictureRef close_chevron() {
  art::Painter p(1, 1, 100);
  p.line(-0.32f, 0.14f, 0, -0.16f, 0.16f, rgb(255, 255, 255));
  p.line(0.32f, 0.14f, 0, -0.16f, 0.16f, rgb(255, 255, 255));
  return p.picture("CloseChevron");
}

}  // namespace ts::scene::underwater_art
