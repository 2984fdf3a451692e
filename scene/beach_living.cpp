// The beach's living props, added to the built beach and found in it by name: the jet ski, the
// boat and the submarine with their tap buttons, sprays, hatch and seat; the shower with its
// two water effects; the sand pile that the beach's spade digs away; the vehicles' and the shower's sounds; the
// disco lights over the music stage, a bouncing ball, a glint that blinks on the sun; the step
// that restores the players' poses; and the hand over the roster button on the first visit.
#include <vector>

#include "areas/area_controllers.h"
#include "common/names.h"
#include "effects/beach_collectable.h"
#include "effects/collectables.h"
#include "platform/log/log.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "props/ambient_props.h"
#include "props/beach_props.h"
#include "props/boat_anims.h"
#include "scene/area_kit.h"
#include "scene/art.h"
#include "scene/living.h"
#include "scene/living_kit.h"
#include "scene/screens.h"
#include "scene/sounds.h"

namespace ts::scene {

static_assert(BeachScene_CollectableObj::kTypeName == kSpadeCollectable, "the pile takes the spade's collectable off");

namespace {

using art::rgb;

// The jet ski rests at the left end of its rides, facing left.
constexpr float kJetSkiY = -2.45f;
constexpr int kVehicleOrder = 300;  // the hulls' order on DLayer

constexpr eng::Vec3 kShowerAt{-21.6f, 0.35f, 0};
constexpr eng::Vec3 kPileAt{-59.25f, -2.0f, 0};  // below the spade's way along the stage
constexpr float kLightsY = 2.85f;
constexpr float kBeamX[] = {-69.2f, -63.6f};
constexpr eng::Vec3 kBallAt{-9.2f, -1.95f, 0};
constexpr eng::Vec3 kGlintAt{-19.55f, 2.75f, 0};

struct LoopRow {
  std::string_view name, clip;
};
constexpr LoopRow kSounds[] = {{kJetSkiSound, clips::kEngine},
                                {kBoatSound, clips::kEngine},
                                {kSubmarineSound, clips::kMotor},
                                {kShowerSound, clips::kShower}};

eng::ParticleSystem& effect(Builder& b, eng::Object& parent, std::string name, eng::ParticleSystem::Kind kind,
                            eng::Vec3 at, std::string_view layer, int order) {
  auto& ps = b.obj(std::move(name), parent).at(at).add<eng::ParticleSystem>();
  ps.kind = kind;
  ps.play_on_awake = false;
  ps.sorting_layer = std::string(layer);
  ps.sorting_order = order;
  return ps;
}

eng::ParticleSystem& spray(Builder& b, eng::Object& vehicle, std::string name, eng::Vec3 at) {
  auto& ps = effect(b, vehicle, std::move(name), eng::ParticleSystem::Kind::Spray, at, "DLayer", kVehicleOrder + 2);
  ps.rate = 45;
  ps.lifetime = 0.6f;
  ps.spread = 0.35f;
  ps.speed = 1.7f;
  return ps;
}

// Moves the children of `obj` from `index` up to (not including) `end` behind the last one,
// keeping their local places, so that the children from `end` on move up to `index`.
void make_room(eng::Object& obj, std::size_t index, std::size_t end) {
  std::vector<eng::Object*> later;
  for (std::size_t i = index; i < end; ++i) later.push_back(obj.child(i));
  for (eng::Object* c : later) {
    c->set_parent(nullptr, false);
    c->set_parent(&obj, false);
  }
}

void jet_ski(Builder& b, eng::Object& ctn) {
  Node ski = b.obj("JetSki", ctn).at(kJetSkiLeftX, kJetSkiY);
  ski->set_local_euler({0, kFacingLeft, 0});
  ski.sprite({.picture = art::emoji("JetSki", "🚤", 1.1f), .order = kVehicleOrder + 10, .layer = "DLayer"});
  spray(b, ski, "JetSkiSpray", {-0.55f, -0.3f, 0});  // child 0
  BoatAnims& anims = ski.add<BoatAnims>();
  anims.JetSki = ski->ref();
  tap_to(ski, &ski.get(), "JetSkiClick").targetScale = 1.05f;
}

void boat(Builder& b, eng::World& w) {
  eng::Object* boat = w.find_any("Boat");
  if (!boat) return;
  const std::size_t n = boat->child_count();
  eng::ParticleSystem& ps = spray(b, *boat, "BoatSpray", {-1.6f, -0.45f, 0});
  if (n >= 1) make_room(*boat, 1, n);  // the spray is the boat's child 1
  ps.rate = 55;
  BoatAnims& anims = boat->add<BoatAnims>();
  anims.Boat = boat->ref();
  tap_to(*boat, boat, "BoatClick").targetScale = 1.03f;
}

void submarine(Builder& b, eng::World& w) {
  eng::Object* sub = w.find_any("Submarine");
  if (!sub) return;
  sub->set_local_position({sub->local_position().x, kSubUpY, 0});
  eng::Object* seat = sub->find_child("Submarine_Child");
  if (seat) seat->set_local_position({seat->local_position().x, kSeatUpY, 0});
  eng::Object* cap = sub->find_child("SubCap");
  if (!cap) {
    Node c = b.obj("SubCap", *sub).at(0.35f, 0.55f);
    c->set_local_euler({0, 0, kHatchOpen});
    b.obj("Hatch", c).at(-0.35f, 0.04f).sprite(
        {.picture = art::shape("Hatch", {.fill = rgb(250, 200, 60), .corner = 0.5f}, 0.7f, 0.12f),
         .order = kVehicleOrder + 1, .layer = "DLayer"});
    cap = &c.get();
  }
  BoatAnims& anims = sub->add<BoatAnims>();
  anims.Submarine = sub->ref();
  anims.SubCap = cap->ref();
  if (seat) anims.Sub_Child = seat->ref();
  tap_to(*sub, sub, "SubmarineClick").targetScale = 1.03f;
}

void shower(Builder& b, eng::Object& ctn, eng::Object& scenery) {
  b.obj("ShowerPole", scenery)
      .at(kShowerAt.x + 0.3f, -1.0f)
      .sprite(art::shape("ShowerPole", {.fill = rgb(200, 205, 215), .outline = rgb(120, 125, 140), .corner = 0.4f}, 0.16f, 2.9f), 7);
  Node sh = b.obj("Shower", ctn).at(kShowerAt);
  sh.sprite({.picture = art::emoji("Shower", "🚿", 1.0f), .order = 8, .layer = "Background"});
  for (int i = 0; i < 2; ++i) {  // children 0 and 1: the water
    auto& water = effect(b, sh, i == 0 ? "WaterLeft" : "WaterRight", eng::ParticleSystem::Kind::Water,
                         {-0.28f + 0.16f * static_cast<float>(i), -0.42f, 0}, "DLayer", 350);
    water.rate = 35;
    water.lifetime = 1.1f;
    water.spread = 0.1f;
    water.speed = 2.2f;
  }
  sh.add<ShowerObj>();
  tap_to(sh, &sh.get(), "ShowerClick");
}

void sand_pile(Builder& b, eng::Object& ctn) {
  Node pile = b.obj("SandPile", ctn).at(kPileAt);
  pile.sprite({.picture = art::ellipse("SandPile", rgb(235, 200, 130), 1.9f, 1.0f), .order = 12, .layer = "Background"});
  pile.box({.size = {1.7f, 0.8f, 1}, .trigger = true});
  pile.add<SandCave>();
  auto& sand = effect(b, ctn, std::string(kSandPar), eng::ParticleSystem::Kind::Sand, {kPileAt.x + 0.2f, kPileAt.y + 0.3f, 0},
                      "DLayer", 40);
  sand.rate = 45;
  sand.lifetime = 0.9f;
  sand.spread = 0.35f;
  sand.speed = 2.2f;
  sand.duration = 0.7f;
}

void disco_lights(Builder& b, eng::Object& scenery) {
  Node rig = b.obj("DiscoLights", scenery);
  b.obj("Truss", rig).at((kBeamX[0] + kBeamX[1]) / 2, kLightsY + 0.2f)
      .sprite(art::shape("Truss", {.fill = rgb(70, 70, 90), .corner = 0.5f}, kBeamX[1] - kBeamX[0] + 1.2f, 0.14f), 11);
  lightRotate& lr = rig.add<lightRotate>();
  const eng::PictureRef beam = art::shape("Beam", {.kind = eng::ShapeKind::Triangle, .fill = rgb(255, 255, 255, 80)}, 1.7f, 3.4f);
  const eng::PictureRef lamp = art::ellipse("Lamp", rgb(255, 255, 255), 0.45f, 0.45f);
  for (int i = 0; i < 2; ++i) {
    Node pivot = b.obj(i == 0 ? "Beam1" : "Beam2", rig).at(kBeamX[i], kLightsY);
    b.obj("Cone", pivot).at(0, -1.7f).sprite(beam, 10);
    Node inner = b.obj(i == 0 ? "InnerLight1" : "InnerLight2", rig).at(kBeamX[i], kLightsY).sprite(lamp, 12);
    (i == 0 ? lr.light1 : lr.light2) = pivot->ref();
    (i == 0 ? lr.InnerLight1 : lr.InnerLight2) = inner->ref();
  }
  lr.LightColor = {rgb(255, 80, 80), rgb(80, 220, 120), rgb(90, 140, 255), rgb(255, 220, 60), rgb(240, 110, 255)};
}

void beach_restore(eng::World& w, eng::Object& ctn) {
  BeachEnable& be = ctn.add<BeachEnable>();
  if (eng::Object* seat = w.find_any("DrumsObj")) be.DrumsObj = seat->ref();
  if (eng::Object* guitar = w.find_any(kBeachGuitar)) be.Guitar = guitar->ref();
  if (eng::Object* c = w.find_any("canvas3")) be.canvas3 = c->ref();
}

}  // namespace

void add_beach_living(Builder& b) {
  eng::World& w = b.world();
  eng::Object* root = w.find_any(kBeachRoot);
  eng::Object* ctn = w.find_any(kBeachContainer);
  if (!root || !ctn) return;
  // Scenery that moves by itself, beside the tappable scenery.
  eng::Object* scenery = &b.obj("LivingScenery", *root).get();
  if (eng::Object* sounds = root->find_child("Sounds"))
    for (const LoopRow& s : kSounds) b.obj(std::string(s.name), *sounds).sound({.clip = std::string(s.clip), .loop = true, .volume = 0.7f});
  jet_ski(b, *ctn);
  boat(b, w);
  submarine(b, w);
  sand_pile(b, *ctn);
  if (scenery) {
    shower(b, *ctn, *scenery);
    disco_lights(b, *scenery);
    b.obj("BouncyBall", *scenery).at(kBallAt).sprite(art::emoji("BouncyBall", "🏐", 0.55f), 9).add<BallPlay>();
    b.obj("SunGlint", *scenery).at(kGlintAt).sprite(art::emoji("SunGlint", "✨", 0.7f), 3).add<BlinkEffect>();
  }
  beach_restore(w, *ctn);
  if (eng::Object* canvas = root->find_child("AreaUI")) roster_hint(b, *canvas).add<HideWhenRosterOpens<BeachSceneObj>>();
}

}  // namespace ts::scene
