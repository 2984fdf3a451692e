#include "scene/scenery_reactions.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/input/camera.h"
#include "platform/input/press_area.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "props/scenery_tap.h"
#include "props/tap_button.h"
#include "scene/reactions.h"
#include "scene/sounds.h"

namespace ts::scene {

namespace {

using M = SceneryMove;
namespace c = clips;

// The entrance: the door and the cooler open, the lamps and the clock swing and chime, the little
// things hop.
const ReactionRow kEntrance[] = {
    {"Rug", M::Bounce, c::kRustle},        {"WindowLeft", M::Wiggle, c::kKnock}, {"WindowTank", M::Wiggle, c::kKnock},
    {"Door", M::Open, c::kCreak},          {"Doormat", M::Bounce, c::kRustle},   {"Dresser", M::Bounce, c::kKnock},
    {"Mirror", M::Wiggle, c::kTwinkle},    {"Table", M::Bounce, c::kKnock},      {"GlassShelf", M::Wiggle, c::kKnock},
    {"TankCabinet", M::Bounce, c::kKnock}, {"FishTank", M::Bounce, c::kBubbles}, {"Cooler", M::Open, c::kCreak},
    {"Sideboard", M::Bounce, c::kKnock},   {"Picture", M::Wiggle, c::kKnock},    {"PegRail", M::Wiggle, c::kKnock},
    {"LampLeft", M::Chime, c::kChime},     {"LampRight", M::Chime, c::kChime},   {"TankWater", M::Bounce, c::kBubbles},
    {"Clock", M::Chime, c::kChime},        {"Deco", M::Hop, c::kBoing},
};
// The wardrobe: the closet and the shoe box open, the clock chimes, the little things hop.
const ReactionRow kWardrobe[] = {
    {"Rug", M::Bounce, c::kRustle},       {"Window", M::Wiggle, c::kKnock}, {"Shelving", M::Bounce, c::kKnock},
    {"Jumpers", M::Bounce, c::kRustle},   {"ShoeBox", M::Open, c::kCreak},  {"SideDresser", M::Bounce, c::kKnock},
    {"TowelRail", M::Wiggle, c::kRustle}, {"Poster", M::Wiggle, c::kKnock}, {"Closet", M::Open, c::kCreak},
    {"Clock", M::Chime, c::kChime},       {"Deco", M::Hop, c::kBoing},
};
// The beach: the sun and the parasols spin, the truck and the cart hop.
const ReactionRow kBeach[] = {
    {"Sun", M::Spin, c::kTwinkle},          {"StageBack", M::Bounce, c::kKnock},
    {"StageFront", M::Bounce, c::kKnock},   {"Riser", M::Bounce, c::kKnock},
    {"SpeakerLeft", M::Bounce, c::kBoing},  {"SpeakerMid", M::Bounce, c::kBoing},
    {"SpeakerRight", M::Bounce, c::kBoing}, {"TarboozCrate", M::Bounce, c::kKnock},
    {"Vending", M::Bounce, c::kKnock},      {"DrumKitBack", M::Bounce, c::kKnock},
    {"DrumKit", M::Bounce, c::kKnock},      {"Tower", M::Wiggle, c::kKnock},
    {"Parasol", M::Spin, c::kTwinkle},      {"Towel", M::Bounce, c::kRustle},
    {"ConeCart", M::Hop, c::kBoing},        {"CartParasol", M::Spin, c::kTwinkle},
    {"PicnicParasol", M::Spin, c::kTwinkle}, {"Picnic", M::Bounce, c::kKnock},
    {"Truck", M::Hop, c::kBoing},           {"BurgerStall", M::Bounce, c::kKnock},
    {"ServingTray", M::Wiggle, c::kKnock},
    {"Deco", M::Hop, c::kBoing},
};
// Under the water: the chest opens with a burst of bubbles, the turtle swims a short lap, the
// big rock hops; the shoal's fish answer their own taps, so the shoal's lap is for the tables.
const ReactionRow kUnderwater[] = {
    {"Rock1", M::Bounce, c::kClack},     {"Rock2", M::Bounce, c::kClack},
    {"Rock3", M::Bounce, c::kClack},     {"BigRock", M::Hop, c::kBoing},
    {"Seaweed1", M::Wiggle, c::kRustle}, {"Seaweed2", M::Wiggle, c::kRustle},
    {"Seaweed3", M::Wiggle, c::kRustle}, {"Coral1", M::Wiggle, c::kClack},
    {"Coral2", M::Wiggle, c::kClack},    {"Chest", M::Open, c::kBubbles, kChestBubbles},
    {"Turtle", M::Lap, c::kSwish},       {"Shoal", M::Lap, c::kBubbles},
    {"Deco", M::Hop, c::kBoing},
};

// The big backdrops: the room, the sky, the water. Tapping them is swiping to pan.
constexpr std::string_view kBackdrops[] = {"Wall", "Floor", "Sky", "ShoreLeft", "ShoreRight", "Water", "Rays", "Seabed",
                                          "Clouds", "Sea", "Sand", "Bay", "SeaBubbles"};

// A world rectangle and, for scenery, how it is drawn (layer rank, order).
struct Area {
  float x0, y0, x1, y1;
  std::pair<int, int> key{};
  bool holds(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

bool answers_itself(const eng::Object& o) { return o.get<eng::BoxCollider>() || o.get<TapButton>(); }

// Switched on up to the area's root (a template on a hidden shelf is not in play).
bool in_play(const eng::Object& o, const eng::Object& root) {
  for (const eng::Object* p = &o; p && p != &root; p = p->parent())
    if (!p->active_self()) return false;
  return true;
}

Area sprite_area(const eng::Object& o, const eng::SpriteRenderer& s) {
  const eng::Vec3 c = o.position(), k = o.lossy_scale();
  const float hw = s.sprite->width * std::abs(k.x) / 2, hh = s.sprite->height * std::abs(k.y) / 2;
  return {c.x - hw, c.y - hh, c.x + hw, c.y + hh, {o.world().sorting_layers().rank(s.sorting_layer), s.sorting_order}};
}

void piece_areas(const eng::Object& o, bool is_piece, std::vector<Area>& out) {
  if (!o.active_self() || (!is_piece && answers_itself(o))) return;
  if (const auto* s = o.get<eng::SpriteRenderer>(); s && s->sprite && s->enabled()) out.push_back(sprite_area(o, *s));
  for (const auto& c : o.children()) piece_areas(*c, false, out);
}

// What takes a press before the scenery: every collider in play (a prop's and a character's with
// their press areas) and every tap button's picture.
std::vector<Area> press_takers(eng::Object& root, float view_height) {
  std::vector<Area> out;
  std::vector<eng::Object*> all{&root};
  for (std::size_t i = 0; i < all.size(); ++i) {
    eng::Object& o = *all[i];
    if (o.name() == "ChrctrPopUp" || !o.active_self()) continue;
    for (const auto& c : o.children()) all.push_back(c.get());
    if (const auto* box = o.get<eng::BoxCollider>(); box && box->enabled()) {
      eng::Aabb b = box->world_bounds();
      if (const auto* a = o.get<eng::PressArea>(); a && a->enabled() && a->reference_height > 0) {
        const float least = a->min_pixels / a->reference_height * view_height;
        for (auto [lo, hi] : {std::pair{&b.min.x, &b.max.x}, std::pair{&b.min.y, &b.max.y}}) {
          const float missing = least - (*hi - *lo);
          if (missing > 0) *lo -= missing / 2, *hi += missing / 2;
        }
      }
      out.push_back({b.min.x, b.min.y, b.max.x, b.max.y});
    } else if (o.get<TapButton>()) {
      if (const auto* s = o.get<eng::SpriteRenderer>(); s && s->sprite) out.push_back(sprite_area(o, *s));
    }
  }
  return out;
}

}  // namespace

std::vector<SurpriseSpot> surprise_spots(eng::Object& root) {
  std::vector<SurpriseSpot> out;
  eng::Object* scenery = root.find_child("Scenery");
  if (!scenery) return out;
  float view_height = 2 * kCameraSize;
  for (const eng::Camera* c : root.get_all_in_children<eng::Camera>(true))
    if (c->object().tag() == "MainCamera") view_height = 2 * c->orthographic_size;
  const std::vector<Area> takers = press_takers(root, view_height);
  const auto rows = reaction_rows(root.name());
  // Every piece's pictures, in the scenery's order: of two drawn alike the later is on top.
  std::vector<std::vector<Area>> pieces(scenery->child_count());
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (eng::Object* o = scenery->child(i); o && !answers_itself(*o)) piece_areas(*o, true, pieces[i]);
  const auto covered = [&](std::size_t me, std::pair<int, int> key, float x, float y) {
    for (const Area& t : takers)
      if (t.holds(x, y)) return true;
    for (std::size_t j = 0; j < pieces.size(); ++j) {
      if (j == me) continue;
      for (const Area& a : pieces[j])
        if (a.holds(x, y) && (a.key > key || (a.key == key && j > me))) return true;
    }
    return false;
  };
  constexpr int kSteps = 8;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    eng::Object* o = scenery->child(i);
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const ReactionRow& r) { return r.name == o->name(); });
    if (row == rows.end() || !is_surprise(row->move) || row->name == "Deco" || !in_play(*o, root)) continue;
    bool found = false;
    for (const Area& a : pieces[i]) {
      for (int u = 1; u < kSteps && !found; ++u)
        for (int v = 1; v < kSteps && !found; ++v) {
          const float x = a.x0 + (a.x1 - a.x0) * static_cast<float>(u) / kSteps;
          const float y = a.y0 + (a.y1 - a.y0) * static_cast<float>(v) / kSteps;
          if (covered(i, a.key, x, y)) continue;
          out.push_back({o, {x, y, 0}});
          found = true;
        }
      if (found) break;
    }
  }
  return out;
}

