// The wardrobe: garments filed back into their display or laid folded on the floor, the quiet
// garment drag, the shelf props' rows, and browsing the displays.
#include <gtest/gtest.h>

#include "objects/wardrobe_zones.h"
#include "platform/log/log.h"
#include "tests/game/props_fixture.h"

namespace ts::test {
namespace {

using Cloth = PropArea<ClothCSceneObj>;

// Each call makes a picture of its own, so an open and a folded picture can share a name and still
// be different pictures.
eng::PictureRef pic(const std::string& name) { return eng::Picture::make_shape(name, {}, 0.3f, 0.3f); }
const std::string& shows(const eng::Object& o) { return o.get<eng::SpriteRenderer>()->sprite->name; }
// Compares the picture itself and not its name, since the folded picture of the same garment has
// the same name.
bool shows_open(const eng::Object& o, const Cloth& a) {
  for (const auto* list : {&a.ctl->Open_Shirts, &a.ctl->Open_Pants})
    for (const auto& p : *list)
      if (p == o.get<eng::SpriteRenderer>()->sprite) return true;
  return false;
}

// Two displays with one hidden garment each already filed, and a shirt and trousers out.
struct Wardrobe {
  eng::Object* shirts = nullptr;
  eng::Object* pants = nullptr;
  eng::Object* shirt = nullptr;
  eng::Object* trousers = nullptr;
  // Must stay below the pointers: building `a` runs the lambda that fills them. Declared above
  // them, it would be built first, and their nullptr initialisers would then wipe what the lambda
  // had set.
  Cloth a;

