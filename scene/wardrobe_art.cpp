/*
 * Paints the wardrobe's furniture and the things that stand on it. The public functions at the end
 * fix each picture's size and colours and pass them to the local painters or to the shared ones.
 * The local painters work in a frame centred on the picture, from -w/2 to w/2 and -h/2 to h/2, and
 * lay shapes from back to front. Shelf heights and the jumper layer's thickness are shared with
 * the layout, which uses them to stand things on the boards, so both sides must agree on size and
 * floor height.
 */
#include "scene/wardrobe_art.h"

#include <initializer_list>
#include <string>

#include "scene/prop_kit.h"
#include "scene/scenery.h"

namespace ts::scene::wardrobe_art {

namespace {

using art::rgb;

eng::PictureRef paint_shelving(float w, float h, eng::Color wood) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  const eng::Color dark = art::darker(wood, 0.3f);
  p.outlined_round_rect(x0, y0, x1, y1, 0.08f, art::darker(wood, 0.12f), dark, 0.03f);
  // The dark back of the unit, inset so that the outer frame shows around it; the boards are drawn
  // over it.
  p.rect(x0 + 0.12f, y0 + 0.1f, x1 - 0.12f, y1 - 0.12f, art::Painter::Fill(art::darker(wood, 0.3f), art::darker(wood, 0.2f)));
  // Boards, in the unit's own frame: the unit stands on the floor at world y -2.35.
  for (float top : kShelfTops) {
    // The unit's centre lies at world y -2.35 + h/2, which for h 4.45 is -0.125; a shelf top at
    // world -1.125 therefore lands at -1.0 here. The -2.35 must equal the floor height in the
    // wardrobe's layout, or the props would float above the boards or sink into them.
    const float y = top - (-2.35f + h / 2);
    // The board hangs 0.12 below y, so its upper edge is exactly the height that things rest on.
    p.outlined_round_rect(x0 + 0.05f, y - 0.12f, x1 - 0.05f, y, 0.03f, art::Painter::Fill(art::lighter(wood, 0.15f), wood), dark, 0.02f);
  }
  p.rect(x0 + 0.05f, y0, x1 - 0.05f, y0 + 0.12f, dark);
  return p.picture("Shelving");
}

eng::PictureRef paint_closet(float w, float h) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float x0 = -w / 2, x1 = w / 2, y0 = -h / 2, y1 = h / 2;
  const eng::Color wood = rgb(250, 240, 230), dark = rgb(190, 150, 120);
  p.outlined_round_rect(x0, y0, x1, y1, 0.12f, wood, dark, 0.04f);
  p.round_rect(x0 + 0.18f, y0 + 0.25f, x1 - 0.18f, y1 - 0.35f, 0.06f, art::Painter::Fill(rgb(255, 225, 235), rgb(240, 200, 220)));
  // Two rails and a mirror between them.
  for (float cx : {-1.45f, 1.45f}) p.rect(cx - 0.75f, y1 - 1.0f, cx + 0.75f, y1 - 0.92f, rgb(190, 190, 200));
  // At height 5.2 the mirror runs from -2.0 to 1.7. Its sides at 0.55 stay clear of the rails,
  // whose inner ends are at 0.7.
  p.outlined_round_rect(-0.55f, y0 + 0.6f, 0.55f, y1 - 0.9f, 0.5f, art::Painter::Fill(rgb(215, 240, 255), rgb(170, 215, 245)), rgb(255, 200, 90), 0.06f);
  p.line(-0.25f, 0.4f, 0.05f, 0.0f, 0.06f, rgb(255, 255, 255, 150));
  p.rect(x0 + 0.1f, y1 - 0.3f, x1 - 0.1f, y1, rgb(255, 170, 190));
  return p.picture("Closet");
}

// The knobs are centred on the ends of the bar, 0.06 in from each side, and are drawn after it to
// cover those ends.
eng::PictureRef paint_towel_rail(float w) {
  art::Painter p(w, 0.2f, 60);
  p.line(-w / 2 + 0.06f, 0, w / 2 - 0.06f, 0, 0.06f, rgb(200, 200, 215));
  for (float s : {-1.0f, 1.0f}) p.circle(s * (w / 2 - 0.06f), 0, 0.07f, rgb(170, 170, 190));
  return p.picture("TowelRail");
}

