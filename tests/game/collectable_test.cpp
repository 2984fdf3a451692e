// Collectables: attaching by prop and place name, knock-off, eating, the leave handler.
#include <gtest/gtest.h>

#include "props/cam_move.h"
#include "props_fixture.h"

namespace ts::test {
namespace {

using Entrance = PropArea<EntranceObj>;
using Cloth = PropArea<ClothCSceneObj>;
using UW = PropArea<UnderWaterObj>;

constexpr int kBand = 43;           // the second character's parts draw 43 higher
constexpr eng::Vec3 kKid{1, -1, 0};  // where the character of each test stands
// Resting draw order for props whose test does not need an order of its own.
constexpr int kSort = 21;

// Gives a prop the second look it shows when worn. The child starts inactive, so finding it active
// later proves that the attach switched it on. Tests reach it as child(0), which relies on it
// being the prop's first child.
eng::Object& add_child_look(eng::World& w, eng::Object& prop, const char* name) {
  eng::Object& look = w.create(name, &prop);
  look.add<eng::SpriteRenderer>().sorting_order = 3;
  look.set_active(false);
  return look;
}

// Matches on the object's name, not on the Rig member, and returns null when none of the six
// places has that name. expect_attach uses the result without a null check, so a row's place must
// match one of them exactly.
eng::Object* place_named(const Rig& r, std::string_view name) {
  for (eng::Object* p : {r.hand, r.hat, r.glasses, r.mouth, r.neck, r.feet})
    if (p->name() == name) return p;
  return nullptr;
}

// One row of the attach tables. prop and place are inputs, both matched by name; the other fields
// are what must hold after the contact, and local and order are checked again after the release.
struct Attach {
  const char* prop;
  const char* place;
  eng::Vec3 local;
  // Absolute draw order, so rows drawn relative to a body part must already include the wearer's
  // kBand.
  int order;
  bool release_sound;
};

// Carries the prop onto the place of a character (the second of the area, its parts banded)
// and lets go there: the prop stays, drawn relative to the wearer's body part.
template <class Ctl, class Drag, class Coll>
void expect_attach(const Attach& c) {
  SCOPED_TRACE(std::string(c.prop) + " on " + c.place);
  using Area = PropArea<Ctl>;
  eng::Object* p = nullptr;
  Rig* kid = nullptr;
  Area a([&](Area& s) {
    // An unbanded character stands in the area as well. A prop that took its order from the wrong
    // wearer would come out 43 too low.
    s.kid({-3.5f, -1, 0});
    kid = &s.kid(kKid, kBand);
    p = &s.template prop<Drag, Coll>(c.prop, {-4, 2.8f, 0}, kSort);
    // Only these two props have a paired look.
    if (std::string_view(c.prop) == "Mala" || std::string_view(c.prop) == "Shoe") add_child_look(s.w, *p, "Look");
  });
  eng::Object* target = place_named(*kid, c.place);
  a.press(*p);
  a.move(target->position());
  // Checked before the finger lifts: the contact during the move attaches the prop, not the
  // release.
  EXPECT_EQ(p->parent(), target);
  EXPECT_EQ(p->local_position(), c.local);
  EXPECT_EQ(order_of(*p), c.order);
  // The drag has ended although the finger is still down, which is why the later move leaves the
  // prop where it is.
  EXPECT_FALSE(p->get<Drag>()->Dragging_Bool);
  EXPECT_FALSE(p->get<Coll>()->enabled());
  EXPECT_FALSE(p->get<Coll>()->onetime);
  EXPECT_FALSE(has_body(*p));
  EXPECT_TRUE(contains(a.ctl->Picked_Items, p));
  // Discards the sounds of the press and the attach, so the exact comparison at the end covers
  // only what follows.
  a.sounds();
  a.move({0, 2, 0});  // the finger moves on: the prop does not follow
  a.release();
  EXPECT_EQ(p->parent(), target);
  EXPECT_EQ(p->local_position(), c.local);
  EXPECT_EQ(order_of(*p), c.order);
  // A running tween here would mean that the release had started a fall to the floor.
  EXPECT_FALSE(a.w.tweens().is_tweening(*p));
  // The flags of all three areas are checked whichever area is under test, so a drag that left
  // another area's camera locked fails too.
  EXPECT_TRUE(CamEntranceMove::CamMove && CamClothMove::CamMove && CamUnderWaterMove::CamMove);
  EXPECT_EQ(a.sounds(), c.release_sound ? std::vector<std::string>{"play UpSound"} : std::vector<std::string>{});
}

TEST(CollectableAttach, EveryRowPutsThePropOnItsPlaceAndTheReleaseLeavesItThere) {
  // The wearer's band is added once here. The entrance hat, for example, is expected at
  // kPartOrder0 + 43 + 4, four above that part of the banded character.
  const int part0 = kPartOrder0 + kBand, part4 = kPartOrder4 + kBand, part8 = kPartOrder8 + kBand;
  // Offsets belong to an area as well as to a prop: a hat draws 4 above the part here but 2 above
  // it in the wardrobe, so the tables cannot share rows.
  for (const Attach& c : {Attach{"Mala", "MalaPlace", {0, 0, 0}, kCollarOrder + kBand + 1, true},
                          Attach{"Collecter", "CollectablePlace", {1.5f, 0, 0}, part4 + 4, true},
                          Attach{"Hat", "HatPlace", {0, -0.08f, 0}, part0 + 4, true},
                          Attach{"Glass", "GlassesPlace", {0, -0.014f, 0}, part0 + 10, true}})
    expect_attach<EntranceObj, Entrance_ObjDrag, Entrance_CollectableObj>(c);
  // The wardrobe's props play no release sound when a character took them.
  for (const Attach& c : {Attach{"Collecter", "CollectablePlace", {1.5f, 0, 0}, part4 + 10, false},
                          Attach{"Hat", "HatPlace", {0, -0.08f, 0}, part0 + 2, false},
                          Attach{"Glass", "GlassesPlace", {0, -0.014f, 0}, part0 + 10, false},
                          Attach{"Shoe", "ShoePlace", {0, 0, 0}, part8 + 1, false}})
    expect_attach<ClothCSceneObj, ClothDup_ObjDrag, ClothCScene_CollectableObj>(c);
  // The coin's 757 is a fixed order with no band added, one below the 758 of a prop carried in the
  // entrance. The crown follows its wearer like the other hats.
  for (const Attach& c : {Attach{"GoldCoin", "CollectablePlace", {0, 0, 0}, 757, true},
                          Attach{"Crown", "HatPlace", {0, 0, 0}, part0 + 1, true}})
    expect_attach<UnderWaterObj, UW_ObjDrag, UW_CollectableObj>(c);
}

// The two pairs differ. A worn Mala swaps its own sprite for the child's, while a worn Shoe keeps
// its sprite and shows the child beside it. In both cases the child must be given the worn order
// itself.
TEST(CollectableAttach, PairedLooksShowTheirChildAndDrawItWithTheProp) {
  {
    eng::Object* mala = nullptr;
    Rig* kid = nullptr;
    Entrance a([&](Entrance& s) {
      kid = &s.kid(kKid);
      mala = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Mala", {-4, 2.8f, 0}, kSort);
      add_child_look(s.w, *mala, "Worn");
    });
    a.carry_onto(*mala, *kid->neck);
    EXPECT_TRUE(mala->child(0)->active_self());
    EXPECT_FALSE(mala->get<eng::SpriteRenderer>()->enabled()) << "the loose look is hidden";
    EXPECT_EQ(order_of(*mala->child(0)), kCollarOrder + 1);
    // Abba refers to the character's root, not to the place the prop hangs on.
    EXPECT_EQ(mala->get<Entrance_CollectableObj>()->Abba, kid->root);
    // Picked up again: the loose look comes back.
    a.press(*mala);
    EXPECT_FALSE(mala->child(0)->active_self());
    EXPECT_TRUE(mala->get<eng::SpriteRenderer>()->enabled());
    a.release();
  }
  {
    eng::Object* shoe = nullptr;
    Rig* kid = nullptr;
    Cloth a([&](Cloth& s) {
      kid = &s.kid(kKid);
      shoe = &s.prop<ClothDup_ObjDrag, ClothCScene_CollectableObj>("Shoe", {-4, 2.8f, 0}, kSort);
      add_child_look(s.w, *shoe, "SecondShoe");
    });
    a.carry_onto(*shoe, *kid->feet);
    EXPECT_TRUE(shoe->child(0)->active_self());
    EXPECT_TRUE(shoe->get<eng::SpriteRenderer>()->enabled());
    EXPECT_EQ(order_of(*shoe->child(0)), kPartOrder8 + 1);
  }
}

// Both halves of the match are needed: the hat is a known prop on the wrong place, and the ball is
// an unknown prop on a real place. Neither contact may end the drag or add to Picked_Items, and
// nor may the drop that follows.
TEST(CollectableAttach, OtherNamesAndOtherPlacesAreIgnored) {
  eng::Object* hat = nullptr;
  eng::Object* ball = nullptr;
  Rig* kid = nullptr;
  Entrance a([&](Entrance& s) {
    kid = &s.kid(kKid);
    hat = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {-4, 2.8f, 0}, kSort);
    ball = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Ball", {-3, 2.8f, 0}, kSort);
  });
  a.press(*hat);
  a.move(kid->feet->position());
  EXPECT_EQ(hat->parent(), a.container);
  EXPECT_TRUE(hat->get<Entrance_ObjDrag>()->Dragging_Bool);
  a.release();
  a.press(*ball);
  a.move(kid->hat->position());
  EXPECT_EQ(ball->parent(), a.container);
  a.release();
  EXPECT_TRUE(a.ctl->Picked_Items.empty());
}

// Glasses lying on a place are taken in the frame of the first press, before their collectable
// has ever started. Taken off again they must still wait for a drop before they attach anew.
TEST(CollectableAttach, GlassesTakenAtTheirFirstPressStayUnattachableWhenTakenOff) {
  eng::Object* glass = nullptr;
  Rig* kid = nullptr;
  Rig* other = nullptr;
  Entrance a([&](Entrance& s) {
    kid = &s.kid(kKid);
    other = &s.kid({-3, -1, 0});
    glass = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Glass", kKid + Rig::kGlasses, kSort);
  });
  a.press(*glass);
  EXPECT_EQ(glass->parent(), kid->glasses);
  a.release();
  a.press(*glass);
  a.move(other->glasses->position());
  EXPECT_EQ(glass->parent(), a.container);
  // Pulling the glasses off leaves onetime false. A drop is what sets it again, as
  // CollectableLeave shows.
  EXPECT_FALSE(glass->get<Entrance_CollectableObj>()->onetime);
  a.release();
}

// ---- knock-off -------------------------------------------------------------------------------

TEST(CollectableKnockOff, ASecondHatJumpsTheFirstDownBelowIt) {
  eng::Object* old_hat = nullptr;
  eng::Object* new_hat = nullptr;
  Rig* kid = nullptr;
  Entrance a([&](Entrance& s) {
    kid = &s.kid(kKid);
    // The two hats rest at different orders, so the final check for 11 proves that the old hat got
    // back its own order and not the newcomer's.
    old_hat = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {-4, 2.8f, 0}, 11);
    new_hat = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {-3, 2.8f, 0}, 12);
  });
  a.carry_onto(*old_hat, *kid->hat);
  ASSERT_EQ(old_hat->parent(), kid->hat);

  // Press and move are used without a release, so the jump can be sampled from the frame of the
  // contact.
  a.press(*new_hat);
  a.move(kid->hat->position());
  EXPECT_EQ(new_hat->parent(), kid->hat) << "the place was freed in the same contact";
  EXPECT_EQ(new_hat->local_position(), (eng::Vec3{0, -0.08f, 0}));
  EXPECT_EQ(old_hat->parent(), a.container);
  EXPECT_FALSE(old_hat->get<Entrance_CollectableObj>()->enabled());
  // onetime is already true here, unlike on glasses pulled off by a finger, which have to be
  // dropped first.
  EXPECT_TRUE(old_hat->get<Entrance_CollectableObj>()->onetime);
  EXPECT_FALSE(contains(a.ctl->Picked_Items, old_hat));
  EXPECT_TRUE(contains(a.ctl->Picked_Items, new_hat));
  EXPECT_FALSE(has_body(*old_hat));

  // Turns the world x into the container's local x. The old hat must land straight below the place
  // it was knocked from.
  const float x = new_hat->position().x - kContainerAt.x;
  const float y0 = kid->hat->position().y - 0.08f;  // where the old hat sat
  a.frames(9);  // mid-jump: 0.2 s of 0.4 s, jump height 0.4
  // Halfway through, an out-quad fall has covered 1 - 0.5 * 0.5 = 0.75 of the way, and the hop
  // adds its full height. With y0 = 0.3 that gives 0.3 - 3.0 * 0.75 + 0.4 = -1.55.
  EXPECT_NEAR(old_hat->local_position().y, y0 + (-2.7f - y0) * 0.75f + 0.4f, 2e-3f);
  EXPECT_EQ(order_of(*old_hat), kPartOrder0 + 4) << "its worn order until it lands";
  a.seconds(0.2f);
  EXPECT_NEAR(old_hat->local_position().x, x, 1e-3f);
  EXPECT_EQ(old_hat->local_position().y, -2.7f);
  EXPECT_EQ(order_of(*old_hat), 11);
  a.release();
  EXPECT_EQ(new_hat->parent(), kid->hat);
}

