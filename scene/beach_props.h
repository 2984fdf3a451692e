// The beach's props: food and drinks on the two stalls, cones on the ice-cream cart, hand-held
// toys on the picnic table, rubbish by the bins, hats, the ball, the guitar, a fishing rod and
// a duck by the bay, and at the far left end a spade, the watermelon on its crate and a trumpet.
#pragma once

#include "scene/area_kit.h"
#include "scene/builder.h"
#include "scene/check_expect.h"

namespace ts::scene {

// Lays the props into the beach's container (and the stalls' extra scenery into its scenery).
void build_beach_props(Builder& b, AreaParts& beach);

// What the scene check expects of the beach's props.
void add_beach_props_expect(AreaExpect& ex);

}  // namespace ts::scene
