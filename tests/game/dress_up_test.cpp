// Dress-up in a small wardrobe: a garment carried onto a character is exchanged for the one
// the character wore, which falls folded beside it; the changers stay busy until it lands.
#include <gtest/gtest.h>

#include "effects/dress_up.h"
#include "platform/log/log.h"
#include "tests/game/props_fixture.h"

namespace ts::test {
namespace {

// Builds a small scene with one dressed character and drags garments onto it to check what the
// shirt and trouser changers do. DressArea sets up the catalogue, the character and its two
// changers; the tests create garments, carry them over with bring and then read the character's
// looks and the garment object itself. One object plays both roles: it arrives as the new garment
// and leaves under the name and picture of the old one. The changer's onetime flag links the
// steps, being false from the exchange until the old garment has landed.
eng::PictureRef pic(const std::string& name) { return eng::Picture::make_shape(name, {}, 0.3f, 0.3f); }

// Long-sleeved "Red" and "Blue", short-sleeved "Tank" (no sleeve looks); trousers "Jeans" and
// "Shorts" (no leg looks). "Ghost" has a folded picture but no look at all.
struct DressArea : PropArea<ClothCSceneObj> {
  Rig* kid_ = nullptr;
  ShirtChange* shirt = nullptr;
  PantChange* pant = nullptr;

  // Body parts are found by position under the root's first child: 1 is the shirt body, 2 and 6
  // the sleeves, 5 the upper trousers, 7 and 8 the legs. It is static so that the constructor's
  // lambda can use it before this struct's own members are set.
  static eng::SpriteMesh& part(const Rig& r, int i) { return *r.root->child(0)->child(i)->get<eng::SpriteMesh>(); }

  // The lambda fills the scene while the base is being built. The member pointers have
  // initialisers that run after the base, so anything stored in them from the lambda would be
  // overwritten with null; that is why they are looked up in the body instead.
  explicit DressArea(const char* wears = "Red", bool with_catalogue = true)
      : PropArea([&](PropArea& a) {
          a.w.create(std::string(kDressSound), a.root).add<eng::AudioSource>();
          if (with_catalogue) {
            auto& cat = a.w.create("Catalogue").add<ClothsControl>();
            for (const char* s : {"Red", "Blue", "Tank"}) cat.Body_Shirt.push_back(pic(s));
            for (const char* s : {"Red", "Blue"}) {
              cat.Leftarm_Shirt.push_back(pic(s));
              cat.Rightarm_Shirt.push_back(pic(s));
            }
            for (const char* s : {"Red", "Blue", "Tank", "Ghost"}) cat.FoldedShirts.push_back(pic(s));
            for (const char* s : {"Jeans", "Shorts"}) {
              cat.Upper_Pant.push_back(pic(s));
              cat.FoldedPants.push_back(pic(s));
            }
            cat.Left_Pant.push_back(pic("Jeans"));
            cat.Right_Pant.push_back(pic("Jeans"));
          }
          Rig& r = a.kid({-1, -1, 0});
          auto& box = r.root->add<eng::BoxCollider>();
          box.size = {1, 3, 1};
          // The sleeves get the same picture name as the body, whatever is worn. A character in
          // "Tank" therefore starts with sleeves named "Tank", and only a later change can give
          // them another look.
          for (int i : {1, 2, 6}) part(r, i).mesh = pic(wears);
          for (int i : {5, 7, 8}) part(r, i).mesh = pic("Jeans");
          auto& s = r.root->add<ShirtChange>();
          s.Shirt = part(r, 1).ref<eng::SpriteMesh>();
          s.LeftArm = part(r, 2).ref<eng::SpriteMesh>();
          s.RightArm = part(r, 6).ref<eng::SpriteMesh>();
          auto& p = r.root->add<PantChange>();
          p.PantUpper = part(r, 5).ref<eng::SpriteMesh>();
          p.LeftLeg = part(r, 7).ref<eng::SpriteMesh>();
          p.RightLeg = part(r, 8).ref<eng::SpriteMesh>();
        }) {
    kid_ = &kids.front();
    shirt = kid_->root->get<ShirtChange>();
    pant = kid_->root->get<PantChange>();
  }

