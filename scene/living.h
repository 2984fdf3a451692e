// The living props of each area, added once the area is built and found in it by name: the
// tap buttons and their targets, the fish, the mermaids' songs, the beach's vehicles, shower,
// sand pile, lights, ball and blinking sprite, and the hand that shows where to start.
#pragma once

#include "scene/builder.h"

namespace ts::scene {

void add_entrance_living(Builder& b);
void add_underwater_living(Builder& b);
void add_beach_living(Builder& b);

// The named objects these add, for the scene check.
inline constexpr std::string_view kMermaid1Notes = "Mermaid1Notes";
inline constexpr std::string_view kMermaid2Notes = "Mermaid2Notes";

}  // namespace ts::scene