TEST(CollectableKnockOff, PairedLooksGoBackToTheirLooseLook) {
  {
    eng::Object* m1 = nullptr;
    eng::Object* m2 = nullptr;
    Rig* kid = nullptr;
    Entrance a([&](Entrance& s) {
      kid = &s.kid(kKid);
      m1 = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Mala", {-4, 2.8f, 0}, kSort);
      m2 = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Mala", {-3, 2.8f, 0}, kSort);
      add_child_look(s.w, *m1, "Worn");
      add_child_look(s.w, *m2, "Worn");
    });
    a.carry_onto(*m1, *kid->neck);
    a.carry_onto(*m2, *kid->neck);
    EXPECT_EQ(m2->parent(), kid->neck);
    EXPECT_EQ(m1->parent(), a.container);
    EXPECT_FALSE(m1->child(0)->active_self());
    EXPECT_TRUE(m1->get<eng::SpriteRenderer>()->enabled());
  }
  {
    eng::Object* s1 = nullptr;
    eng::Object* s2 = nullptr;
    Rig* kid = nullptr;
    Cloth a([&](Cloth& s) {
      kid = &s.kid(kKid);
      s1 = &s.prop<ClothDup_ObjDrag, ClothCScene_CollectableObj>("Shoe", {-4, 2.8f, 0}, kSort);
      s2 = &s.prop<ClothDup_ObjDrag, ClothCScene_CollectableObj>("Shoe", {-3, 2.8f, 0}, kSort);
      add_child_look(s.w, *s1, "SecondShoe");
      add_child_look(s.w, *s2, "SecondShoe");
    });
    a.carry_onto(*s1, *kid->feet);
    a.press(*s2);
    a.move(kid->feet->position());
    EXPECT_EQ(s2->parent(), kid->feet);
    EXPECT_FALSE(s1->child(0)->active_self());
    // Shoes sit on their place with no offset, so the jump starts at the place's own height,
    // without the hat's 0.08.
    const float y0 = kid->feet->position().y;
    a.frames(9);  // the wardrobe jumps higher: 0.7
    EXPECT_NEAR(s1->local_position().y, y0 + (-2.7f - y0) * 0.75f + 0.7f, 2e-3f);
    a.release();
  }
}

