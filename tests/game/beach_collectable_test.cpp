// The beach's collectable: the ball in both hands, the guitar played and taken back, food eaten
// and back on its stand, rubbish into its own bin, hats, hand-held items and guiTar.
#include <gtest/gtest.h>

#include "beach_props_fixture.h"

namespace ts::test {
namespace {

constexpr eng::Vec3 kKidAt{-20, -1, 0};
constexpr eng::Vec3 kOtherAt{-15, -1, 0};
// Between the two kids and three units above them, so a prop that starts here has to be carried
// before it can attach.
constexpr eng::Vec3 kLoose{-18, 2, 0};
constexpr eng::Vec3 kCamAt{-18, 0, -10};  // the view shows every place and bin of these tests

TEST(BeachBall, HeldInBothHandsInFrontOfTheBody) {
  eng::Object* ball = nullptr;
  BeachKid kid;
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s);
    kid = beach_kid(s, kKidAt);
    ball = &beach_prop(s, "Ball", kLoose);
  }, kCamAt);
  a.press(*ball);
  // The move alone attaches the ball, with the finger still down. Everything up to the release is
  // checked during the drag.
  a.move(kid.rig.hand->position());
  EXPECT_EQ(ball->parent(), kid.holder) << "the ball holder, the wearer's second-to-last child";
  EXPECT_EQ(ball->local_position(), eng::Vec3{});
  EXPECT_EQ(order_of(*ball), 758) << "above every body part";
  EXPECT_EQ(layer_of(*ball), "DLayer") << "the wearer's layer";
  // Changes a body part's layer while the ball is already held. The ball keeps DLayer until it is
  // attached again, which shows that the layer is taken at the moment of attaching and not
  // followed afterwards.
  kid.root()->find_child("Parts")->child(0)->get<eng::SpriteMesh>()->sorting_layer = "Default";  // seated
  EXPECT_TRUE(kid.anim().get_bool("BallPos"));
  EXPECT_EQ(marker(a, "DummL")->parent(), kid.left);
  EXPECT_EQ(marker(a, "DummR")->parent(), kid.rig.hand);
  EXPECT_TRUE(contains(a.ctl->Picked_Items, ball));
  auto* c = ball->get<BeachScene_CollectableObj>();
  EXPECT_EQ(c->Abba, kid.root());
  // The ball was carried to the right hand, yet MainParent is the left one, because the pose takes
  // both hands. The markers DummL and DummR sit in them so that each hand counts as filled.
  EXPECT_EQ(c->MainParent, kid.left);
  // Attaching ends the drag, so the release that follows leaves the ball in its holder.
  EXPECT_FALSE(ball->get<BeachDup_ObjDrag>()->Dragging_Bool);
  a.release();
  EXPECT_EQ(ball->parent(), kid.holder);

  // Picked up again: the pose ends and the markers go back.
  a.press(*ball);
  EXPECT_FALSE(kid.anim().get_bool("BallPos"));
  EXPECT_EQ(marker(a, "DummL")->parent(), a.container);
  EXPECT_EQ(marker(a, "DummR")->parent(), a.container);
  EXPECT_EQ(layer_of(*ball), "DLayer");
  // A prop taken off a kid attaches again only after it has been let go, so this release has to
  // come before the next carry.
  a.release();  // let go, free to attach again
  a.carry_onto(*ball, *kid.rig.hand);
  EXPECT_EQ(ball->parent(), kid.holder);
  EXPECT_EQ(layer_of(*ball), "Default") << "with a body on another layer";
}