  explicit Wardrobe(bool with_pants_display = true)
      : a([&](Cloth& s) {
          shirts = &s.w.create(std::string(wardrobe::kShirtsCollections), s.container);
          if (with_pants_display) pants = &s.w.create(std::string(wardrobe::kPantsCollections), s.container);
          // Open and folded lists are filled in step, name by name. "Jeans" is in the shirt lists
          // as well as the trouser lists, so a name alone does not tell which kind of garment a
          // picture belongs to.
          for (const char* n : {"Red", "Jeans"}) {
            s.ctl->Open_Shirts.push_back(pic(n));
            s.ctl->Folded_Shirts.push_back(pic(n));
          }
          s.ctl->Open_Pants.push_back(pic("Jeans"));
          s.ctl->Folded_Pants.push_back(pic("Jeans"));
          for (eng::Object* coll : {shirts, pants}) {
            if (!coll) continue;
            // Made first, so it stays child(0) of its display even after a garment is filed there.
            // It starts hidden, which lets the tests see whether a drop brings the display up.
            eng::Object& filed = s.w.create("Filed", coll);
            filed.set_active(false);
          }
          // The boxes are 0.3 wide, so the shirt spans x -0.15 to 0.15 and the trousers 0.35 to
          // 0.65; a press on one cannot take the other.
          shirt = &s.prop<ClothCScene_ObjDrag>("Red", {0, 2.5f, 0});
          shirt->set_layer(kObjLayerShirt);
          shirt->get<eng::SpriteRenderer>()->sprite = s.ctl->Folded_Shirts[0];
          trousers = &s.prop<ClothCScene_ObjDrag>("Jeans", {0.5f, 2.5f, 0});
          trousers->set_layer(kObjLayerTrousers);
          trousers->get<eng::SpriteRenderer>()->sprite = s.ctl->Folded_Pants[0];
        }) {}
};

// Positions in the world, as drop_at takes them. In the container, which is shifted by one, x is
// one less: 5.2 becomes 4.2.
constexpr eng::Vec3 kInPantsZone{5.2f, 0.3f, 0};
constexpr eng::Vec3 kInShirtsZone{2.4f, 0.3f, 0};
constexpr eng::Vec3 kElsewhere{-1, 0.5f, 0};

TEST(WardrobeGarments, CarriedShowsOpenAndLeavesItsList) {
  Wardrobe g;
  g.a.ctl->All_Shirts.push_back(g.shirt->ref());
  g.a.press(*g.shirt);
  // Picking a garment up takes it out of its list at once, before it is known where it will be
  // dropped.
  EXPECT_TRUE(g.a.ctl->All_Shirts.empty());
  EXPECT_TRUE(shows_open(*g.shirt, g.a));
  EXPECT_EQ(order_of(*g.shirt), kOrderCarriedProp);
  EXPECT_EQ(g.a.sounds(), std::vector<std::string>{"play DownSound"});
  g.a.release();
}

TEST(WardrobeGarments, FiledIntoItsOwnCollection) {
  struct Case {
    const char* label;
    bool trousers;
    eng::Vec3 at;
  } cases[] = {{"trousers", true, kInPantsZone}, {"shirt", false, kInShirtsZone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Wardrobe g;
    eng::Object& garment = c.trousers ? *g.trousers : *g.shirt;
    eng::Object* coll = c.trousers ? g.pants : g.shirts;
    // Held by reference, so the check after the drop sees the controller's list as it is then.
    auto& list = c.trousers ? g.a.ctl->All_Pants : g.a.ctl->All_Shirts;
    g.a.drop_at(garment, c.at);
    EXPECT_EQ(garment.parent(), coll);
    EXPECT_EQ(garment.local_position(), (eng::Vec3{0, 0, 0}));
    // The garment just filed is hidden, while the one filed earlier is shown in its place.
    EXPECT_FALSE(garment.active_self());
    EXPECT_TRUE(contains(list, &garment));
    EXPECT_TRUE(coll->child(0)->active_self());
    EXPECT_TRUE(has_body(garment));  // body and order stay as they were
    EXPECT_EQ(order_of(garment), kOrderCarriedProp);
    EXPECT_TRUE(g.a.heard("play UpSound"));
  }
}

TEST(WardrobeGarments, ElsewhereLiesFoldedOnTheFloorLine) {
  struct Case {
    const char* label;
    bool trousers;
    eng::Vec3 at;
    // Whether the trousers' display comes up. It does for trousers and does not for a shirt,
    // wherever the shirt is dropped, while the shirts' display comes up in all three cases.
    bool pants_shown;
  } cases[] = {
      {"a shirt over the trousers' zone", false, kInPantsZone, false},
      {"trousers over the shirts' zone", true, kInShirtsZone, true},
      {"a shirt elsewhere", false, kElsewhere, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Wardrobe g;
    eng::Object& garment = c.trousers ? *g.trousers : *g.shirt;
    g.a.drop_at(garment, c.at);
    EXPECT_EQ(garment.parent(), g.a.container);
    EXPECT_FALSE(shows_open(garment, g.a));
    EXPECT_EQ(shows(garment), garment.name());
    // The same line whatever the height of the drop: two cases let go at y 0.3 and one at 0.5.
    EXPECT_FLOAT_EQ(garment.local_position().y, -2.98f);
    EXPECT_FALSE(has_body(garment));
    EXPECT_EQ(order_of(garment), kOrderCarriedProp);  // not set back
    EXPECT_TRUE(g.shirts->child(0)->active_self());
    EXPECT_EQ(g.pants->child(0)->active_self(), c.pants_shown);
  }
}

TEST(WardrobeGarments, MissingCollectionOrPictureIsSkipped) {
  Wardrobe g(false);
  g.trousers->get<eng::SpriteRenderer>()->sprite = pic("Unknown");
  // Dropped in its own zone, so only the absent display keeps the garment from being filed. It
  // must fall through to the floor like a drop elsewhere, and not be lost.
  g.a.drop_at(*g.trousers, kInPantsZone);
  EXPECT_TRUE(g.a.w.log().contains("wardrobe: no collection to file into (PantsCollections)"));
  EXPECT_FLOAT_EQ(g.trousers->local_position().y, -2.98f);
  EXPECT_EQ(shows(*g.trousers), "Unknown");  // no same-named picture: it keeps its own
}

TEST(WardrobeGarments, QuietGarmentIsNeverFiled) {
  Cloth a([](Cloth& s) {
    s.w.create(std::string(wardrobe::kShirtsCollections), s.container);
    s.ctl->Open_Shirts.push_back(pic("Red"));
    s.ctl->Folded_Shirts.push_back(pic("Red"));
  });
  eng::Object& shirt = a.prop<BeachScene_ObjDrag>("Red", {0, 2.5f, 0});
  shirt.set_layer(kObjLayerShirt);
  shirt.get<eng::SpriteRenderer>()->sprite = a.ctl->Folded_Shirts[0];
  // The shirt was added after the area's first frame, so it needs a frame of its own before it can
  // be pressed.
  a.frames();
  a.press(shirt);
  EXPECT_TRUE(shows_open(shirt, a));
  // The spot where a shirt with the other drag is filed. This one must keep the container as its
  // parent and end up folded on the floor line.
  shirt.set_position(kInShirtsZone);
  a.release();
  EXPECT_EQ(shirt.parent(), a.container);
  EXPECT_EQ(shirt.get<eng::SpriteRenderer>()->sprite, a.ctl->Folded_Shirts[0]);
  EXPECT_FLOAT_EQ(shirt.local_position().y, -2.98f);
  EXPECT_EQ(order_of(shirt), kOrderCarriedGarment);
  // Neither the pick-up nor the drop plays anything; the list covers both, as nothing has emptied
  // it since the area was built.
  EXPECT_TRUE(a.sounds().empty());
}

TEST(WardrobeShelves, EveryRow) {
  // Drop points are in the world and the results are local. At x -4.3 the height picks the shelf:
  // 0.8 settles at 0.77 and 2.0 at 1.659. The kind of prop matters too: at (-0.9, -1.6) a shoe
  // comes down to -2.7, but a towel goes back home.
  struct Case {
    const char* prop;
    eng::Vec3 at;
    float y;  // local y it comes to rest at; NaN: back home
  } cases[] = {
      {"Hat", {-4.3f, -1.0f, 0}, -1.11f},   {"Hat", {-4.3f, 0, 0}, -0.2f},       {"Hat", {-4.3f, 0.8f, 0}, 0.77f},
      {"Hat", {-4.3f, 2.0f, 0}, 1.659f},    {"Hat", {-1.0f, 0, 0}, -0.75f},      {"Towel", {-0.9f, -1.6f, 0}, NAN},
      {"Towel", {-4.3f, 0.8f, 0}, 0.77f},   {"Shoe", {-0.9f, -1.6f, 0}, -2.7f},  {"Shoe", {-4.3f, 0, 0}, -0.2f},
      {"Hat", {0.5f, 2.5f, 0}, -2.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prop) + " at " + std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
    eng::Object* p = nullptr;
    Cloth a([&](Cloth& s) {
      // Built inside the scene build so that the child exists before the prop's first frame. The
      // order of 4 is the one it must have again after landing.
      p = &s.prop<ClothDup_ObjDrag, ClothCScene_CollectableObj>(c.prop, {3, -2, 0}, 4);
      s.w.create("Child0", p).set_active(false);
    });
    a.press(*p);
    if (std::string(c.prop) == "Towel") {
      EXPECT_TRUE(p->child(0)->active_self());  // it hangs open while carried
      EXPECT_FALSE(p->get<eng::SpriteRenderer>()->enabled());
    }
    p->child(0)->set_active(true);  // as when worn
    // The steps of drop_at are written out because the child has to be switched on between the
    // press and the drop, and drop_at does its own press.
    a.w.input().mouse_move(a.screen(c.at));
    a.frames();
    p->set_position(c.at);
    a.release();
    // 25 steps of 0.02 s, so the prop has come to rest before its height is read.
    a.seconds(0.5f);
    // NaN equals nothing, itself included, so the rows marked with it need this test and not a
    // comparison. Home is (2, -2, 0) in the container.
    if (std::isnan(c.y)) {
      EXPECT_EQ(p->local_position(), (eng::Vec3{3, -2, 0}) - kContainerAt);
    } else {
      EXPECT_NEAR(p->local_position().y, c.y, 1e-4f);
    }
    EXPECT_EQ(order_of(*p), 4);
    EXPECT_TRUE(a.heard("play UpSound"));
    if (std::string(c.prop) != "Hat") {
      EXPECT_FALSE(p->child(0)->active_self());
    }
    if (std::string(c.prop) == "Towel") {
      EXPECT_TRUE(p->get<eng::SpriteRenderer>()->enabled());
    }
  }
}

TEST(WardrobeBrowsing, StepsAndWraps) {
  Cloth a([](Cloth&) {});
  std::vector<eng::Object*> shirts;
  for (const char* n : {"A", "B", "C"}) {
    shirts.push_back(&a.w.create(n, a.container));
    a.ctl->All_Shirts.push_back(shirts.back()->ref());
  }
  // Joins the names of the active shirts, so a single letter also proves that the others are
  // hidden.
  auto shown = [&] {
    std::string s;
    for (eng::Object* o : shirts) s += o->active_self() ? o->name() : "";
    return s;
  };
  // Sends the arrows by name and without a number, the same way a tap button's message reaches its
  // target.
  auto op = [&](const char* name) { a.ctl->receive(name, std::nullopt); };
  op("ShirtDown");
  EXPECT_EQ(a.ctl->shirtCount, 1);
  op("ShirtDown");
  op("ShirtDown");
  // With three shirts the index has gone 0, 1, 2 and back to 0. One step up from there wraps the
  // other way, to 2.
  EXPECT_EQ(a.ctl->shirtCount, 0);
  EXPECT_EQ(shown(), "A");
  op("ShirtsUp");
  EXPECT_EQ(a.ctl->shirtCount, 2);
  EXPECT_EQ(shown(), "C");

  // The last shirt taken out: the index equals n, down waits for a step up.
  a.ctl->All_Shirts.pop_back();
  // The object "C" still exists; it leaves this list too so that shown() reports only shirts the
  // controller still knows.
  shirts.pop_back();
  op("ShirtDown");
  EXPECT_EQ(a.ctl->shirtCount, 2);
  op("ShirtsUp");
  EXPECT_EQ(a.ctl->shirtCount, 1);
  EXPECT_EQ(shown(), "B");

  // Above n neither way moves; the trousers' arrows work on their own list.
  a.ctl->shirtCount = 5;
  op("ShirtDown");
  op("ShirtsUp");
  EXPECT_EQ(a.ctl->shirtCount, 5);
  op("PantsUp");  // an empty list: nothing
  EXPECT_EQ(a.ctl->pantCount, 0);
}

}  // namespace
}  // namespace ts::test
