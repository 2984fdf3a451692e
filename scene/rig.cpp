// The character hierarchy: the part group, the neck group, the bones and places, the area's
// extras, and the puppet that keeps the parts on their bones.
#include "scene/rig.h"

#include <algorithm>
#include <array>
#include <vector>

#include "effects/collectable.h"
#include "characters/face_expressions.h"
#include "effects/dress_up.h"
#include "platform/anim/animator.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "scene/art.h"
#include "scene/rig_parts.h"

namespace ts::scene {

using namespace rig;

namespace {

// Rest positions in the character's frame (scale 1, origin at the feet).
constexpr P2 kHip{0, 0.74f};
constexpr P2 kSpine{0, 0.1f};           // from the hip
constexpr P2 kChest{0, 0.5f};           // from the spine
constexpr P2 kShoulder{0.3f, 0.02f};    // from the chest; the left one mirrored
constexpr P2 kElbow{0, -0.28f};         // from the upper arm
constexpr P2 kHand{0, -0.24f};          // from the lower arm
constexpr P2 kNeck{0, 0.12f};           // from the chest
constexpr P2 kMala{0, -0.02f};          // from the neck
constexpr P2 kHeadBone{0, 0.04f};       // from the neck
constexpr P2 kHatAt{0, 0.76f};       // from the head bone
constexpr P2 kGlassesAt{0, 0.36f};
constexpr P2 kFoodAt{0, 0.15f};
constexpr P2 kLegJoint{0.13f, -0.02f};  // from the hip; the left one mirrored
constexpr P2 kShoeAt{0, -0.66f};     // from the leg
// Hand places are scaled down, so that a hand-held prop's offset along the arm (1.5 local
// units) lands just beside the palm.
constexpr float kHandPlaceScale = 0.2f;

// Adds a trigger volume `world_w` x `world_h` (at the character's scale 1) to a place whose
// accumulated scale is `s`.
void place_box(Node& n, float world_w, float world_h, float s) {
  n.box({.size = {world_w / s, world_h / s, kPlaceBoxDepth}, .trigger = true});
}

Node bone(Builder& b, eng::Object& parent, Bone which, float x, float y) {
  return b.obj(std::string(bone_name(which)), parent).at(x, y);
}

// 0: the part group, in the order the collectables address them; 1: the neck group, whose
// child 0 is the necklace's reference part.
void build_parts(Builder& b, Rig& rig, const CharacterDef& def) {
  const Look& L = def.look;
  Node parts = b.obj("Parts", *rig.root);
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
    Node part = b.obj(d.name, parts).at(x, d.spot.centre.y).mesh(d.pic, d.order);
    // A garment without a look for this part leaves it transparent.
    if (!d.pic) part.get().get<eng::SpriteMesh>()->color.a = 0;
  }
  // The bare arms and legs under the sleeves and trouser legs, moving with them.
  const eng::PictureRef arm = bare_arm_picture(L), leg = bare_leg_picture(L);
  for (const char* sleeve : {"LeftSleeve", "RightSleeve"})
    b.obj("BareArm", *parts.get().find_child(sleeve)).mesh(arm, kOrderBareArm);
  for (const char* limb : {"LeftLeg", "RightLeg"}) b.obj("BareLeg", *parts.get().find_child(limb)).mesh(leg, kOrderBareLeg);
  Node neck_group = b.obj("NeckGroup", *rig.root);
  b.obj("Collar", neck_group).at(kCollarSpot.centre.x, kCollarSpot.centre.y).mesh(collar_picture(L), kOrderCollar);
}

// 2: the bones and the places.
void build_bones(Builder& b, Rig& rig) {
  const std::string hand_place(kHandPlace);
  Node hip = bone(b, *rig.root, Bone::Hip, kHip.x, kHip.y);
  Node spine = bone(b, hip, Bone::Spine, kSpine.x, kSpine.y);
  Node chest = bone(b, spine, Bone::Chest, kChest.x, kChest.y);
  Node r_upper = bone(b, chest, Bone::RightUpperArm, kShoulder.x, kShoulder.y);
  Node r_lower = bone(b, r_upper, Bone::RightLowerArm, kElbow.x, kElbow.y);
  Node r_place = b.obj(hand_place, r_lower).at(kHand.x, kHand.y).scale(kHandPlaceScale);
  place_box(r_place, 0.34f, 0.34f, kHandPlaceScale);
  Node l_upper = bone(b, chest, Bone::LeftUpperArm, -kShoulder.x, kShoulder.y);
  Node l_lower = bone(b, l_upper, Bone::LeftLowerArm, kElbow.x, kElbow.y);
  // Mirrored, so that a prop held in the left hand sits outside it, as in the right.
  Node l_place = b.obj(hand_place, l_lower).at(kHand.x, kHand.y).scale(kHandPlaceScale).flip();
  place_box(l_place, 0.34f, 0.34f, kHandPlaceScale);
  rig.right_place = &r_place.get();
  rig.left_place = &l_place.get();
  Node neck = bone(b, chest, Bone::Neck, kNeck.x, kNeck.y);
  Node mala = b.obj(std::string(kNeckPlace), neck).at(kMala.x, kMala.y);
  place_box(mala, 0.5f, 0.24f, 1);
  Node head = bone(b, neck, Bone::Head, kHeadBone.x, kHeadBone.y);
  rig.head = &head.get();
  Node hat = b.obj(std::string(kHatPlace), head).at(kHatAt.x, kHatAt.y);
  place_box(hat, 0.7f, 0.34f, 1);
  Node glasses = b.obj(std::string(kGlassesPlace), head).at(kGlassesAt.x, kGlassesAt.y);
  place_box(glasses, 0.62f, 0.24f, 1);
  Node food = b.obj(std::string(kMouthPlace), head).at(kFoodAt.x, kFoodAt.y);
  place_box(food, 0.36f, 0.24f, 1);
  bone(b, hip, Bone::LeftLeg, -kLegJoint.x, kLegJoint.y);
  Node r_leg = bone(b, hip, Bone::RightLeg, kLegJoint.x, kLegJoint.y);
  Node shoe = b.obj(std::string(kShoePlace), r_leg).at(kShoeAt.x, kShoeAt.y);
  place_box(shoe, 0.36f, 0.3f, 1);
}

// The underwater bubbles; the beach's ball holder and shadow (its last two children).
void build_extras(Builder& b, Rig& rig, RigKind kind) {
  if (kind == RigKind::Underwater) {
    Node bubbles = b.obj("Bubbles", *rig.root).at(0.12f, 1.7f);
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
  if (kind == RigKind::Beach) {
    b.obj(std::string(kBallHolder), *rig.root).at(0, 1.05f);
    // Shown only while the character swims in the bay: the drop there switches it on, every
    // pick-up off.
    Node ring = b.obj(std::string(kSwimRing), *rig.root)
                    .at(0, kSwimRingY)
                    .sprite({.picture = swim_ring_picture(), .order = kOrderSwimRing, .layer = "Default"});
    ring->get<eng::SpriteRenderer>()->set_enabled(false);
  }
}

// Each part and the bone it follows.
struct PartBone {
  std::string_view part;
  Bone bone;
};
constexpr PartBone kBindings[] = {
    {"Parts/Head", Bone::Head},
    {"Parts/ShirtBody", Bone::Chest},
    {"Parts/LeftSleeve", Bone::LeftUpperArm},
    {"Parts/LeftHand", Bone::LeftLowerArm},
    {"Parts/RightHand", Bone::RightLowerArm},
    {"Parts/PantUpper", Bone::Hip},
    {"Parts/RightSleeve", Bone::RightUpperArm},
    {"Parts/LeftLeg", Bone::LeftLeg},
    {"Parts/RightLeg", Bone::RightLeg},
    {"NeckGroup/Collar", Bone::Neck},
};

// The puppet keeps each part on its bone; offsets are the parts' rest places in the bones'
// frames (every bone is unrotated at rest).
void bind_puppet(Rig& rig, float sway_phase) {
  auto& puppet = rig.root->add<Puppet>();
  puppet.sway_phase = sway_phase;
  for (const PartBone& pb : kBindings) {
    eng::Object* po = child_path(*rig.root, pb.part);
    eng::Object* bo = child_path(*rig.root, bone_path(pb.bone));
    if (!po || !bo) continue;
    eng::Vec3 bp;
    for (eng::Object* o = bo; o && o != rig.root; o = o->parent()) bp += o->local_position();
    const eng::Vec3 pp = po->local_position();
    puppet.bindings.push_back({std::string(pb.part), pb.bone, pp.x - bp.x, pp.y - bp.y, 0});
  }
}

// The entrance's and the wardrobe's characters change clothes on their own box.
void dress_up(Rig& rig) {
  auto mesh_of = [&](const char* part) {
    eng::Object* o = child_path(*rig.root, std::string("Parts/") + part);
    eng::SpriteMesh* m = o ? o->get<eng::SpriteMesh>() : nullptr;
    return m ? m->ref<eng::SpriteMesh>() : eng::Ref<eng::SpriteMesh>();
  };
  auto& shirt = rig.root->add<ShirtChange>();
  shirt.Shirt = mesh_of("ShirtBody");
  shirt.LeftArm = mesh_of("LeftSleeve");
  shirt.RightArm = mesh_of("RightSleeve");
  auto& pants = rig.root->add<PantChange>();
  pants.PantUpper = mesh_of("PantUpper");
  pants.LeftLeg = mesh_of("LeftLeg");
  pants.RightLeg = mesh_of("RightLeg");
}

// The face's expressions over the head, hidden until the face shows them, and what makes it
// happy: a gift in one of its places, or a new shirt or pair of trousers.
void add_face(Builder& b, Rig& rig, const CharacterDef& def) {
  eng::Object* head = child_path(*rig.root, "Parts/Head");
  if (!head) return;
  const FacePictures pics = face_pictures(def.look);
  auto overlay = [&](const char* name, const eng::PictureRef& pic) {
    Node n = b.obj(name, *head).mesh(pic, kOrderHead + 1);
    auto* m = n.get().get<eng::SpriteMesh>();
    m->color.a = 0;
    return m->ref<eng::SpriteMesh>();
  };
  auto& face = rig.root->add<FaceExpressions>();
  face.blink = overlay("FaceBlink", pics.blink);
  face.smile = overlay("FaceSmile", pics.smile);
  face.joy = overlay("FaceJoy", pics.joy);
  std::uint32_t seed = 2166136261u;
  for (char c : def.name) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
  face.seed = seed;
  const std::array<std::string_view, 6> places{kHandPlace, kHatPlace, kGlassesPlace, kNeckPlace, kShoePlace, kMouthPlace};
  std::vector<eng::Object*> all{rig.root};
  for (std::size_t i = 0; i < all.size(); ++i) {
    eng::Object* o = all[i];
    for (std::size_t c = 0; c < o->child_count(); ++c) all.push_back(o->child(c));
    if (std::find(places.begin(), places.end(), o->name()) != places.end()) face.gift_places.push_back(o->ref());
  }
  for (const char* part : {"ShirtBody", "PantUpper"})
    if (eng::Object* o = child_path(*rig.root, std::string("Parts/") + part))
      if (auto* m = o->get<eng::SpriteMesh>()) face.outfit.push_back(m->ref<eng::SpriteMesh>());
}

}  // namespace

Rig build_character(Builder& b, eng::Object& parent, const CharacterDef& def) {
  Rig rig;
  Node root = b.obj(def.name, parent);
  rig.root = &root.get();
  root.box({.size = {0.9f, kCharacterHeight, kCharacterBoxDepth}, .center = {0, kCharacterHeight / 2, 0}});
  auto& anim = root.add<eng::Animator>();
  for (const std::string& p : def.params) anim.add_parameter(p, false);
  anim.set_enabled(false);
  build_parts(b, rig, def);
  build_bones(b, rig);
  build_extras(b, rig, def.kind);
  bind_puppet(rig, def.sway_phase);
  add_face(b, rig, def);
  if (def.dresses) dress_up(rig);
  return rig;
}

}  // namespace ts::scene