TEST(BeachBall, NeedsTheOtherHandFreeAndKnocksOffWhatTheRightHandHolds) {
  eng::Object *ball = nullptr, *lolly = nullptr, *teddy = nullptr;
  BeachKid kid;
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s);
    kid = beach_kid(s, kKidAt);
    ball = &beach_prop(s, "Ball", kLoose);
    lolly = &beach_prop(s, "Collecter", {-17, 2, 0});
    teddy = &beach_prop(s, "Collecter", {-16, 2, 0});
  }, kCamAt);
  a.carry_onto(*teddy, *kid.left);
  // Confirms that the left hand is filled, since otherwise the refusal below would prove nothing.
  ASSERT_EQ(teddy->parent(), kid.left);
  a.carry_onto(*ball, *kid.rig.hand);
  EXPECT_EQ(ball->parent(), a.container) << "the other hand is busy";
  EXPECT_FALSE(kid.anim().get_bool("BallPos"));

  // The left hand free again, the right one holding a lollipop: the lollipop falls beside the
  // kid, clear of its feet, and the ball is taken.
  a.press(*teddy);
  // Takes the teddy well away from the kid before letting go, so the left hand is empty for the
  // second attempt.
  a.move({-12, 1, 0});
  a.release();
  a.carry_onto(*lolly, *kid.rig.hand);
  ASSERT_EQ(lolly->parent(), kid.rig.hand);
  a.press(*ball);
  a.move(kid.rig.hand->position());
  // The right hand gives way where the left one did not: what it holds is knocked off, leaves
  // Picked_Items and goes back to the container.
  EXPECT_EQ(ball->parent(), kid.holder);
  EXPECT_EQ(lolly->parent(), a.container);
  EXPECT_FALSE(contains(a.ctl->Picked_Items, lolly));
  a.release();
  // Time for the lollipop to drop to y -2.8. It has to land more than 0.6 to the side of the kid,
  // and its onetime flag must be true again, as it is for food that can be eaten once more.
  a.seconds(0.5f);
  EXPECT_NEAR(lolly->local_position().y, -2.8f, 1e-4f);
  EXPECT_GT(std::abs(lolly->position().x - kid.root()->position().x), 0.6f);
  EXPECT_EQ(order_of(*lolly), 20);
  EXPECT_TRUE(lolly->get<BeachScene_CollectableObj>()->onetime);
}

TEST(BeachGuitar, PlayedByWhoeverHoldsItAndTakenBack) {
  eng::Object* guitar = nullptr;
  BeachKid ann, ben;
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s);
    ann = beach_kid(s, kKidAt);
    ben = beach_kid(s, kOtherAt);
    guitar = &beach_prop(s, "Guitar", kLoose);
  }, kCamAt);
  a.carry_onto(*guitar, *ann.rig.hand);
  EXPECT_EQ(guitar->parent(), ann.rig.hand);
  EXPECT_EQ(guitar->local_position(), (eng::Vec3{1.97f, -0.55f, 0}));
  // The guitar is turned by 81 degrees in the hand. The pick-up later has to undo this turn, so
  // the angle is checked at both ends.
  EXPECT_NEAR(guitar->local_euler().z, 81, 1e-3f);
  EXPECT_EQ(order_of(*guitar), kPartOrder6 - 1) << "behind the right sleeve";
  EXPECT_TRUE(ann.anim().get_bool("GuitarPos"));
  EXPECT_TRUE(BeachScene_CollectableObj::guiTar);
  EXPECT_EQ(marker(a, "Dumm")->parent(), ann.left);
  auto* sound = a.w.find("GuitarSound")->get<eng::AudioSource>();
  EXPECT_TRUE(sound->clip.starts_with("guitar"));
  EXPECT_TRUE(a.heard("play GuitarSound"));
  // Reading the sounds empties the list, so the exact comparison below holds only what the next
  // press causes.
  a.sounds();

  // Ben takes it from Ann: silence, Ann's pose ends, the marker comes back, then Ben plays.
  a.press(*guitar);
  EXPECT_EQ(a.sounds(), (std::vector<std::string>{"stop GuitarSound", "play DownSound"})) << "the pick-up sound last";
  EXPECT_FALSE(ann.anim().get_bool("GuitarPos"));
  EXPECT_EQ(marker(a, "Dumm")->parent(), a.container);
  EXPECT_EQ(guitar->local_euler(), eng::Vec3{}) << "straight again in the finger";
  // Still the same grip that took the guitar from Ann, so touching Ben's hand does nothing. The
  // guitar is then let go in the open and pressed again, and only this second grip attaches it.
  a.move(ben.rig.hand->position());
  EXPECT_EQ(guitar->parent(), a.container) << "taken off, it attaches again only once let go";
  a.move({-16, 1, 0});
  a.release();
  a.press(*guitar);
  a.move(ben.rig.hand->position());
  EXPECT_EQ(guitar->parent(), ben.rig.hand);
  EXPECT_TRUE(ben.anim().get_bool("GuitarPos"));
  EXPECT_FALSE(ann.anim().get_bool("GuitarPos"));
  EXPECT_EQ(marker(a, "Dumm")->parent(), ben.left);
  a.release();
}

