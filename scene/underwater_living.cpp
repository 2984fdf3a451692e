// The underwater world's living props: a shoal of fish that swim about and dart off when
// touched, the mermaids' songs (each mermaid's sparkles get a child effect of rising notes, and
// her own sound object), and the hand over the roster button on the first visit.
#include "areas/area_controllers.h"
#include "common/names.h"
#include "platform/audio/audio.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "scene/area_kit.h"
#include "scene/living.h"
#include "scene/living_kit.h"
#include "scene/screens.h"
#include "scene/sounds.h"

namespace ts::scene {

namespace {

// Where the fish swim: their targets are local x in [-9, 8] and y in [0, 1.7] under this.
constexpr eng::Vec3 kShoalAt{0, -1.1f, 0};
const FishDef kFish[] = {
    {.name = "ClownFish", .glyph = "🐠", .size = 0.55f, .x = -4, .y = 0.8f},
    {.name = "BlueFish", .glyph = "🐟", .size = 0.5f, .x = 2, .y = 1.4f},
    {.name = "PufferFish", .glyph = "🐡", .size = 0.55f, .x = -1, .y = 0.3f},
    {.name = "StripeFish", .glyph = "🐠", .size = 0.45f, .x = 5, .y = 1.0f},
    {.name = "LittleFish", .glyph = "🐟", .size = 0.35f, .x = -6, .y = 1.6f},
};

struct MermaidRow {
  std::string_view par;    // her sparkles, the controller's Mermaid_Par1 / Mermaid_Par2
  std::string_view notes;  // their child effect
  std::string_view sound;
  std::string_view clip;
  std::string_view op;
};
constexpr MermaidRow kMermaids[] = {
    {"Mermaid_Par1", kMermaid1Notes, UnderWaterObj::kMermaid1Sound, clips::kMermaid, "MermaidClick1"},
    {"Mermaid_Par2", kMermaid2Notes, UnderWaterObj::kMermaid2Sound, clips::kMermaidTune, "MermaidClick2"},
};

void mermaid(Builder& b, eng::World& w, eng::Object& ctn, eng::Object& sounds, const MermaidRow& m) {
  eng::Object* par = w.find_any(m.par);
  if (!par) return;
  auto& notes = b.obj(std::string(m.notes), *par).add<eng::ParticleSystem>();
  notes.kind = eng::ParticleSystem::Kind::Notes;
  notes.play_on_awake = false;
  notes.rate = 2.5f;
  notes.lifetime = 2.2f;
  notes.spread = 0.4f;
  notes.speed = 0.5f;
  notes.sorting_layer = "Background";
  notes.sorting_order = 7;
  b.obj(std::string(m.sound), sounds).sound({.clip = std::string(m.clip), .loop = true, .volume = 0.8f});
  // The mermaid herself (the effect's parent) takes the touch; the box covers her picture.
  if (eng::Object* her = par->parent()) {
    const eng::SpriteRenderer* s = her->get<eng::SpriteRenderer>();
    const float wd = s && s->sprite ? s->sprite->width : 1, ht = s && s->sprite ? s->sprite->height : 1;
    Node(*her).box({.size = {wd * 0.8f, ht * 0.9f, kTapBoxDepth}});
    TapButton& t = tap_to(*her, &ctn, std::string(m.op));
    t.targetScale = 1.05f;
  }
}

}  // namespace

void add_underwater_living(Builder& b) {
  eng::World& w = b.world();
  eng::Object* root = w.find_any(kUnderwaterRoot);
  eng::Object* ctn = w.find_any(kUnderWaterContainer);
  if (!root || !ctn) return;
  eng::Object* scenery = root->find_child("Scenery");
  eng::Object* sounds = root->find_child("Sounds");
  eng::Object* canvas = root->find_child("AreaUI");
  if (scenery) {
    Node shoal = b.obj("Shoal", *scenery).at(kShoalAt);
    for (const FishDef& f : kFish) swimming_fish(b, shoal, f);
  }
  if (sounds)
    for (const MermaidRow& m : kMermaids) mermaid(b, w, *ctn, *sounds, m);
  if (canvas) roster_hint(b, *canvas).add<HideWhenRosterOpens<UnderWaterObj>>();
}

}  // namespace ts::scene