// A stack of folded jumpers, one colour per layer from the bottom up.
eng::PictureRef folded_stack(std::string name, float w, std::initializer_list<eng::Color> colours) {
  const float layer = kStackLayer;
  // The layout sizes its rect with stack_height too, from a count written there by hand. The
  // number of colours must equal that count, or the stack is stretched or squashed.
  const float h = stack_height(static_cast<int>(colours.size()));
  art::Painter p(w, h, art::kSceneryDensity);
  float y = -h / 2;
  int i = 0;
  for (eng::Color c : colours) {
    // Every second layer is 0.02 narrower on each side, so in a stack 0.7 wide the layers measure
    // 0.7, 0.66, 0.7 and the edge looks uneven.
    const float inset = 0.02f * static_cast<float>(i++ % 2);
    p.outlined_round_rect(-w / 2 + inset, y, w / 2 - inset, y + layer, 0.05f, art::Painter::Fill(art::lighter(c, 0.12f), c),
                          art::darker(c, 0.3f), 0.015f);
    p.line(-w / 2 + 0.12f, y + layer * 0.55f, w / 2 - 0.12f, y + layer * 0.55f, 0.012f, art::darker(c, 0.15f));
    y += layer;
  }
  return p.picture(std::move(name));
}

// A shoe box with its lid.
eng::PictureRef paint_shoe_box(float w, float h, eng::Color c) {
  art::Painter p(w, h, art::kSceneryDensity);
  const float y0 = -h / 2, y1 = h / 2;
  // The body stops 0.08 below the top while the lid reaches down 0.12, so the lid overlaps it by
  // 0.04; the body is also 0.03 narrower on each side, which makes the lid stick out.
  p.outlined_round_rect(-w / 2 + 0.03f, y0, w / 2 - 0.03f, y1 - 0.08f, 0.03f, art::Painter::Fill(art::lighter(c, 0.1f), c),
                        art::darker(c, 0.3f), 0.015f);
  p.outlined_round_rect(-w / 2, y1 - 0.12f, w / 2, y1, 0.03f, art::lighter(c, 0.2f), art::darker(c, 0.3f), 0.015f);
  p.round_rect(-0.1f, y0 + 0.08f, 0.1f, y0 + 0.16f, 0.02f, rgb(255, 255, 255, 200));
  return p.picture("ShoeBox");
}

}  // namespace

eng::PictureRef wall() { return paint::wall(17, 5.8f, rgb(225, 235, 255), rgb(200, 215, 255)); }
eng::PictureRef floor() { return paint::planks(17, 1.1f, rgb(225, 175, 120)); }
eng::PictureRef rug() { return paint::rug(4.2f, 0.8f, rgb(140, 200, 255), rgb(255, 255, 255)); }
eng::PictureRef window() {
  return paint::window(1.6f, 1.72f, rgb(255, 255, 255), rgb(120, 205, 255), rgb(210, 240, 255));
}
// The height is what places the boards: 2.1 - (-2.35) = 4.45 from the layout's rect.
eng::PictureRef shelving() { return paint_shelving(3.25f, 4.45f, rgb(210, 150, 100)); }
// Three colours, to go with stack_height(3) in the layout.
eng::PictureRef jumpers_tall() {
  return folded_stack("Jumpers", 0.7f, {rgb(120, 170, 255), rgb(255, 200, 80), rgb(255, 130, 160)});
}
eng::PictureRef jumpers_low() { return folded_stack("Jumpers", 0.7f, {rgb(140, 220, 160), rgb(200, 160, 255)}); }
eng::PictureRef jumpers_small() { return folded_stack("Jumpers", 0.6f, {rgb(255, 170, 120), rgb(120, 210, 230)}); }
eng::PictureRef shoe_box() { return paint_shoe_box(0.6f, 0.34f, rgb(255, 190, 210)); }
eng::PictureRef side_dresser() { return paint::cabinet(1.95f, 1.33f, rgb(255, 180, 200), 2); }
eng::PictureRef towel_rail() { return paint_towel_rail(1.3f); }
eng::PictureRef poster() { return paint::frame(1.3f, 1.0f, rgb(255, 170, 200), rgb(255, 252, 235)); }
eng::PictureRef closet() { return paint_closet(4.9f, 5.2f); }
// The scene:: prefix is needed, since the bare name would find this function, which takes no
// colour. Both towel pictures use the same colour because they show one towel, folded and hanging
// open.
eng::PictureRef towel_folded() { return scene::towel_folded(rgb(80, 200, 230)); }
eng::PictureRef towel_hanging() { return scene::towel_hanging(rgb(80, 200, 230)); }

}  // namespace ts::scene::wardrobe_art