TEST(BeachGuitar, NotAtTheDrumsNotWithABusyHandAndSilentWithoutClips) {
  eng::Object *guitar = nullptr, *teddy = nullptr;
  BeachKid drummer, busy, quiet;
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s);
    eng::Object& drums = s.w.create("DrumsObj", s.container);
    drummer = beach_kid(s, {-21, -1, 0});
    // The true argument keeps the kid where it stands while its parent changes. Having DrumsObj
    // above it is what makes this kid the drummer.
    drummer.root()->set_parent(&drums, true);
    busy = beach_kid(s, {-18.5f, -1, 0});
    quiet = beach_kid(s, {-16, -1, 0});
    guitar = &beach_prop(s, "Guitar", kLoose);
    teddy = &beach_prop(s, "Collecter", {-16, 2, 0});
  }, kCamAt);
  a.carry_onto(*teddy, *busy.left);
  // The two kids refuse for different reasons, one because of the drums and one because of the
  // teddy in its left hand. After each refusal the guitar is back in the container, ready for the
  // next carry.
  for (const BeachKid* k : {&drummer, &busy}) {
    a.carry_onto(*guitar, *k->rig.hand);
    EXPECT_EQ(guitar->parent(), a.container) << k->root()->name();
    EXPECT_FALSE(k->anim().get_bool("GuitarPos"));
  }
  EXPECT_FALSE(a.heard("play GuitarSound"));
  // Emptied only after the refusals, so the silence checked before this point cannot be put down
  // to missing clips.
  a.ctl->Guitar_sound.clear();
  a.carry_onto(*guitar, *quiet.rig.hand);
  EXPECT_EQ(guitar->parent(), quiet.rig.hand) << "an empty clip list only leaves the guitar silent";
  EXPECT_TRUE(quiet.anim().get_bool("GuitarPos"));
  EXPECT_FALSE(a.heard("play GuitarSound"));
}