// The two underwater props follow opposite rules: a second coin knocks the first out of the hand,
// while a second crown is refused and stays with the finger.
TEST(CollectableKnockOff, UnderwaterCoinLandsAtOrderSixAndACrownLeavesAnOccupiedHeadAlone) {
  eng::Object* c1 = nullptr;
  eng::Object* c2 = nullptr;
  eng::Object* crown = nullptr;
  eng::Object* crown2 = nullptr;
  Rig* kid = nullptr;
  UW a([&](UW& s) {
    kid = &s.kid(kKid);
    c1 = &s.prop<UW_ObjDrag, UW_CollectableObj>("GoldCoin", {-4, 2.8f, 0}, 30);
    c2 = &s.prop<UW_ObjDrag, UW_CollectableObj>("GoldCoin", {-3, 2.8f, 0}, 30);
    crown = &s.prop<UW_ObjDrag, UW_CollectableObj>("Crown", {-2, 2.8f, 0}, 30);
    crown2 = &s.prop<UW_ObjDrag, UW_CollectableObj>("Crown", {-1, 2.8f, 0}, 30);
  });
  a.carry_onto(*c1, *kid->hand);
  EXPECT_EQ(order_of(*c1), 757);
  a.carry_onto(*c2, *kid->hand);
  EXPECT_EQ(c2->parent(), kid->hand);
  a.seconds(0.5f);
  EXPECT_EQ(c1->parent(), a.container);
  EXPECT_FLOAT_EQ(c1->local_position().y, -2.7f);
  EXPECT_EQ(order_of(*c1), 6) << "whatever its resting order";

  a.carry_onto(*crown, *kid->hat);
  ASSERT_EQ(crown->parent(), kid->hat);
  a.press(*crown2);
  a.move(kid->hat->position());
  EXPECT_EQ(crown->parent(), kid->hat);
  EXPECT_EQ(crown2->parent(), a.container) << "still on the finger";
  a.release();
  EXPECT_FLOAT_EQ(crown2->local_position().y, -2.7f);
}

