#include "scene/rig.h"

#include <array>
#include <cmath>

#include "common/names.h"
#include "platform/anim/animator.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "scene/art.h"

namespace ts::scene {

using art::Painter;
using eng::Color;

namespace {

// Rest positions in the character's frame (scale 1, origin at the feet).
struct P2 {
  float x, y;
};
constexpr P2 kHip{0, 0.74f};
constexpr P2 kSpine{0, 0.1f};           // from the hip
constexpr P2 kChest{0, 0.5f};           // from the spine
constexpr P2 kShoulder{0.3f, 0.02f};    // from the chest; the left one mirrored
constexpr P2 kElbow{0, -0.28f};         // from the upper arm
constexpr P2 kHand{0, -0.24f};          // from the lower arm
constexpr P2 kNeck{0, 0.12f};           // from the chest
constexpr P2 kMala{0, -0.02f};          // from the neck
constexpr P2 kHeadBone{0, 0.04f};       // from the neck
constexpr P2 kHatPlace{0, 0.76f};       // from the head bone
constexpr P2 kGlassesPlace{0, 0.36f};
constexpr P2 kFoodPlace{0, 0.15f};
constexpr P2 kLegJoint{0.13f, -0.02f};  // from the hip; the left one mirrored
constexpr P2 kShoePlace{0, -0.66f};     // from the leg
// Hand places are scaled down, so that a hand-held prop's offset along the arm (1.5 local
// units) lands just beside the palm.
constexpr float kHandPlaceScale = 0.2f;

// Part pictures: size and rest centre in the character's frame.
struct PartSpot {
  float w, h;
  P2 centre;
};
constexpr PartSpot kHeadSpot{1.2f, 1.2f, {0, 1.86f}};
constexpr PartSpot kBodySpot{0.66f, 0.72f, {0, 1.12f}};
constexpr PartSpot kSleeveSpot{0.24f, 0.36f, {0.3f, 1.22f}};
constexpr PartSpot kHandSpot{0.22f, 0.36f, {0.3f, 0.93f}};
constexpr PartSpot kPantSpot{0.76f, 0.4f, {0, 0.7f}};
constexpr PartSpot kLegSpot{0.3f, 0.78f, {0.13f, 0.38f}};
constexpr PartSpot kCollarSpot{0.24f, 0.16f, {0, 1.46f}};

constexpr float kFaceY = -0.04f;  // face centre in the head picture
constexpr float kFaceR = 0.4f;

Color ink(Color c) { return art::darker(c, 0.45f); }

// ---- faces and hair ----------------------------------------------------------------------

void hair_blob_circle(Painter& p, float x, float y, float r, Color hair) {
  p.outlined_circle(x, y, r, Painter::Fill(art::lighter(hair, 0.12f), hair), ink(hair), 0.018f);
}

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
      for (int i = 0; i <= 8; ++i) {
        const float a = 3.14159265f * static_cast<float>(i) / 8.0f - 0.25f;
        const float ca = std::cos(a), sa = std::sin(a);
        hair_blob_circle(p, 0.42f * ca, fy + 0.08f + 0.38f * sa, 0.14f, h);
      }
      hair_blob_circle(p, -0.45f, fy - 0.12f, 0.12f, h);
      hair_blob_circle(p, 0.45f, fy - 0.12f, 0.12f, h);
      break;
  }
  if (L.hair_style == Hair::Ponytail) {
    p.line(0.32f, fy + 0.3f, 0.5f, fy - 0.12f, 0.24f, o);
    p.line(0.32f, fy + 0.3f, 0.5f, fy - 0.12f, 0.2f, f);
    p.circle(0.51f, fy - 0.16f, 0.1f, h);
  }
  if (L.hair_style == Hair::Buns) {
    for (float s : {-1.0f, 1.0f}) hair_blob_circle(p, 0.3f * s, fy + 0.4f, 0.15f, h);
  }
  if (L.hair_style == Hair::Braids) {
    for (float s : {-1.0f, 1.0f}) {
      for (int i = 0; i < 4; ++i) hair_blob_circle(p, s * (0.4f + 0.012f * static_cast<float>(i)), fy - 0.08f - 0.12f * static_cast<float>(i), 0.075f, h);
      p.circle(s * 0.44f, fy - 0.52f, 0.04f, art::rgb(255, 90, 140));
    }
  }
}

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
        const float tip = i == 2 ? 0.66f : 0.56f;
        const std::array<float, 6> tri{x - 0.12f, fy + 0.3f, x + 0.12f, fy + 0.3f, x + 0.02f * (x > 0 ? 1.f : -1.f) * 3, fy + tip};
        p.polygon(tri, f);
      }
      p.ellipse(0, fy + 0.3f, 0.37f, 0.14f, f);
      for (float x : {-0.2f, 0.0f, 0.2f}) {
        const std::array<float, 6> tri{x - 0.1f, fy + 0.3f, x + 0.1f, fy + 0.3f, x + 0.03f, fy + 0.14f};
        p.polygon(tri, f);
      }
      break;
    }
    case Hair::Bob:
      p.round_rect(-0.38f, fy + 0.15f, 0.38f, fy + 0.42f, 0.12f, f);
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
    const float ex = 0.15f * s, ey = fy + 0.02f;
    p.ellipse(ex, ey, 0.088f, 0.1f, art::rgb(255, 255, 255));
    p.circle(ex, ey - 0.012f, 0.068f, Painter::Fill(art::lighter(L.eyes, 0.25f), L.eyes));
    p.circle(ex, ey - 0.012f, 0.036f, art::rgb(30, 24, 40));
    p.circle(ex + 0.026f, ey + 0.022f, 0.022f, art::rgb(255, 255, 255));
    p.circle(ex - 0.02f, ey - 0.035f, 0.01f, art::rgb(255, 255, 255, 220));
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

