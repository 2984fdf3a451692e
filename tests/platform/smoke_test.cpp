/*
 * Checks that a new World finds a created object by name.
 */
#include <gtest/gtest.h>

#include "platform/scene/world.h"

TEST(Smoke, WorldCreatesObjects) {
  eng::World w;
  auto& a = w.create("A");
  EXPECT_EQ(w.find("A"), &a);
}