// ---- taking props off ------------------------------------------------------------------------

TEST(CollectableLeave, GlassesTakenOffAttachAgainOnlyAfterADropWhileAHatAttachesAtOnce) {
  eng::Object* glass = nullptr;
  eng::Object* other = nullptr;
  eng::Object* hat = nullptr;
  Rig *k0 = nullptr, *k1 = nullptr, *k2 = nullptr;
  Entrance a([&](Entrance& s) {
    k0 = &s.kid({-3.2f, -1, 0});
    k1 = &s.kid({0, -1, 0});
    // The third character wears nothing, so its places are free targets for both the glasses and
    // the hat.
    k2 = &s.kid({3, -1, 0});
    glass = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Glass", {-4, 2.8f, 0}, kSort);
    other = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Glass", {-3, 2.8f, 0}, kSort);
    hat = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Hat", {-2, 2.8f, 0}, kSort);
  });
  a.carry_onto(*glass, *k0->glasses);
  a.carry_onto(*other, *k1->glasses);
  a.carry_onto(*hat, *k0->hat);
  ASSERT_EQ(glass->parent(), k0->glasses);

  // Pressing a worn prop makes it free again: under the container, carried, collectable on.
  a.press(*glass);
  EXPECT_EQ(glass->parent(), a.container);
  EXPECT_EQ(order_of(*glass), 758);
  EXPECT_TRUE(glass->get<Entrance_CollectableObj>()->enabled());
  EXPECT_TRUE(glass->get<Entrance_ObjDrag>()->Dragging_Bool);
  a.move(k2->glasses->position());
  EXPECT_EQ(glass->parent(), a.container) << "not until it has been dropped once";
  // Knocking off does not depend on whether the newcomer may attach: the worn pair falls, the
  // carried pair is still refused, and the place ends up empty.
  a.move(k1->glasses->position());
  EXPECT_EQ(other->parent(), a.container) << "the worn glasses are still knocked off";
  EXPECT_EQ(glass->parent(), a.container);
  EXPECT_TRUE(k1->glasses->child_count() == 0);
  // Moves clear of the characters first, so the release is a real drop and not a contact with a
  // place.
  a.move({-4, 2.5f, 0});
  a.release();
  EXPECT_TRUE(glass->get<Entrance_CollectableObj>()->onetime) << "a drop frees it";
  a.seconds(0.5f);
  a.carry_onto(*glass, *k2->glasses);
  EXPECT_EQ(glass->parent(), k2->glasses);

  // A hat leaving its place is free at once, and taken off the list.
  a.press(*hat);
  a.move({0, 2.5f, 0});
  EXPECT_FALSE(contains(a.ctl->Picked_Items, hat));
  a.move(k2->hat->position());
  EXPECT_EQ(hat->parent(), k2->hat);
  EXPECT_TRUE(contains(a.ctl->Picked_Items, hat));
  a.release();
  // contains would also pass with a stale second entry. Counting shows that leaving the first head
  // removed the old entry before the new one was added.
  EXPECT_EQ(std::count_if(a.ctl->Picked_Items.begin(), a.ctl->Picked_Items.end(),
                          [&](const auto& r) { return r.get() == hat; }),
            1);
}