void goggles(Painter& p) {
  const float y = kFaceY + 0.3f;
  p.rect(-0.42f, y - 0.03f, 0.42f, y + 0.03f, art::rgb(40, 60, 90));
  for (float s : {-1.0f, 1.0f}) {
    p.outlined_ellipse(0.15f * s, y, 0.11f, 0.08f, Painter::Fill(art::rgb(170, 235, 255), art::rgb(90, 190, 240)),
                       art::rgb(255, 140, 0), 0.03f);
    p.ellipse(0.15f * s - 0.04f, y + 0.03f, 0.03f, 0.015f, art::rgb(255, 255, 255, 200));
  }
}

// ---- clothes ------------------------------------------------------------------------------

void pattern(Painter& p, const Look& L, float x0, float y0, float x1, float y1) {
  const Color t = L.shirt_trim;
  switch (L.pattern) {
    case Pattern::Plain:
      break;
    case Pattern::Stripes:
      for (float y = y0 + 0.06f; y + 0.07f < y1; y += 0.17f) p.rect(x0 + 0.015f, y, x1 - 0.015f, y + 0.07f, t);
      break;
    case Pattern::Dots:
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
          p.circle(x0 + 0.11f + 0.19f * static_cast<float>(c) + (r % 2 ? 0.05f : 0.0f), y0 + 0.12f + 0.19f * static_cast<float>(r),
                   0.04f, t);
      break;
    case Pattern::Star: {
      std::array<float, 20> pts{};
      for (int i = 0; i < 10; ++i) {
        const float a = 3.14159265f / 2 + 3.14159265f * static_cast<float>(i) / 5.0f;
        const float r = i % 2 ? 0.06f : 0.15f;
        pts[static_cast<std::size_t>(2 * i)] = r * std::cos(a);
        pts[static_cast<std::size_t>(2 * i + 1)] = -0.03f + r * std::sin(a);
      }
      p.polygon(pts, t);
      break;
    }
    case Pattern::Heart: {
      p.circle(-0.055f, 0.0f, 0.07f, t);
      p.circle(0.055f, 0.0f, 0.07f, t);
      const std::array<float, 6> tri{-0.122f, -0.02f, 0.122f, -0.02f, 0, -0.16f};
      p.polygon(tri, t);
      break;
    }
  }
}

}  // namespace