  // The layer decides which changer the garment is meant for, and the name is what the catalogue
  // lists are searched by, so both must be set before it is carried over.
  eng::Object& garment(const std::string& name, int layer, eng::Vec3 at = {2, -1, 0}) {
    eng::Object& g = prop<ClothCScene_ObjDrag>(name, at, 20);
    g.set_layer(layer);
    g.get<eng::SpriteRenderer>()->sprite = pic(name);
    return g;
  }
  // Carries the garment onto the character and holds it there.
  void bring(eng::Object& g) {
    press(g);
    move(kid_->root->position() + eng::Vec3{0, 0.5f, 0});
  }
  std::string wears(int i) const { return part(*kid_, i).mesh->name; }
  float alpha(int i) const { return part(*kid_, i).color.a; }
};

struct ChangeCase {
  const char* label;
  const char* wears;
  const char* brings;
  const char* body_after;   // the body look afterwards
  // A garment without sleeves makes them transparent but leaves their old picture in place, so the
  // alpha and the look are checked separately: Red to Tank ends with alpha 0 and the look still
  // "Red".
  float sleeves_alpha;      // both sleeves afterwards
  const char* sleeve_look;  // the sleeves' look afterwards
};

TEST(DressUp, ShirtChanges) {
  const ChangeCase cases[] = {
      {"long to short", "Red", "Tank", "Tank", 0, "Red"},
      {"short to long", "Tank", "Blue", "Blue", 1, "Blue"},
      {"long to long", "Red", "Blue", "Blue", 1, "Blue"},
      {"not in the body list", "Red", "Ghost", "Red", 0, "Red"},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.label);
    DressArea a(c.wears);
    eng::Object& g = a.garment(c.brings, kObjLayerShirt);
    a.bring(g);
    // For "Ghost" the body keeps "Red" because no body picture matches, yet the sleeves are still
    // hidden and the object still turns into the folded "Red".
    EXPECT_EQ(a.wears(1), c.body_after);
    EXPECT_EQ(a.wears(2), c.sleeve_look);
    EXPECT_EQ(a.alpha(2), c.sleeves_alpha);
    EXPECT_EQ(a.alpha(6), c.sleeves_alpha);
    // The object is now the shirt taken off, folded, and busy until it lands.
    EXPECT_EQ(g.name(), c.wears);
    EXPECT_EQ(a.shirt->PrevShirt, c.wears);
    EXPECT_EQ(g.get<eng::SpriteRenderer>()->sprite->name, c.wears);
    EXPECT_FALSE(has_body(g));
    EXPECT_FALSE(a.shirt->onetime);
    EXPECT_TRUE(a.heard("play DressSound"));
    // The log line must appear for "Ghost" and for no other row. "Tank" has no sleeve pictures
    // either, but a missing sleeve is normal and is not reported.
    EXPECT_EQ(a.w.log().contains("dress: garment not in the catalogue (Ghost)"), std::string(c.brings) == "Ghost");
    a.release();
    // Long enough for the fall to finish; the landing height, the final order and the ready flag
    // are settled only then.
    a.seconds(0.6f);
    EXPECT_FLOAT_EQ(g.local_position().y, kThrowOffY);
    EXPECT_EQ(order_of(g), kThrownOffOrder);
    EXPECT_TRUE(a.shirt->onetime);
    // Beside the wearer, clear of its feet.
    EXPECT_GT(std::abs(g.position().x - a.kid_->root->position().x), 0.6f);
  }
}

TEST(DressUp, BusyWindowBlocksOnlyItsOwnKind) {
  DressArea a;
  eng::Object& first = a.garment("Blue", kObjLayerShirt);
  a.bring(first);
  a.release();
  // No waiting between the release and this garment, so it reaches the character while the first
  // shirt is still falling.
  eng::Object& second = a.garment("Tank", kObjLayerShirt, {2, 0, 0});
  a.bring(second);
  EXPECT_EQ(second.name(), "Tank");  // the shirt changer is still busy
  EXPECT_EQ(a.wears(1), "Blue");
  a.release();
  // Each changer keeps its own busy flag, so trousers can be changed while the shirt changer is
  // still waiting.
  eng::Object& shorts = a.garment("Shorts", kObjLayerTrousers, {2, 0.5f, 0});
  a.bring(shorts);
  EXPECT_EQ(a.wears(5), "Shorts");
  EXPECT_EQ(a.alpha(7), 0);
  EXPECT_EQ(a.alpha(8), 0);
  EXPECT_EQ(shorts.name(), "Jeans");
  a.release();
  a.seconds(0.6f);
  // Ready again: the second shirt now changes.
  a.bring(second);
  EXPECT_EQ(a.wears(1), "Tank");
}

TEST(DressUp, IgnoresWhatItCannotChange) {
  {
    SCOPED_TRACE("another layer");
    DressArea a;
    eng::Object& g = a.garment("Blue", 0);
    a.bring(g);
    EXPECT_EQ(a.wears(1), "Red");
    EXPECT_EQ(g.name(), "Blue");
  }
  {
    SCOPED_TRACE("no catalogue: the object still turns into the shirt taken off");
    DressArea a("Red", false);
    eng::Object& g = a.garment("Blue", kObjLayerShirt);
    a.bring(g);
    EXPECT_EQ(a.wears(1), "Red");
    EXPECT_EQ(g.name(), "Red");
  }
  {
    SCOPED_TRACE("no clothing parts");
    DressArea a;
    // With the shirt part cleared, the changer must give up before it touches anything: the
    // garment keeps its name and the changer stays ready instead of waiting for a landing that
    // never comes.
    a.shirt->Shirt = {};
    eng::Object& g = a.garment("Blue", kObjLayerShirt);
    a.bring(g);
    EXPECT_EQ(g.name(), "Blue");
    EXPECT_TRUE(a.shirt->onetime);
    EXPECT_TRUE(a.w.log().contains("dress: no clothing part to change (Kid0)"));
    a.release();
  }
}

TEST(DressUp, ACharacterInTheOpenRosterTakesNoGarment) {
  DressArea a;
  eng::Object& panel = a.w.create("Panel", a.root);
  a.ctl->ChrctrPopUp = panel.ref();
  // The character is active and its changer is ready, so its place under the roster panel is all
  // that stops the exchange.
  a.kid_->root->set_parent(&panel, true);
  eng::Object& g = a.garment("Blue", kObjLayerShirt);
  a.bring(g);
  EXPECT_EQ(a.wears(1), "Red");
  EXPECT_EQ(g.name(), "Blue");
  a.release();
}

}  // namespace
}  // namespace ts::test
