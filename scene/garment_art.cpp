// The garment painters: each garment's looks for the body parts it covers, its open picture
// (hanging on the display, carried) and its folded one (lying about), all named after the
// garment; and the bare arms and legs that show where a garment has no look.
#include <array>

#include "scene/art.h"
#include "scene/garments.h"
#include "scene/rig_parts.h"
#include "scene/scenery.h"

namespace ts::scene {

using art::Painter;
using eng::Color;
using namespace rig;

namespace {

Color ink(Color c) { return art::darker(c, 0.45f); }
Painter::Fill cloth(Color c) { return Painter::Fill(art::lighter(c, 0.12f), c); }

// The shirt's pattern over the box, in its trim colour.
void pattern(Painter& p, const Look& L, float x0, float y0, float x1, float y1) {
  const Color t = L.shirt_trim;
  const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  switch (L.pattern) {
    case Pattern::Plain:
      break;
    case Pattern::Stripes:
      for (float y = y0 + 0.06f; y + 0.07f < y1; y += 0.17f) p.rect(x0 + 0.015f, y, x1 - 0.015f, y + 0.07f, t);
      break;
    case Pattern::Dots:
      for (float y = y0 + 0.12f; y + 0.05f < y1; y += 0.19f)
        for (float x = x0 + 0.11f; x + 0.05f < x1; x += 0.19f) p.circle(x, y, 0.04f, t);
      break;
    case Pattern::Star:
      paint::star(p, cx, cy - 0.03f, 0.15f, 0.06f, t);
      break;
    case Pattern::Heart: {
      p.circle(cx - 0.055f, cy, 0.07f, t);
      p.circle(cx + 0.055f, cy, 0.07f, t);
      const std::array<float, 6> tri{cx - 0.122f, cy - 0.02f, cx + 0.122f, cy - 0.02f, cx, cy - 0.16f};
      p.polygon(tri, t);
      break;
    }
  }
}

// A shirt's body: the chest piece with its pattern and hem; short sleeves show as caps.
void shirt_body(Painter& p, const Look& L, float x0, float y0, float x1, float y1) {
  const Color c = L.shirt;
  p.outlined_round_rect(x0, y0, x1, y1, 0.11f, cloth(c), ink(c), 0.02f);
  pattern(p, L, x0, y0, x1, y1);
  p.rect(x0 + 0.02f, y0, x1 - 0.02f, y0 + 0.05f, art::darker(c, 0.12f));
  p.ellipse((x0 + x1) / 2, y1 - 0.01f, 0.12f, 0.06f, art::darker(c, 0.2f));
}

void sleeve(Painter& p, const Look& L, float x0, float y0, float x1, float y1) {
  const Color c = L.shirt;
  p.outlined_round_rect(x0, y0, x1, y1, 0.08f, Painter::Fill(art::lighter(c, 0.1f), c), ink(c), 0.018f);
  p.rect(x0 + 0.005f, y0, x1 - 0.005f, y0 + 0.04f, L.pattern == Pattern::Plain ? art::darker(c, 0.15f) : L.shirt_trim);
}

// Trousers' upper part: waistband and buckle; a skirt flares, shorts reach halfway down the thighs.
void pant_upper(Painter& p, const Look& L, float top) {
  const Color c = L.pants, o = ink(c);
  if (L.bottom == Bottom::Skirt) {
    const std::array<float, 8> outer{-0.3f, top, 0.3f, top, 0.38f, top - 0.36f, -0.38f, top - 0.36f};
    const std::array<float, 8> inner{-0.28f, top - 0.02f, 0.28f, top - 0.02f, 0.355f, top - 0.34f, -0.355f, top - 0.34f};
    p.polygon(outer, o);
    p.polygon(inner, cloth(c));
    for (float x : {-0.16f, 0.0f, 0.16f}) p.line(x * 0.9f, top - 0.07f, x * 1.25f, top - 0.32f, 0.015f, art::darker(c, 0.15f));
  } else {
    if (L.bottom == Bottom::Shorts)
      for (float x : {-0.13f, 0.13f}) p.outlined_round_rect(x - 0.115f, top - 0.62f, x + 0.115f, top - 0.2f, 0.05f, cloth(c), o, 0.018f);
    p.outlined_round_rect(-0.29f, top - 0.3f, 0.29f, top, 0.08f, cloth(c), o, 0.018f);
  }
  p.rect(-0.28f, top - 0.05f, 0.28f, top, art::darker(c, 0.22f));
  p.round_rect(-0.04f, top - 0.055f, 0.04f, top + 0.005f, 0.015f, art::rgb(255, 210, 80));
}

void trouser_leg(Painter& p, const Look& L, float x0, float y0, float x1, float y1) {
  const Color c = L.pants;
  p.outlined_round_rect(x0, y0, x1, y1, 0.06f, Painter::Fill(art::lighter(c, 0.08f), c), ink(c), 0.018f);
  p.rect(x0, y0, x1, y0 + 0.05f, art::darker(c, 0.18f));
}

}  // namespace

ShirtMeshes shirt_meshes(const Look& L) {
  ShirtMeshes out;
  Painter body(kBodySpot.w, kBodySpot.h);
  shirt_body(body, L, -0.3f, -0.34f, 0.3f, 0.32f);
  out.body = body.picture(L.shirt_name);
  // Sleeves cover the upper arm to the elbow; the forearm belongs to the hand part, so a shirt
  // fits any character. A short-sleeved shirt has no sleeve looks: the bare arm shows.
  if (L.sleeveless) return out;
  for (int side = 0; side < 2; ++side) {
    Painter p(kSleeveSpot.w, kSleeveSpot.h);
    sleeve(p, L, -0.095f, -0.15f, 0.095f, 0.16f);
    (side == 0 ? out.left_sleeve : out.right_sleeve) = p.picture(L.shirt_name);
  }
  return out;
}

PantMeshes pant_meshes(const Look& L) {
  PantMeshes out;
  // Twice the part's height, centred on it: shorts reach below the part's own box.
  Painter upper(kPantSpot.w, kPantSpot.h * 2);
  pant_upper(upper, L, kPantSpot.h / 2 - 0.03f);
  out.upper = upper.picture(L.pants_name);
  // Shorts and skirts have no leg looks: the bare legs show.
  if (L.bottom != Bottom::Trousers) return out;
  for (int side = 0; side < 2; ++side) {
    Painter p(kLegSpot.w, kLegSpot.h);
    trouser_leg(p, L, -0.1f, -0.27f, 0.1f, 0.38f);
    (side == 0 ? out.left_leg : out.right_leg) = p.picture(L.pants_name);
  }
  return out;
}

eng::PictureRef open_shirt(const Look& L) {
  Painter p(0.9f, 0.86f);
  p.line(0, 0.43f, 0, 0.3f, 0.025f, art::rgb(150, 150, 165));  // the hanger's hook
  p.line(-0.3f, 0.3f, 0.3f, 0.3f, 0.03f, art::rgb(150, 150, 165));
  if (!L.sleeveless) {
    for (float s : {-1.0f, 1.0f}) {
      const float x = s * 0.32f;
      sleeve(p, L, x - 0.1f, -0.1f, x + 0.1f, 0.28f);
    }
  } else {
    for (float s : {-1.0f, 1.0f}) p.outlined_round_rect(s * 0.3f - 0.07f, 0.12f, s * 0.3f + 0.07f, 0.3f, 0.05f, cloth(L.shirt), ink(L.shirt), 0.018f);
  }
  shirt_body(p, L, -0.27f, -0.4f, 0.27f, 0.32f);
  return p.picture(L.shirt_name);
}

eng::PictureRef folded_shirt(const Look& L) {
  Painter p(0.62f, 0.4f);
  shirt_body(p, L, -0.29f, -0.18f, 0.29f, 0.18f);
  if (!L.sleeveless)
    for (float s : {-1.0f, 1.0f}) p.line(s * 0.2f, 0.12f, s * 0.2f, -0.14f, 0.05f, art::darker(L.shirt, 0.08f));
  return p.picture(L.shirt_name);
}

eng::PictureRef open_pants(const Look& L) {
  Painter p(0.7f, 1.0f);
  const float top = 0.45f;
  if (L.bottom == Bottom::Trousers)
    for (float x : {-0.14f, 0.14f}) trouser_leg(p, L, x - 0.13f, -0.48f, x + 0.13f, top - 0.2f);
  pant_upper(p, L, top);
  return p.picture(L.pants_name);
}

eng::PictureRef folded_pants(const Look& L) {
  Painter p(0.62f, 0.34f);
  const Color c = L.pants;
  const float h = L.bottom == Bottom::Trousers ? 0.15f : 0.11f;
  p.outlined_round_rect(-0.29f, -h, 0.29f, h, 0.05f, cloth(c), ink(c), 0.018f);
  p.rect(-0.27f, h - 0.05f, 0.27f, h, art::darker(c, 0.22f));
  if (L.bottom == Bottom::Skirt) p.line(-0.2f, -h + 0.03f, 0.2f, -h + 0.03f, 0.02f, art::darker(c, 0.15f));
  if (L.bottom == Bottom::Trousers) p.line(0, h - 0.06f, 0, -h + 0.02f, 0.015f, art::darker(c, 0.2f));
  return p.picture(L.pants_name);
}

namespace rig {

eng::PictureRef bare_arm_picture(const Look& L) {
  Painter p(kSleeveSpot.w, kSleeveSpot.h);
  p.line(0, 0.15f, 0, -0.16f, 0.13f, art::darker(L.skin, 0.12f));
  p.line(0, 0.15f, 0, -0.16f, 0.1f, L.skin);
  return p.picture("Arm");
}

eng::PictureRef bare_leg_picture(const Look& L) {
  Painter p(kLegSpot.w, kLegSpot.h);
  const float sole = -0.35f;
  p.outlined_round_rect(-0.075f, -0.28f, 0.075f, 0.36f, 0.06f, L.skin, art::darker(L.skin, 0.2f), 0.015f);
  p.outlined_ellipse(0, sole + 0.06f, 0.125f, 0.075f, Painter::Fill(art::lighter(L.shoes, 0.15f), L.shoes), ink(L.shoes), 0.018f);
  p.rect(-0.11f, sole, 0.11f, sole + 0.03f, art::rgb(250, 250, 250));
  return p.picture("Leg");
}

}  // namespace rig

}  // namespace ts::scene
