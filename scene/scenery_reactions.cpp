#include "scene/scenery_reactions.h"

#include <string>

#include "props/scenery_tap.h"
#include "scene/reactions.h"
#include "scene/sounds.h"

namespace ts::scene {

namespace {

using M = SceneryMove;
namespace c = clips;

// The entrance: doors and the fridge open, the lamps swing and chime, the little things hop.
const ReactionRow kEntrance[] = {
    {"Rug", M::Bounce, c::kRustle},         {"WindowLeft", M::Wiggle, c::kKnock},
    {"WindowTank", M::Wiggle, c::kKnock},   {"Door", M::Open, c::kCreak},
    {"Doormat", M::Bounce, c::kRustle},     {"Dresser", M::Bounce, c::kKnock},
    {"Mirror", M::Wiggle, c::kTwinkle},     {"Table", M::Bounce, c::kKnock},
    {"GlassShelf", M::Wiggle, c::kKnock},   {"TankCabinet", M::Bounce, c::kKnock},
    {"FishTank", M::Bounce, c::kBubbles},   {"Cooler", M::Open, c::kCreak},
    {"Sideboard", M::Bounce, c::kKnock},    {"Picture", M::Wiggle, c::kKnock},
    {"PegRail", M::Wiggle, c::kKnock},      {"LampLeft", M::Chime, c::kChime},
    {"LampRight", M::Chime, c::kChime},     {"TankWater", M::Bounce, c::kBubbles},
    {"Deco", M::Hop, c::kBoing},
};
// The wardrobe: the closet and the shoe box open, the odd shoe hops.
const ReactionRow kWardrobe[] = {
    {"Rug", M::Bounce, c::kRustle},        {"Window", M::Wiggle, c::kKnock},
    {"Shelving", M::Bounce, c::kKnock},    {"Jumpers", M::Bounce, c::kRustle},
    {"ShoeBox", M::Open, c::kCreak},       {"SideDresser", M::Bounce, c::kKnock},
    {"TowelRail", M::Wiggle, c::kRustle},  {"Poster", M::Wiggle, c::kKnock},
    {"Closet", M::Open, c::kCreak},        {"OtherShoe", M::Hop, c::kBoing},
    {"Deco", M::Hop, c::kBoing},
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
// Under the water: the chest opens with a burst of bubbles, the coins and the star spin, the
// shell opens, the crown and the big rock hop, the shoal swims a short lap.
const ReactionRow kUnderwater[] = {
    {"Rock1", M::Bounce, c::kClack},    {"Rock2", M::Bounce, c::kClack},   {"Rock3", M::Bounce, c::kClack},
    {"BigRock", M::Hop, c::kBoing},  {"Seaweed1", M::Wiggle, c::kRustle}, {"Seaweed2", M::Wiggle, c::kRustle},
    {"Seaweed3", M::Wiggle, c::kRustle}, {"Coral1", M::Wiggle, c::kClack}, {"Coral2", M::Wiggle, c::kClack},
    {"Chest", M::Open, c::kBubbles, kChestBubbles}, {"GoldCoin", M::Spin, c::kTwinkle},
    {"Crown", M::Hop, c::kTwinkle},     {"Shell", M::Open, c::kClack},     {"Starfish", M::Spin, c::kTwinkle},
    {"Shoal", M::Lap, c::kBubbles},     {"Deco", M::Hop, c::kBoing},
};

// The big backdrops: the room, the sky, the water. Tapping them is swiping to pan.
constexpr std::string_view kBackdrops[] = {"Wall", "Floor", "Sky", "ShoreLeft", "ShoreRight", "Water", "Rays", "Seabed",
                                          "Clouds", "Sea", "Sand", "Bay", "SeaBubbles"};

}  // namespace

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
