// Cached world transforms: after every kind of change, each object of a deep chain reads the
// same world transform as the product of the local transforms computed afresh.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/scene/world.h"

namespace {

using eng::Mat4;
using eng::Object;
using eng::Quat;
using eng::Vec3;
using eng::World;

// Walks from the object up to its root, multiplying each parent on the left so that the object's
// own transform applies first. It reads local values only, so a stale cache cannot affect the
// expected result.
Mat4 uncached_world(const Object& o) {
  Mat4 m = Mat4::trs(o.local_position(), Quat::euler(o.local_euler()), o.local_scale());
  for (const Object* p = o.parent(); p; p = p->parent())
    m = Mat4::trs(p->local_position(), Quat::euler(p->local_euler()), p->local_scale()) * m;
  return m;
}

// Multiplies the scales alone and ignores rotations between levels, which is the meaning
// lossy_scale is held to.
Vec3 uncached_scale(const Object& o) {
  Vec3 s = o.local_scale();
  for (const Object* p = o.parent(); p; p = p->parent()) s = eng::scale(s, p->local_scale());
  return s;
}

// Keeps the same parent-on-the-left order as uncached_world, since rotations do not commute.
Quat uncached_rotation(const Object& o) {
  Quat q = Quat::euler(o.local_euler());
  for (const Object* p = o.parent(); p; p = p->parent()) q = Quat::euler(p->local_euler()) * q;
  return q;
}

void expect_near(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// root > a > b > c > d, with a side branch a > s; every node sits off its parent's origin so
// that any stale level shows.
class TransformCacheTest : public ::testing::Test {
 protected:
  // Fills chain so that indices 0 to 4 are root, a, b, c and d, and 5 is s. The tests address
  // nodes by these indices, which keep naming the same objects after re-parenting.
  TransformCacheTest() {
    Object* parent = nullptr;
    for (const char* name : {"root", "a", "b", "c", "d"}) {
      Object& o = world.create(name, parent);
      o.set_local_position({1, 0.5f, 0.25f});
      chain.push_back(&o);
      parent = &o;
    }
    side = &world.create("s", chain[1]);
    side->set_local_position({0, 2, 0});
    chain.push_back(side);
  }

  // Reads every node (so every cache is warm before the next change) and compares.
  void check(const std::string& step) {
    for (Object* o : chain) {
      const Mat4 want = uncached_world(*o);
      const std::string what = step + ": " + o->name();
      expect_near(o->position(), want.t, what + " position");
      // Transformed directions leave out translation, so these two checks expose a wrong rotation,
      // scale or mirror in the matrix by itself.
      expect_near(o->world_matrix().vector({1, 0, 0}), want.vector({1, 0, 0}), what + " x axis");
      expect_near(o->world_matrix().vector({0, 1, 0}), want.vector({0, 1, 0}), what + " y axis");
      // Rotated axes are compared instead of quaternion components, because q and -q describe the
      // same turn.
      for (Vec3 axis : {Vec3{1, 0, 0}, Vec3{0, 0, 1}})
        expect_near(o->rotation().rotate(axis), uncached_rotation(*o).rotate(axis), what + " rotation");
      expect_near(o->lossy_scale(), uncached_scale(*o), what + " scale");
    }
  }

  World world;
  std::vector<Object*> chain;
  Object* side = nullptr;
};

// The steps run on one world and build on each other, so their order matters: a step starts from
// the hierarchy and caches the previous one left.
TEST_F(TransformCacheTest, EveryChangeReachesTheWholeSubtree) {
  struct Step {
    const char* name;
    std::function<void(std::vector<Object*>&)> change;
  };
  // The re-parenting steps move d under s and then under b, make b a root, and finally hang b
  // under s. The last two root changes must therefore travel root, a, s, b before they reach c and
  // d.
  const Step steps[] = {
      {"root moved", [](auto& c) { c[0]->set_local_position({-3, 4, 0}); }},
      {"middle turned about z", [](auto& c) { c[2]->set_local_euler({0, 0, 30}); }},
      {"parent mirrored about y", [](auto& c) { c[1]->set_local_euler({0, 180, 0}); }},
      {"parent scaled", [](auto& c) { c[1]->set_local_scale({2, 0.5f, 1}); }},
      {"world position set deep down", [](auto& c) { c[3]->set_position({5, 5, 0}); }},
      {"world rotation set", [](auto& c) { c[3]->set_euler({0, 0, 90}); }},
      {"local rotation by quaternion", [](auto& c) { c[2]->set_local_rotation(Quat::euler({10, 20, 30})); }},
      {"leaf re-parented keeping world", [](auto& c) { c[4]->set_parent(c[5]); }},
      {"leaf re-parented keeping local", [](auto& c) { c[4]->set_parent(c[2], false); }},
      {"subtree made a root", [](auto& c) { c[2]->set_parent(nullptr); }},
      {"subtree put back", [](auto& c) { c[2]->set_parent(c[5]); }},
      {"old root moved again", [](auto& c) { c[0]->set_local_position({0, 0, 0}); }},
      {"root turned about x", [](auto& c) { c[0]->set_local_euler({45, 0, 0}); }},
  };
  // Confirms the starting state and fills the caches, so that the first change has something to
  // invalidate.
  check("start");
  for (const Step& s : steps) {
    s.change(chain);
    check(s.name);
  }
}

// A half turn of a about y reverses x for its subtree. With a at the root's x of 1, s also sits at
// x 1, and d at local x 1 under s lands at world x 0.
TEST_F(TransformCacheTest, ReparentingKeepsTheWorldPlaceAndAMirrorStaysAMirror) {
  chain[1]->set_local_euler({0, 180, 0});
  const Vec3 before = chain[4]->position();
  chain[4]->set_parent(side);
  expect_near(chain[4]->position(), before, "kept");
  chain[1]->set_local_position({0, 0, 0});
  check("mirrored parent moved");
  chain[4]->set_local_position({1, 0, 0});
  EXPECT_LT(chain[4]->position().x, side->position().x) << "a child to the right of a mirrored parent shows left";
}

TEST_F(TransformCacheTest, CopiesAndCollidersFollowTheirOwnChain) {
  Object& copy = world.instantiate(*chain[1]);
  chain[0]->set_local_position({10, 0, 0});
  // Three first children lead from the copy of a through b and c to d. Their local x values of 1
  // add up to 4, and moving the old root to 10 must not change that.
  const Object* copy_leaf = copy.child(0)->child(0)->child(0);
  expect_near(copy_leaf->position(), uncached_world(*copy_leaf).t, "copy");
  EXPECT_NEAR(copy_leaf->position().x, 4, 1e-4f) << "the copy is a root of its own";

  auto& box = chain[4]->add<eng::BoxCollider>();
  box.size = {2, 2, 2};
  // Reading the bounds here caches them before the parent moves. Shifting a from x 1 to x 5 must
  // then move the box by exactly 4.
  const float x0 = box.world_bounds().min.x;
  chain[1]->set_local_position({5, 0.5f, 0.25f});
  EXPECT_NEAR(box.world_bounds().min.x, x0 + 4, 1e-4f) << "a parent's move reaches the cached box";
  // Scaling b also shifts d, so the width is checked instead of an edge: size 2 times scale 3
  // gives 6.
  chain[2]->set_local_scale({3, 1, 1});
  EXPECT_NEAR(box.world_bounds().max.x - box.world_bounds().min.x, 6, 1e-4f);
}

}  // namespace