std::span<const ReactionRow> reaction_rows(std::string_view area_root) {
  if (area_root == "EntranceScene") return kEntrance;
  if (area_root == "ClothScene") return kWardrobe;
  if (area_root == "BeachScene") return kBeach;
  if (area_root == "UnderwaterScene") return kUnderwater;
  return {};
}

std::span<const std::string_view> backdrop_names() { return kBackdrops; }

void add_scenery_reactions(Builder& b, eng::Object& area_root, eng::Object& scenery) {
  Node n = b.obj(std::string(kSceneryTapObject), area_root);
  n.sound({.volume = kTouchVolume});
  auto& tap = n.add<SceneryTap>();
  tap.scenery = scenery.ref();
  for (const ReactionRow& r : reaction_rows(area_root.name()))
    tap.reactions.push_back({std::string(r.name), r.move, std::string(r.sound), std::string(r.effect)});
  // The chest's burst of bubbles.
  for (std::size_t i = 0; i < scenery.child_count(); ++i) {
    eng::Object* o = scenery.child(i);
    if (!o || o->name() != "Chest") continue;
    Node fx = b.obj(std::string(kChestBubbles), *o).at(0, 0.2f);
    auto& ps = fx.add<eng::ParticleSystem>();
    ps.kind = eng::ParticleSystem::Kind::Bubbles;
    ps.play_on_awake = false;
    ps.rate = 30;
    ps.lifetime = 1.5f;
    ps.spread = 0.4f;
    ps.speed = 1.2f;
    ps.duration = 0.6f;
    ps.sorting_order = 50;
  }
}

}  // namespace ts::scene