eng::PictureRef head_picture(const Look& L, const std::string& name) {
  Painter p(kHeadSpot.w, kHeadSpot.h);
  back_hair(p, L);
  face(p, L);
  front_hair(p, L);
  if (L.goggles) goggles(p);
  return p.picture(name);
}

ShirtMeshes shirt_meshes(const Look& L) {
  const Color c = L.shirt, o = ink(L.shirt);
  ShirtMeshes out;
  {
    Painter p(kBodySpot.w, kBodySpot.h);
    const float x0 = -0.3f, x1 = 0.3f, y0 = -0.34f, y1 = 0.32f;
    p.outlined_round_rect(x0, y0, x1, y1, 0.11f, Painter::Fill(art::lighter(c, 0.12f), c), o, 0.02f);
    pattern(p, L, x0, y0, x1, y1);
    p.rect(x0 + 0.02f, y0, x1 - 0.02f, y0 + 0.05f, art::darker(c, 0.12f));
    if (L.sleeveless) p.ellipse(0, y1 - 0.01f, 0.14f, 0.07f, art::darker(c, 0.2f));
    out.body = p.picture(L.shirt_name);
  }
  // Sleeves cover the upper arm to the elbow; the forearm belongs to the hand part, so a shirt
  // fits any character. A sleeveless top has a thin strap instead.
  for (int side = 0; side < 2; ++side) {
    Painter p(kSleeveSpot.w, kSleeveSpot.h);
    if (L.sleeveless) {
      p.line(0, 0.15f, 0, -0.13f, 0.13f, art::darker(L.skin, 0.12f));
      p.line(0, 0.15f, 0, -0.13f, 0.1f, L.skin);
      p.round_rect(-0.05f, 0.1f, 0.05f, 0.17f, 0.03f, c);
    } else {
      p.outlined_round_rect(-0.095f, -0.15f, 0.095f, 0.16f, 0.08f, Painter::Fill(art::lighter(c, 0.1f), c), o, 0.018f);
      p.rect(-0.09f, -0.15f, 0.09f, -0.11f, L.pattern == Pattern::Plain ? art::darker(c, 0.15f) : L.shirt_trim);
    }
    (side == 0 ? out.left_sleeve : out.right_sleeve) = p.picture(L.shirt_name);
  }
  return out;
}

PantMeshes pant_meshes(const Look& L) {
  const Color c = L.pants, o = ink(L.pants);
  PantMeshes out;
  {
    Painter p(kPantSpot.w, kPantSpot.h);
    if (L.bottom == Bottom::Skirt) {
      const std::array<float, 8> outer{-0.3f, 0.17f, 0.3f, 0.17f, 0.38f, -0.19f, -0.38f, -0.19f};
      const std::array<float, 8> inner{-0.28f, 0.15f, 0.28f, 0.15f, 0.355f, -0.17f, -0.355f, -0.17f};
      p.polygon(outer, o);
      p.polygon(inner, Painter::Fill(art::lighter(c, 0.12f), c));
      for (float x : {-0.16f, 0.0f, 0.16f}) p.line(x * 0.9f, 0.1f, x * 1.25f, -0.15f, 0.015f, art::darker(c, 0.15f));
    } else {
      p.outlined_round_rect(-0.29f, -0.15f, 0.29f, 0.15f, 0.08f, Painter::Fill(art::lighter(c, 0.1f), c), o, 0.018f);
    }
    p.rect(-0.28f, 0.1f, 0.28f, 0.15f, art::darker(c, 0.22f));
    p.round_rect(-0.04f, 0.095f, 0.04f, 0.155f, 0.015f, art::rgb(255, 210, 80));
    out.upper = p.picture(L.pants_name);
  }
  for (int side = 0; side < 2; ++side) {
    Painter p(kLegSpot.w, kLegSpot.h);
    const float sole = -0.35f;
    if (L.bottom == Bottom::Trousers) {
      p.outlined_round_rect(-0.1f, -0.27f, 0.1f, 0.38f, 0.06f, Painter::Fill(art::lighter(c, 0.08f), c), o, 0.018f);
      p.rect(-0.1f, -0.27f, 0.1f, -0.22f, art::darker(c, 0.18f));
    } else {
      // Shorts and skirts show tights below, in the garment's own darker shade.
      const Color tights = L.bottom == Bottom::Skirt ? art::mix(c, art::rgb(255, 255, 255), 0.55f) : L.skin;
      p.outlined_round_rect(-0.075f, -0.28f, 0.075f, 0.3f, 0.06f, tights, art::darker(tights, 0.2f), 0.015f);
      if (L.bottom == Bottom::Shorts)
        p.outlined_round_rect(-0.105f, 0.08f, 0.105f, 0.38f, 0.05f, Painter::Fill(art::lighter(c, 0.08f), c), o, 0.018f);
    }
    const float toe = side == 0 ? -0.03f : 0.03f;
    p.outlined_ellipse(toe, sole + 0.06f, 0.125f, 0.075f, Painter::Fill(art::lighter(L.shoes, 0.15f), L.shoes),
                       ink(L.shoes), 0.018f);
    p.rect(toe - 0.11f, sole + 0.0f, toe + 0.11f, sole + 0.03f, art::rgb(250, 250, 250));
    (side == 0 ? out.left_leg : out.right_leg) = p.picture(L.pants_name);
  }
  return out;
}

