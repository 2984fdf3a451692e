// The character painters: faces, hair, hands and the neck, each drawn at its part's size.
#include <array>
#include <cmath>

#include "scene/art.h"
#include "scene/rig_parts.h"
#include "scene/scenery.h"

namespace ts::scene {

using art::Painter;
using eng::Color;
using namespace rig;

namespace {

// Head pictures have their origin in the middle with y upwards. Hair, eyes, mouth, goggles and the
// expression overlays are all placed from this centre, so changing it moves them together.
constexpr float kFaceY = -0.04f;  // face centre in the head picture
constexpr float kFaceR = 0.4f;

Color ink(Color c) { return art::darker(c, 0.45f); }

// ---- faces and hair ----------------------------------------------------------------------

void hair_blob_circle(Painter& p, float x, float y, float r, Color hair) {
  p.outlined_circle(x, y, r, Painter::Fill(art::lighter(hair, 0.12f), hair), ink(hair), 0.018f);
}

// Painted before the face, which covers the middle of it, so just the part outside the face circle
// stays visible. The plain cap tops out at fy + 0.48 against the face's fy + 0.4, leaving 0.08 of
// hair above the head.
void back_hair(Painter& p, const Look& L) {
  const Color h = L.hair, o = ink(L.hair);
  const Painter::Fill f(art::lighter(h, 0.1f), h);
  const float fy = kFaceY;
  switch (L.hair_style) {
    case Hair::Short:
    case Hair::Spiky:
    case Hair::Ponytail:
    case Hair::Buns:
    case Hair::Braids:
      p.outlined_ellipse(0, fy + 0.1f, 0.44f, 0.38f, f, o, 0.018f);
      break;
    case Hair::Bob:
      p.outlined_round_rect(-0.47f, fy - 0.3f, 0.47f, fy + 0.45f, 0.3f, f, o, 0.018f);
      break;
    case Hair::Long:
      p.outlined_round_rect(-0.49f, fy - 0.54f, 0.49f, fy + 0.45f, 0.32f, f, o, 0.018f);
      break;
    case Hair::Curly:
      // Nine overlapping curls over half a turn, from -0.25 to about 2.89 radians; the two smaller
      // blobs after the loop carry the hair down past the ears.
      for (int i = 0; i <= 8; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / 8.0f - 0.25f;
        const float ca = std::cos(a), sa = std::sin(a);
        hair_blob_circle(p, 0.42f * ca, fy + 0.08f + 0.38f * sa, 0.14f, h);
      }
      hair_blob_circle(p, -0.45f, fy - 0.12f, 0.12f, h);
      hair_blob_circle(p, 0.45f, fy - 0.12f, 0.12f, h);
      break;
  }
  // Ponytail, Buns and Braids share the plain cap above and add their own shapes to it, still
  // behind the face.
  if (L.hair_style == Hair::Ponytail) {
    // The outline is the same stroke drawn first in ink and wider: 0.24 under 0.2 leaves a rim of
    // 0.02 on each side.
    p.line(0.32f, fy + 0.3f, 0.5f, fy - 0.12f, 0.24f, o);
    p.line(0.32f, fy + 0.3f, 0.5f, fy - 0.12f, 0.2f, f);
    p.circle(0.51f, fy - 0.16f, 0.1f, h);
  }
  if (L.hair_style == Hair::Buns) {
    for (float s : {-1.0f, 1.0f}) hair_blob_circle(p, 0.3f * s, fy + 0.4f, 0.15f, h);
  }
  if (L.hair_style == Hair::Braids) {
    for (float s : {-1.0f, 1.0f}) {
      // Blobs of diameter 0.15 set 0.12 apart overlap into one braid, drifting outwards from 0.4
      // to 0.436. The last ends at about fy - 0.515, where the hair tie is centred.
      for (int i = 0; i < 4; ++i) hair_blob_circle(p, s * (0.4f + 0.012f * static_cast<float>(i)), fy - 0.08f - 0.12f * static_cast<float>(i), 0.075f, h);
      p.circle(s * 0.44f, fy - 0.52f, 0.04f, art::rgb(255, 90, 140));
    }
  }
}

// Painted over the face, so these shapes must stay clear of the eyes. Every style except Curly is
// filled without an outline, which lets the fringe run into the back hair.
void front_hair(Painter& p, const Look& L) {
  const Color h = L.hair;
  const Painter::Fill f(art::lighter(h, 0.12f), h);
  const float fy = kFaceY;
  switch (L.hair_style) {
    case Hair::Short:
    case Hair::Ponytail:
    case Hair::Buns:
    case Hair::Braids:
      p.ellipse(0, fy + 0.31f, 0.36f, 0.16f, f);
      p.circle(-0.27f, fy + 0.22f, 0.11f, f);
      p.circle(0.27f, fy + 0.22f, 0.11f, f);
      p.circle(-0.1f, fy + 0.24f, 0.1f, f);
      break;
    case Hair::Spiky: {
      for (int i = 0; i < 5; ++i) {
        const float x = -0.32f + 0.16f * static_cast<float>(i);
        // Five spikes, the middle one taller. Their bases are 0.24 wide at steps of 0.16, so they
        // overlap without gaps. Each tip leans 0.06 away from the centre; the middle spike has x =
        // 0, fails the x > 0 test and leans left.
        const float tip = i == 2 ? 0.66f : 0.56f;
        const std::array<float, 6> tri{x - 0.12f, fy + 0.3f, x + 0.12f, fy + 0.3f, x + 0.02f * (x > 0 ? 1.f : -1.f) * 3, fy + tip};
        p.polygon(tri, f);
      }
      p.ellipse(0, fy + 0.3f, 0.37f, 0.14f, f);
      for (float x : {-0.2f, 0.0f, 0.2f}) {
        // Tufts pointing down over the forehead. They stop at fy + 0.14, just above the whites of
        // the eyes, whose top is fy + 0.12.
        const std::array<float, 6> tri{x - 0.1f, fy + 0.3f, x + 0.1f, fy + 0.3f, x + 0.03f, fy + 0.14f};
        p.polygon(tri, f);
      }
      break;
    }
    case Hair::Bob:
      p.round_rect(-0.38f, fy + 0.15f, 0.38f, fy + 0.42f, 0.12f, f);
      // Side locks: their inner edge at 0.33 lies inside the face radius of 0.4, so they cover the
      // edge of the cheek and part of the ear.
      p.round_rect(-0.46f, fy - 0.28f, -0.33f, fy + 0.22f, 0.06f, f);
      p.round_rect(0.33f, fy - 0.28f, 0.46f, fy + 0.22f, 0.06f, f);
      break;
    case Hair::Long:
      p.ellipse(-0.12f, fy + 0.3f, 0.3f, 0.15f, f);
      p.ellipse(0.2f, fy + 0.33f, 0.22f, 0.12f, f);
      p.round_rect(-0.48f, fy - 0.45f, -0.34f, fy + 0.2f, 0.07f, f);
      p.round_rect(0.34f, fy - 0.45f, 0.48f, fy + 0.2f, 0.07f, f);
      break;
    case Hair::Curly:
      for (int i = 0; i < 5; ++i) hair_blob_circle(p, -0.28f + 0.14f * static_cast<float>(i), fy + 0.3f, 0.1f, h);
      break;
  }
}

void face(Painter& p, const Look& L) {
  const float fy = kFaceY;
  const Color skin = L.skin, shade = art::darker(L.skin, 0.12f), line = art::darker(L.skin, 0.6f);
  // Ears, then the face over them.
  for (float s : {-1.0f, 1.0f}) p.outlined_circle(s * (kFaceR - 0.02f), fy - 0.02f, 0.085f, skin, shade, 0.015f);
  p.outlined_circle(0, fy, kFaceR, Painter::Fill(art::lighter(skin, 0.08f), skin), shade, 0.018f);
  // Eyes: white, iris, pupil, two highlights.
  for (float s : {-1.0f, 1.0f}) {
    // The closed lids and happy eyes in face_pictures repeat this centre and are sized to hide
    // this eye; move or enlarge it in both places.
    const float ex = 0.15f * s, ey = fy + 0.02f;
    p.ellipse(ex, ey, 0.088f, 0.1f, art::rgb(255, 255, 255));
    p.circle(ex, ey - 0.012f, 0.068f, Painter::Fill(art::lighter(L.eyes, 0.25f), L.eyes));
    p.circle(ex, ey - 0.012f, 0.036f, art::rgb(30, 24, 40));
    p.circle(ex + 0.026f, ey + 0.022f, 0.022f, art::rgb(255, 255, 255));
    p.circle(ex - 0.02f, ey - 0.035f, 0.01f, art::rgb(255, 255, 255, 220));
    // The brow. Arc angles are in degrees, anticlockwise from the right, so 60 to 120 is the top
    // of the circle, peaking at ey + 0.17.
    p.arc(ex, ey + 0.08f, 0.09f, 60, 120, 0.022f, ink(L.hair));
  }
  // Cheeks and nose.
  for (float s : {-1.0f, 1.0f}) p.ellipse(0.25f * s, fy - 0.12f, 0.075f, 0.045f, art::rgb(255, 120, 130, 110));
  p.ellipse(0, fy - 0.07f, 0.03f, 0.022f, shade);
  if (L.freckles)
    for (float s : {-1.0f, 1.0f})
      for (int i = 0; i < 3; ++i)
        p.circle(s * (0.2f + 0.035f * static_cast<float>(i)), fy - 0.09f + 0.012f * static_cast<float>(i % 2), 0.01f,
                 art::alpha(art::darker(skin, 0.35f), 0.8f));
  // Mouth.
  switch (L.mouth) {
    case Mouth::Smile:
      p.arc(0, fy - 0.08f, 0.1f, 205, 335, 0.03f, line);
      break;
    case Mouth::Grin: {
      // Nine points along the lower half of an ellipse, then a tenth in the middle of the flat
      // upper edge. From pi to two pi the sine is never positive, so the mouth hangs down: i = 4
      // gives (0, fy - 0.22). Changing the number of points means changing the array size and the
      // last two indices as well.
      std::array<float, 2 * 10> pts{};
      for (int i = 0; i < 9; ++i) {
        const float a = 3.14159265f * (1.0f + static_cast<float>(i) / 8.0f);
        pts[static_cast<std::size_t>(2 * i)] = 0.11f * std::cos(a);
        pts[static_cast<std::size_t>(2 * i + 1)] = fy - 0.14f + 0.08f * std::sin(a);
      }
      pts[18] = 0;
      pts[19] = fy - 0.14f;
      p.polygon(pts, art::rgb(150, 40, 50));
      p.ellipse(0, fy - 0.19f, 0.055f, 0.025f, art::rgb(255, 120, 130));
      p.rect(-0.09f, fy - 0.15f, 0.09f, fy - 0.135f, art::rgb(255, 255, 255));
      break;
    }
    case Mouth::Open:
      p.ellipse(0, fy - 0.16f, 0.05f, 0.045f, art::rgb(150, 40, 50));
      p.ellipse(0, fy - 0.18f, 0.03f, 0.018f, art::rgb(255, 120, 130));
      break;
  }
}

// The strap goes first so that the lenses cover it. At fy + 0.3 they sit on the forehead and leave
// the eyes free.
void goggles(Painter& p) {
  const float y = kFaceY + 0.3f;
  p.rect(-0.42f, y - 0.03f, 0.42f, y + 0.03f, art::rgb(40, 60, 90));
  for (float s : {-1.0f, 1.0f}) {
    p.outlined_ellipse(0.15f * s, y, 0.11f, 0.08f, Painter::Fill(art::rgb(170, 235, 255), art::rgb(90, 190, 240)),
                       art::rgb(255, 140, 0), 0.03f);
    p.ellipse(0.15f * s - 0.04f, y + 0.03f, 0.03f, 0.015f, art::rgb(255, 255, 255, 200));
  }
}

}  // namespace

eng::PictureRef head_picture(const Look& L, const std::string& name) {
  Painter p(kHeadSpot.w, kHeadSpot.h);
  // The order is the layering: hair behind, face, fringe, then goggles on top of the fringe.
  back_hair(p, L);
  face(p, L);
  front_hair(p, L);
  if (L.goggles) goggles(p);
  return p.picture(name);
}

namespace rig {

// The face's expressions, each a picture the size of the head laid over it.
FacePictures face_pictures(const Look& L) {
  // Each overlay is otherwise transparent and uses the head's size and coordinates, so it needs no
  // offset. A skin patch hides the resting feature before the new one is drawn; its tint lies
  // between the two tones of the face fill, so it blends in.
  const float fy = kFaceY;
  const Color skin = art::lighter(L.skin, 0.06f), line = art::darker(L.skin, 0.6f);
  FacePictures out;
  {  // Lids closed over both eyes, lashes along their lower edge.
    Painter p(kHeadSpot.w, kHeadSpot.h);
    for (float s : {-1.0f, 1.0f}) {
      const float ex = 0.15f * s, ey = fy + 0.02f;
      // The patch is 0.01 larger each way than the white of the eye (0.088 by 0.1), so no rim of
      // the open eye shows.
      p.ellipse(ex, ey, 0.098f, 0.11f, skin);
      p.arc(ex, ey + 0.03f, 0.08f, 200, 340, 0.024f, line);
    }
    out.blink = p.picture("FaceBlink");
  }
  {  // A wide open smile over the mouth, with a tongue.
    Painter p(kHeadSpot.w, kHeadSpot.h);
    // Twelve points along a lower half ellipse; the polygon's closing edge, from the last point
    // back to the first, makes the straight upper lip.
    std::array<float, 2 * 12> pts{};
    for (int i = 0; i < 12; ++i) {
      const float a = 3.14159265f * (1.0f + static_cast<float>(i) / 11.0f);
      pts[static_cast<std::size_t>(2 * i)] = 0.13f * std::cos(a);
      pts[static_cast<std::size_t>(2 * i + 1)] = fy - 0.1f + 0.12f * std::sin(a);
    }
    // Has to hide whichever mouth the head was painted with. The Grin reaches lowest, to fy -
    // 0.22, and this patch ends at fy - 0.225.
    p.ellipse(0, fy - 0.15f, 0.14f, 0.075f, skin);
    p.polygon(pts, art::rgb(150, 40, 50));
    p.ellipse(0, fy - 0.185f, 0.07f, 0.032f, art::rgb(255, 120, 130));
    p.rect(-0.11f, fy - 0.115f, 0.11f, fy - 0.1f, art::rgb(255, 255, 255));
    out.smile = p.picture("FaceSmile");
  }
  {  // Happy eyes: shut in two upward arches.
    Painter p(kHeadSpot.w, kHeadSpot.h);
    for (float s : {-1.0f, 1.0f}) {
      const float ex = 0.15f * s, ey = fy + 0.02f;
      p.ellipse(ex, ey, 0.098f, 0.11f, skin);
      p.arc(ex, ey - 0.04f, 0.07f, 20, 160, 0.028f, line);
    }
    out.joy = p.picture("FaceJoy");
  }
  return out;
}

eng::PictureRef hand_picture(const Look& L) {
  Painter p(kHandSpot.w, kHandSpot.h);
  const Color shade = art::darker(L.skin, 0.14f);
  // Wrist as a dark stroke under a narrower skin one, with the palm over its lower end. The rig
  // uses this one picture for both hands without mirroring, so the drawing is symmetrical about x
  // = 0.
  p.line(0, 0.13f, 0, -0.06f, 0.14f, shade);
  p.line(0, 0.13f, 0, -0.06f, 0.11f, L.skin);
  p.outlined_circle(0, -0.09f, 0.075f, Painter::Fill(art::lighter(L.skin, 0.08f), L.skin), shade, 0.016f);
  return p.picture("Hand");
}

eng::PictureRef collar_picture(const Look& L) {
  Painter p(kCollarSpot.w, kCollarSpot.h);
  p.round_rect(-0.075f, -0.07f, 0.075f, 0.075f, 0.03f, art::darker(L.skin, 0.1f));
  p.ellipse(0, -0.05f, 0.07f, 0.025f, art::darker(L.skin, 0.2f));
  return p.picture("Neck");
}

eng::PictureRef swim_ring_picture() {
  constexpr float rx = 0.6f, ry = 0.24f, band = 0.17f;
  Painter p(2 * rx + 0.1f, 2 * ry + 0.1f);
  // The stroke is centred on an ellipse pulled in by half the band, so its outer edge lands on rx
  // and ry: 0.515 + 0.085 = 0.6. The canvas adds a margin of 0.05 on each side, and the clear fill
  // lets the character show through the hole.
  p.outlined_ellipse(0, 0, rx - band / 2, ry - band / 2, art::rgb(0, 0, 0, 0), art::rgb(255, 80, 70), band);
  // White patches round the band, as on a lifebuoy.
  for (float a : {0.35f, 2.8f, 3.75f, 5.65f})
    p.ellipse((rx - band / 2) * std::cos(a), (ry - band / 2) * std::sin(a), 0.09f, band / 2, art::rgb(255, 255, 255));
  return p.picture("SwimRing");
}

}  // namespace rig

}  // namespace ts::scene