// While a guitar is out, a hand-held item knocks nothing off any hand; once a beach collectable
// starts again it does, and a guitar knocked out of a hand stops playing.
TEST(BeachHandHeld, GuiTarHoldsOffTheKnockOff) {
  eng::Object *guitar = nullptr, *lolly = nullptr, *teddy = nullptr;
  BeachKid kid;
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s);
    kid = beach_kid(s, kKidAt);
    guitar = &beach_prop(s, "Guitar", kLoose);
    lolly = &beach_prop(s, "Collecter", {-17, 2, 0});
    teddy = &beach_prop(s, "Collecter", {-16, 2, 0});
  }, kCamAt);
  a.carry_onto(*lolly, *kid.left);  // its collectable starts, clearing guiTar; then the guitar
  // The lollipop leaves the left hand again because a guitar needs that hand free. Its collectable
  // has had its first start by now, so it will not clear guiTar when it is used later.
  a.press(*lolly);
  a.move({-13, 1, 0});
  a.release();
  a.carry_onto(*guitar, *kid.rig.hand);
  ASSERT_EQ(guitar->parent(), kid.rig.hand) << "the left hand was free again";
  a.carry_onto(*lolly, *kid.rig.hand);
  EXPECT_EQ(guitar->parent(), kid.rig.hand) << "guiTar holds off the knock-off";
  EXPECT_EQ(lolly->parent(), a.container);

  a.press(*teddy);  // a collectable starting for the first time clears guiTar
  a.release();
  EXPECT_FALSE(BeachScene_CollectableObj::guiTar);
  // Empties the list so that the stop sound heard below can come only from the guitar being
  // knocked out of the hand.
  a.sounds();
  a.carry_onto(*lolly, *kid.rig.hand);
  EXPECT_EQ(lolly->parent(), kid.rig.hand);
  EXPECT_EQ(lolly->local_position(), (eng::Vec3{0, -0.05f, 0}));
  EXPECT_EQ(order_of(*lolly), kPartOrder4 + 10);
  EXPECT_EQ(guitar->parent(), a.container);
  EXPECT_TRUE(a.heard("stop GuitarSound"));
  EXPECT_FALSE(kid.anim().get_bool("GuitarPos"));
  // A guitar that is knocked off must be put away like one that is picked up: the pose ends, the
  // marker returns to the container and the turn is undone. Otherwise the kid would go on playing
  // with empty hands.
  EXPECT_EQ(marker(a, "Dumm")->parent(), a.container);
  EXPECT_EQ(guitar->local_euler(), eng::Vec3{});
}

TEST(BeachFood, EatenOnceThenBackWholeWhereItStarted) {
  eng::Object *burger = nullptr, *juice = nullptr;
  BeachKid kid;
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s);
    kid = beach_kid(s, kKidAt);
    burger = &beach_prop(s, "Eat", kLoose, "Burger", 12);
    juice = &beach_prop(s, "Eat", {-17, 2, 0}, "Untagged", 13);
    // The juice is an Eat prop like the burger, and its object layer alone makes it a drink with
    // the other sound.
    juice->set_layer(kObjLayerDrink);
    eng::Object& cream = s.w.create("Cream", burger);
    cream.add<eng::SpriteRenderer>();
  }, kCamAt);
  // Read before the press, since the burger has to come back to its starting place after it has
  // hung on the mouth.
  const eng::Vec3 home = burger->local_position();
  a.press(*burger);
  a.move(kid.rig.mouth->position());
  EXPECT_EQ(burger->parent(), kid.rig.mouth);
  EXPECT_EQ(burger->local_position(), (eng::Vec3{0, 0.1f, 0}));
  EXPECT_EQ(order_of(*burger), 757);
  a.move(kid.rig.mouth->position() + eng::Vec3{0.05f, 0, 0});  // the contact again: no second bite
  a.release();
  EXPECT_FALSE(contains(a.ctl->Picked_Items, burger));
  // The food shrinks at the mouth first: at 0.7 s it is below half its size and still there. At
  // 1.6 s in all it is back in the container at full size, with the order 12 it was created with.
  a.seconds(0.7f);
  EXPECT_LT(burger->local_scale().x, 0.5f);
  EXPECT_EQ(burger->parent(), kid.rig.mouth);
  a.seconds(0.9f);
  EXPECT_EQ(burger->parent(), a.container);
  // The place is restored in x and y only, and z becomes 0 whatever it was at the start.
  EXPECT_EQ(burger->local_position(), (eng::Vec3{home.x, home.y, 0}));
  EXPECT_EQ(burger->local_scale(), eng::Vec3::one());
  EXPECT_EQ(order_of(*burger), 12);
  EXPECT_FALSE(burger->child(0)->active_self());
  EXPECT_TRUE(burger->get<BeachScene_CollectableObj>()->onetime);
  std::vector<std::string> heard = a.sounds();
  // The second contact during the same drag must not start another bite, so the sound is counted
  // and not just looked for.
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "play EatingSound"), 1);

  a.carry_onto(*juice, *kid.rig.mouth);
  EXPECT_TRUE(a.heard("play DrinkingSound"));
  EXPECT_FALSE(a.heard("play EatingSound"));
  // The juice needs the same 1.6 s before it has left the mouth, and then the burger is tried
  // again.
  a.seconds(1.6f);
  a.carry_onto(*burger, *kid.rig.mouth);
  EXPECT_EQ(burger->parent(), kid.rig.mouth) << "eaten again";
}

