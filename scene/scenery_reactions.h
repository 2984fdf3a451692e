// What each area's scenery does when tapped, by the scenery objects' names, and the big
// backdrops that only pan. The scene check holds every area's scenery to these tables.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "props/scenery_tap.h"
#include "scene/builder.h"

namespace ts::scene {

struct ReactionRow {
  std::string_view name;
  SceneryMove move;
  std::string_view sound;
  std::string_view effect{};
};

inline constexpr std::string_view kSceneryTapObject = "SceneryTaps";
inline constexpr std::string_view kChestBubbles = "ChestBubbles";
inline constexpr std::size_t kMinSurprises = 3;

// The rows of the area whose root has this name; empty for another name.
std::span<const ReactionRow> reaction_rows(std::string_view area_root);
std::span<const std::string_view> backdrop_names();

void add_scenery_reactions(Builder& b, eng::Object& area_root, eng::Object& scenery);

// A surprise a real tap can start, and a world point where a tap reaches it: a surprising move
// (a "Deco" hop is not one), on a piece that does not answer taps itself, with a spot of its
// picture (or its parts') that no prop, character or tap button covers, their press areas
// included, and where no other piece of scenery is drawn over it. The open roster is left out.
struct SurpriseSpot {
  eng::Object* piece = nullptr;
  eng::Vec3 at;
};
std::vector<SurpriseSpot> surprise_spots(eng::Object& area_root);

}  // namespace ts::scene