// ---- eating ----------------------------------------------------------------------------------

TEST(CollectableEat, FoodIsEatenOnceEvenIfTheContactComesAgain) {
  eng::Object* food = nullptr;
  eng::Object* more = nullptr;
  Rig* kid = nullptr;
  Entrance a([&](Entrance& s) {
    kid = &s.kid(kKid);
    food = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Food", {-4, 2.8f, 0}, kSort);
    more = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Food", {-3, 2.8f, 0}, kSort);
  });
  // The raw pointer must not be used once the food is destroyed. The Ref turns false at that
  // point, so it can be tested safely.
  eng::Ref<eng::Object> eaten = food->ref();
  a.press(*food);
  a.move(kid->mouth->position());
  EXPECT_EQ(food->parent(), kid->mouth);
  EXPECT_EQ(food->local_position(), (eng::Vec3{0, 0.1f, 0}));
  EXPECT_FALSE(food->get<Entrance_ObjDrag>()->Dragging_Bool);
  EXPECT_TRUE(a.ctl->Picked_Items.empty()) << "food is not listed";
  a.release();
  // A second food on the busy mouth does nothing.
  a.press(*more);
  // Food does not knock food out: while the first piece is still shrinking in the mouth, the
  // second stays on the finger.
  a.move(kid->mouth->position());
  EXPECT_EQ(more->parent(), a.container);
  a.release();
  // Picked out of the mouth while it shrinks: the contact comes again, the food is not eaten twice.
  a.press(*food);
  a.frames(3);
  a.release();
  const auto ev = a.w.audio().events();
  // The sound stands for the act of eating, so a second bite would show up as a count of 2.
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "play EatingSound"), 1);
  EXPECT_TRUE(eaten);
  a.seconds(1.5f);
  EXPECT_FALSE(eaten) << "gone once it has shrunk to nothing";
  // Both pieces share the name, so finding the second one shows that only the eaten piece was
  // destroyed.
  EXPECT_EQ(a.w.find("Food"), more);
}

TEST(CollectableEat, FoodEatenWhileTheFingerHoldsItLeavesTheCameraFree) {
  eng::Object* food = nullptr;
  Rig* kid = nullptr;
  Entrance a([&](Entrance& s) {
    kid = &s.kid(kKid);
    food = &s.prop<Entrance_ObjDrag, Entrance_CollectableObj>("Food", {-4, 2.8f, 0}, kSort);
  });
  eng::Ref<eng::Object> eaten = food->ref();
  a.press(*food);
  a.move(kid->mouth->position());
  // Being eaten ends the drag but not the press, so the camera stays locked while the food shrinks
  // under the finger. Its destruction has to give the camera back.
  EXPECT_FALSE(CamEntranceMove::CamMove);
  a.seconds(1.6f);
  EXPECT_FALSE(eaten);
  EXPECT_TRUE(CamEntranceMove::CamMove) << "no release will come for a food that is gone";
  // The finger lifts after its prop has gone, and this must pass without touching the destroyed
  // object.
  a.release();
}

}  // namespace
}  // namespace ts::test