TEST(BeachRubbish, OnlyIntoTheBinOfItsKind) {
  eng::Object *can = nullptr, *peel = nullptr;
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s);
    can = &beach_prop(s, "Metal", {-12, 1, 0});
    peel = &beach_prop(s, "Organic", {-11, 1, 0});
  }, {-11, 0, -10});
  eng::Object* org = a.w.find("OrgCol");
  eng::Object* metal = a.w.find("MetalCol");
  a.press(*can);
  // The wrong bin does not end the drag, so the can goes on to the right one without being let go
  // in between.
  a.move(org->position());
  EXPECT_EQ(can->parent(), a.container) << "metal is not organic waste";
  a.move(metal->position());
  EXPECT_EQ(can->parent(), metal);
  EXPECT_EQ(order_of(*can), 757);
  EXPECT_TRUE(a.heard("play TrashSound"));
  a.release();
  a.carry_onto(*peel, *org);
  EXPECT_EQ(peel->parent(), org);
  // At 0.7 s the peel has risen to 0.5 above the bin's origin, and 0.6 s later both pieces are
  // destroyed. The references are taken before that, because the plain pointers may not be used
  // afterwards.
  a.seconds(0.7f);
  EXPECT_NEAR(peel->local_position().y, 0.5f, 1e-3f);
  eng::Ref<eng::Object> gone = can->ref(), gone2 = peel->ref();
  a.seconds(0.6f);
  EXPECT_FALSE(gone.get());
  EXPECT_FALSE(gone2.get());
}

TEST(BeachHat, WornOnAFreeHeadOnlyAndNotFromTheRoster) {
  eng::Object *cap = nullptr, *sunhat = nullptr;
  BeachKid kid, carded;
  Beach a([&](PropArea<BeachSceneObj>& s) {
    beach_objects(s);
    kid = beach_kid(s, kKidAt);
    eng::Object& panel = s.w.create("Roster", s.root);
    // Being a child of the object in ChrctrPopUp is what marks a kid as still in the roster. The
    // kid keeps its place in the world, so the cap does reach its head and is refused for that
    // reason alone.
    s.ctl->ChrctrPopUp = panel.ref();
    carded = beach_kid(s, kOtherAt);
    carded.root()->set_parent(&panel, true);
    cap = &beach_prop(s, "Hats", kLoose);
    sunhat = &beach_prop(s, "Hats", {-17, 2, 0});
  }, kCamAt);
  a.carry_onto(*cap, *carded.rig.hat);
  EXPECT_EQ(cap->parent(), a.container) << "a character in the roster takes nothing";
  a.carry_onto(*cap, *kid.rig.hat);
  EXPECT_EQ(cap->parent(), kid.rig.hat);
  EXPECT_EQ(cap->local_position(), (eng::Vec3{0, -0.08f, 0}));
  // The cap sits two orders above the part at kPartOrder0, so it is drawn in front of it.
  EXPECT_EQ(order_of(*cap), kPartOrder0 + 2);
  EXPECT_TRUE(contains(a.ctl->Picked_Items, cap));
  // A second hat is turned away and the first one stays, unlike in the right hand, where a new
  // item knocks off the old one.
  a.carry_onto(*sunhat, *kid.rig.hat);
  EXPECT_EQ(sunhat->parent(), a.container) << "no knock-off of hats";
  EXPECT_EQ(cap->parent(), kid.rig.hat);
}

}  // namespace
}  // namespace ts::test