namespace {

eng::PictureRef hand_picture(const Look& L) {
  Painter p(kHandSpot.w, kHandSpot.h);
  const Color shade = art::darker(L.skin, 0.14f);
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

// Adds a trigger volume `world_w` x `world_h` (at the character's scale 1) to a place whose
// accumulated scale is `s`.
void place_box(Node& n, float world_w, float world_h, float s) {
  n.box({.size = {world_w / s, world_h / s, kPlaceBoxDepth}, .trigger = true});
}

}  // namespace

eng::Object* child_path(eng::Object& root, std::string_view path) {
  eng::Object* o = &root;
  while (o && !path.empty()) {
    const std::size_t cut = path.find('/');
    o = o->find_child(path.substr(0, cut));
    path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
  }
  return o;
}

Rig build_character(Builder& b, eng::Object& parent, const CharacterDef& def) {
  const Look& L = def.look;
  Rig rig;
  Node root = b.obj(def.name, parent);
  rig.root = &root.get();
  root.box({.size = {0.9f, kCharacterHeight, kCharacterBoxDepth}, .center = {0, kCharacterHeight / 2, 0}});
  auto& anim = root.add<eng::Animator>();
  for (const std::string& p : def.params) anim.add_parameter(p, false);
  anim.set_enabled(false);

  // 0: the part group, in the order the collectables address them.
  Node parts = b.obj("Parts", root);
  rig.parts = &parts.get();
  const ShirtMeshes shirt = shirt_meshes(L);
  const PantMeshes pants = pant_meshes(L);
  const eng::PictureRef hand = hand_picture(L);
  struct PartDef {
    const char* name;
    eng::PictureRef pic;
    int order;
    PartSpot spot;
    bool left;
  };
  const std::array<PartDef, 9> defs{{
      {"Head", head_picture(L, def.name + "Face"), kOrderHead, kHeadSpot, false},
      {"ShirtBody", shirt.body, kOrderShirtBody, kBodySpot, false},
      {"LeftSleeve", shirt.left_sleeve, kOrderSleeve, kSleeveSpot, true},
      {"LeftHand", hand, kOrderHand, kHandSpot, true},
      {"RightHand", hand, kOrderHand, kHandSpot, false},
      {"PantUpper", pants.upper, kOrderPantUpper, kPantSpot, false},
      {"RightSleeve", shirt.right_sleeve, kOrderSleeve, kSleeveSpot, false},
      {"LeftLeg", pants.left_leg, kOrderLeg, kLegSpot, true},
      {"RightLeg", pants.right_leg, kOrderLeg, kLegSpot, false},
  }};
  for (const PartDef& d : defs) {
    const float x = d.left ? -d.spot.centre.x : d.spot.centre.x;
    b.obj(d.name, parts).at(x, d.spot.centre.y).mesh(d.pic, d.order);
  }

  // 1: the neck group; its child 0 is the necklace's reference part.
  Node neck_group = b.obj("NeckGroup", root);
  b.obj("Collar", neck_group).at(kCollarSpot.centre.x, kCollarSpot.centre.y).mesh(collar_picture(L), kOrderCollar);

  // 2: the bones and the places.
  Node hip = b.obj("Hip", root).at(kHip.x, kHip.y);
  Node spine = b.obj("Spine", hip).at(kSpine.x, kSpine.y);
  Node chest = b.obj("Chest", spine).at(kChest.x, kChest.y);
  Node r_upper = b.obj("RightUpperArm", chest).at(kShoulder.x, kShoulder.y);
  Node r_lower = b.obj("RightLowerArm", r_upper).at(kElbow.x, kElbow.y);
  Node r_place = b.obj("CollectablePlace", r_lower).at(kHand.x, kHand.y).scale(kHandPlaceScale);
  place_box(r_place, 0.34f, 0.34f, kHandPlaceScale);
  Node l_upper = b.obj("LeftUpperArm", chest).at(-kShoulder.x, kShoulder.y);
  Node l_lower = b.obj("LeftLowerArm", l_upper).at(kElbow.x, kElbow.y);
  // Mirrored, so that a prop held in the left hand sits outside it, as in the right.
  Node l_place = b.obj("CollectablePlace", l_lower).at(kHand.x, kHand.y).scale(kHandPlaceScale).flip();
  place_box(l_place, 0.34f, 0.34f, kHandPlaceScale);
  rig.right_place = &r_place.get();
  rig.left_place = &l_place.get();
  Node neck = b.obj("Neck", chest).at(kNeck.x, kNeck.y);
  Node mala = b.obj("MalaPlace", neck).at(kMala.x, kMala.y);
  place_box(mala, 0.5f, 0.24f, 1);
  Node head = b.obj("Head", neck).at(kHeadBone.x, kHeadBone.y);
  rig.head = &head.get();
  Node hat = b.obj("HatPlace", head).at(kHatPlace.x, kHatPlace.y);
  place_box(hat, 0.7f, 0.34f, 1);
  Node glasses = b.obj("GlassesPlace", head).at(kGlassesPlace.x, kGlassesPlace.y);
  place_box(glasses, 0.62f, 0.24f, 1);
  Node food = b.obj("FoodPlace", head).at(kFoodPlace.x, kFoodPlace.y);
  place_box(food, 0.36f, 0.24f, 1);
  b.obj("LeftLeg", hip).at(-kLegJoint.x, kLegJoint.y);
  Node r_leg = b.obj("RightLeg", hip).at(kLegJoint.x, kLegJoint.y);
  Node shoe = b.obj("ShoePlace", r_leg).at(kShoePlace.x, kShoePlace.y);
  place_box(shoe, 0.36f, 0.3f, 1);

  if (def.kind == RigKind::Underwater) {
    Node bubbles = b.obj("Bubbles", root).at(0.12f, 1.7f);
    auto& ps = bubbles.add<eng::ParticleSystem>();
    ps.kind = eng::ParticleSystem::Kind::Bubbles;
    ps.play_on_awake = false;  // they start when the character is put into the water
    ps.rate = 5;
    ps.lifetime = 1.8f;
    ps.spread = 0.12f;
    ps.speed = 0.7f;
    ps.sorting_order = kOrderBubbles;
    ps.color = art::rgb(220, 245, 255, 220);
  }
  if (def.kind == RigKind::Beach) {
    b.obj("BallHolder", root).at(0, 1.05f);
    b.obj("Shadow", root).at(0, 0.02f).sprite({.picture = art::ellipse("Shadow", art::rgb(0, 0, 0, 60), 0.95f, 0.2f),
                                               .order = kOrderShadow, .layer = "Default"});
  }

  // The puppet keeps each part on its bone; offsets are the parts' rest places in the bones'
  // frames (every bone is unrotated at rest).
  auto& puppet = root.add<Puppet>();
  puppet.sway_phase = def.sway_phase;
  auto bind = [&](const char* part, const char* bone) {
    eng::Object* po = child_path(root, part);
    eng::Object* bo = child_path(root, bone);
    if (!po || !bo) return;
    eng::Vec3 bp;
    for (eng::Object* o = bo; o && o != rig.root; o = o->parent()) bp += o->local_position();
    const eng::Vec3 pp = po->local_position();
    puppet.bindings.push_back({part, bone, pp.x - bp.x, pp.y - bp.y, 0});
  };
  bind("Parts/Head", "Hip/Spine/Chest/Neck/Head");
  bind("Parts/ShirtBody", "Hip/Spine/Chest");
  bind("Parts/LeftSleeve", "Hip/Spine/Chest/LeftUpperArm");
  bind("Parts/LeftHand", "Hip/Spine/Chest/LeftUpperArm/LeftLowerArm");
  bind("Parts/RightHand", "Hip/Spine/Chest/RightUpperArm/RightLowerArm");
  bind("Parts/PantUpper", "Hip");
  bind("Parts/RightSleeve", "Hip/Spine/Chest/RightUpperArm");
  bind("Parts/LeftLeg", "Hip/LeftLeg");
  bind("Parts/RightLeg", "Hip/RightLeg");
  bind("NeckGroup/Collar", "Hip/Spine/Chest/Neck");
  return rig;
}

// ---- Puppet -------------------------------------------------------------------------------

void Puppet::resolve() {
  eng::Object& me = object();
  resolved_.clear();
  for (const Binding& bd : bindings) {
    eng::Object* p = child_path(me, bd.part);
    eng::Object* b = child_path(me, bd.bone);
    resolved_.push_back({p ? p->ref() : eng::Ref<eng::Object>{}, b ? b->ref() : eng::Ref<eng::Object>{}});
  }
  auto ref = [&](std::string_view path) {
    eng::Object* o = child_path(me, path);
    return o ? o->ref() : eng::Ref<eng::Object>{};
  };
  spine_ = ref("Hip/Spine");
  neck_ = ref("Hip/Spine/Chest/Neck");
  r_upper_ = ref("Hip/Spine/Chest/RightUpperArm");
  r_lower_ = ref("Hip/Spine/Chest/RightUpperArm/RightLowerArm");
  l_upper_ = ref("Hip/Spine/Chest/LeftUpperArm");
  l_lower_ = ref("Hip/Spine/Chest/LeftUpperArm/LeftLowerArm");
  l_leg_ = ref("Hip/LeftLeg");
  r_leg_ = ref("Hip/RightLeg");
  head_part_ = ref("Parts/Head");
  resolved_once_ = true;
}

Puppet::Pose Puppet::target_pose() const {
  Pose p;
  const eng::Animator* anim = object().get<eng::Animator>();
  const bool running = anim && anim->enabled();
  // The rest pose: arms hanging a little away from the body.
  p.r_upper = 6;
  p.r_lower = 4;
  p.l_upper = -6;
  p.l_lower = -4;
  if (!running) return p;
  const float t = anim->play_time() + sway_phase;
  bool carried = false;
  if (eng::Object* head = head_part_.get())
    if (const auto* m = head->get<eng::SpriteMesh>()) carried = m->sorting_layer == kLayerCarried;
  if (carried) {
    p.r_upper = 150 + 12 * std::sin(9 * t);
    p.r_lower = 20;
    p.l_upper = -150 - 12 * std::sin(9 * t + 3.1f);
    p.l_lower = -20;
    p.l_leg = 14 * std::sin(10 * t);
    p.r_leg = -14 * std::sin(10 * t);
    p.neck = 4 * std::sin(5 * t);
  } else if (anim->get_bool("DrumPos")) {
    p.r_upper = 35;
    p.r_lower = 55 + 25 * std::sin(12 * t);
    p.l_upper = -35;
    p.l_lower = -55 - 25 * std::sin(12 * t + 3.1f);
    p.neck = 5 * std::sin(6 * t);
  } else if (anim->get_bool("GuitarPos")) {
    p.r_upper = 20;
    p.r_lower = -60 + 15 * std::sin(10 * t);
    p.l_upper = -65;
    p.l_lower = -40;
    p.neck = 4 * std::sin(3 * t);
    p.spine = 2 * std::sin(3 * t);
  } else if (anim->get_bool("BallPos")) {
    p.r_upper = 25;
    p.r_lower = -58;
    p.l_upper = -25;
    p.l_lower = 58;
    p.neck = 3 * std::sin(2 * t);
  } else if (anim->get_bool("Loadi")) {
    p.r_upper = 160 + 10 * std::sin(6 * t);
    p.r_lower = 30;
    p.l_upper = -35;
    p.l_lower = -10;
    p.spine = -5;
  } else {
    p.spine = 2 * std::sin(1.3f * t);
    p.neck = 3 * std::sin(1.1f * t + 1);
    p.r_upper = 8 + 5 * std::sin(1.6f * t);
    p.r_lower = 6 + 4 * std::sin(1.6f * t + 0.5f);
    p.l_upper = -8 - 5 * std::sin(1.6f * t + 1);
    p.l_lower = -6 - 4 * std::sin(1.6f * t + 1.5f);
  }
  return p;
}

void Puppet::update() {
  if (!resolved_once_) resolve();
  const Pose target = target_pose();
  const eng::Animator* anim = object().get<eng::Animator>();
  // Ease towards the pose, so that switching poses (the throw, a pick-up) swings instead of
  // snapping; in the roster the rest pose is taken at once.
  const float dt = world().clock().delta();
  const float k = anim && anim->enabled() ? 1 - std::exp(-dt * 14) : 1;
  auto ease = [k](float& cur, float to) { cur += (to - cur) * k; };
  ease(pose_.spine, target.spine);
  ease(pose_.neck, target.neck);
  ease(pose_.r_upper, target.r_upper);
  ease(pose_.r_lower, target.r_lower);
  ease(pose_.l_upper, target.l_upper);
  ease(pose_.l_lower, target.l_lower);
  ease(pose_.l_leg, target.l_leg);
  ease(pose_.r_leg, target.r_leg);
  auto set = [](const eng::Ref<eng::Object>& r, float deg) {
    if (eng::Object* o = r.get()) {
      eng::Vec3 e = o->local_euler();
      if (e.z != deg) o->set_local_euler({e.x, e.y, deg});
    }
  };
  set(spine_, pose_.spine);
  set(neck_, pose_.neck);
  set(r_upper_, pose_.r_upper);
  set(r_lower_, pose_.r_lower);
  set(l_upper_, pose_.l_upper);
  set(l_lower_, pose_.l_lower);
  set(l_leg_, pose_.l_leg);
  set(r_leg_, pose_.r_leg);
  sync_parts();
}

void Puppet::sync_parts() {
  eng::Object& me = object();
  for (std::size_t i = 0; i < resolved_.size() && i < bindings.size(); ++i) {
    eng::Object* part = resolved_[i].part.get();
    eng::Object* bone = resolved_[i].bone.get();
    if (!part || !bone) continue;
    // The bone's place in the character's frame, composed up the chain (2D: bones only turn
    // about z and are not scaled).
    float x = 0, y = 0, a = 0;
    for (eng::Object* o = bone; o && o != &me; o = o->parent()) {
      const eng::Vec3 lp = o->local_position();
      const float la = o->local_euler().z * eng::kDegToRad;
      const float c = std::cos(la), s = std::sin(la);
      const float nx = lp.x + c * x - s * y;
      const float ny = lp.y + s * x + c * y;
      x = nx;
      y = ny;
      a += la;
    }
    const Binding& bd = bindings[i];
    const float c = std::cos(a), s = std::sin(a);
    const eng::Vec3 old = part->local_position();
    part->set_local_position({x + c * bd.x - s * bd.y, y + s * bd.x + c * bd.y, old.z});
    part->set_local_euler({0, 0, (a * eng::kRadToDeg) + bd.angle});
  }
}

}  // namespace ts::scene
