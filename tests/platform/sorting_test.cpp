// Sorting layers come from the game: their order is the draw order, unknown names draw as the
// default layer.
#include <gtest/gtest.h>

#include "platform/render/sorting.h"

namespace {

TEST(SortingLayers, TheGamesOrderRanksAndUnknownNamesDrawAsTheDefault) {
  eng::SortingLayers layers;
  EXPECT_EQ(layers.rank("Anything"), 0) << "before the game gives its list, one layer";
  layers.set({"Back", "Default", "Front"});
  EXPECT_EQ(layers.rank("Back"), 0);
  EXPECT_EQ(layers.rank("Front"), 2);
  EXPECT_EQ(layers.rank("Nobody"), 1);
  layers.set({"Back", "Front"});
  EXPECT_EQ(layers.names().front(), "Default") << "a list without the default gets it at the front";
  EXPECT_EQ(layers.rank("Nobody"), 0);
  EXPECT_EQ(layers.rank("Front"), 2);
}

}  // namespace
