// The scene check on the real scene, and on copies of it with one piece of content broken.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "areas/area_controllers.h"
#include "effects/dress_up.h"
#include "platform/input/press_area.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/render/ui.h"
#include "scene/check.h"
#include "scene/rig.h"
#include "shell/exit_boxes.h"
#include "tests/scene/game_fixture.h"

namespace ts::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Runs the scene check on the untouched scene, where it must report nothing, and then on fresh
// copies with a piece of content broken, where it must report exactly the listed messages. Objects
// are found by root and path instead of by name alone, because the areas repeat names such as
// Scenery and AreaCamera. The clean run gives the broken ones their meaning: whatever they report
// comes from the breakage.
eng::Object& in_root(eng::World& w, const std::string& root, const std::string& path) {
  eng::Object* r = w.find_any(root);
  eng::Object* o = r ? scene::child_path(*r, path) : nullptr;
  EXPECT_NE(o, nullptr) << root << "/" << path;
  return *o;
}

TEST(SceneCheck, TheRealSceneMeetsEveryExpectation) {
  Game g;
  EXPECT_THAT(scene::check_scene(g.w), IsEmpty());
}

// One case: `what` labels a failure, `apply` damages the scene in place, and `expected` lists the
// full messages in the order of the check.
struct Breakage {
  const char* what;
  std::function<void(eng::World&)> apply;
  std::vector<std::string> expected;
};

class BrokenScene : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenScene, ReportsExactlyWhatIsMissing) {
  Game g;
  // The damage is done after the scene is built and before the test steps a frame, so the check
  // sees the content as built, with only this change.
  GetParam().apply(g.w);
  EXPECT_THAT(scene::check_scene(g.w), ElementsAreArray(GetParam().expected)) << GetParam().what;
}

// The expected texts are compared word for word, with their counts, limits and rounded positions.
// Rewording a message in the check, or changing a limit it prints, means changing the cases here
// as well. One breakage may rightly give two messages, as with the catch object moved out of
// reach, which is missed by the balls of both masses.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScene,
    ::testing::Values(
        Breakage{"scenery without a reaction, and an area with too few surprises",
                 [](eng::World& w) {
                   // A new name is enough to lose the reaction, and the message shows that new
                   // name.
                   in_root(w, "EntranceScene", "Scenery/Rug").set_name("Carpet");
                   // The whole scene passes with at least 3 surprises in the area, and removing
                   // these two leaves 1, so the area has just three: taking away a single one
                   // would already fail the check.
                   for (const char* s : {"Scenery/Chest", "Scenery/BigRock"})
                     w.destroy_immediate(in_root(w, "UnderwaterScene", s));
                 },
                 {"EntranceScene: scenery Carpet has no reaction",
                  "UnderwaterScene: surprises a tap can start: 1, fewer than 3"}},
        Breakage{"a prop without its press area, another's too small",
                 [](eng::World& w) {
                   // The area is switched off, not removed, and must still be reported as absent.
                   in_root(w, "EntranceScene", "EntranceController/Ball").get<eng::PressArea>()->set_enabled(false);
                   // The reported 50 px is more than this lowered minimum of 30, so the figure is
                   // not simply `min_pixels` repeated; it is still under the required 64.
                   in_root(w, "EntranceScene", "EntranceController/Mala").get<eng::PressArea>()->min_pixels = 30;
                 },
                 {"EntranceScene: Mala's press area is 50 x 50 px, under 64", "EntranceScene: Ball has no press area"}},
        Breakage{"a roster slot removed",
                 [](eng::World& w) {
                   eng::Object& slot = in_root(w, "EntranceScene", "AreaCamera/ChrctrPopUp/PMia");
                   // Mia is moved out to the slot's parent before the slot is destroyed. Left
                   // inside, she would go with it, and the case would no longer be that of a
                   // character without a slot.
                   slot.child(0)->set_parent(slot.parent(), true);
                   w.destroy_immediate(slot);
                 },
                 {"EntranceScene: no roster slot PMia for Mia"}},
        Breakage{"a shirt's folded picture missing",
                 [](eng::World& w) {
                   // Must be a reference: erasing from a copy would leave the scene's own list
                   // whole and nothing would be reported.
                   auto& folded = w.find_components<ClothsControl>(true).front()->FoldedShirts;
                   std::erase_if(folded, [](const eng::PictureRef& p) { return p->name == "RedVest"; });
                 },
                 {"ClothsControl: shirt RedVest has no folded picture"}},
        Breakage{"folded trousers without a look",
                 [](eng::World& w) {
                   // The reverse of the case above: here the worn look goes and the folded picture
                   // stays, so the pair is checked from the folded side.
                   auto& upper = w.find_components<ClothsControl>(true).front()->Upper_Pant;
                   std::erase_if(upper, [](const eng::PictureRef& p) { return p->name == "CherryShorts"; });
                 },
                 {"ClothsControl: folded trousers CherryShorts has no look"}},
        Breakage{"a wardrobe character that cannot change shirts",
                 [](eng::World& w) {
                   eng::Object& kai = in_root(w, "ClothScene", "AreaCamera/ChrctrPopUp/PKai/Kai");
                   // The dereference picks the component, so only the ability to change shirts is
                   // lost; Kai himself stays in the roster.
                   w.destroy_immediate(*kai.get<ShirtChange>());
                 },
                 {"ClothsControl: Kai does not change clothes"}},
        Breakage{"a sound object missing",
                 [](eng::World& w) { w.destroy_immediate(in_root(w, "ClothScene", "Sounds/DownSound")); },
                 {"ClothScene: no sound object DownSound"}},
        Breakage{"a beach character's shadow without its sprite",
                 [](eng::World& w) {
                   eng::Object& nora = in_root(w, "BeachScene", "AreaCamera/ChrctrPopUp/PNora/Nora");
                   // The shadow is found by its place as the last child, as the message also says,
                   // so a child added after it would be taken for the shadow.
                   eng::Object& shadow = *nora.child(nora.child_count() - 1);
                   w.destroy_immediate(*shadow.get<eng::SpriteRenderer>());
                 },
                 {"BeachScene: Nora's last child has no sprite"}},
        Breakage{"a place one level too high",
                 [](eng::World& w) {
                   eng::Object& leo = in_root(w, "EntranceScene", "AreaCamera/ChrctrPopUp/PLeo/Leo");
                   eng::Object* hat = scene::child_path(leo, "Hip/Spine/Chest/Neck/Head/HatPlace");
                   // HatPlace sits 6 levels below Leo: Hip, Spine, Chest, Neck, Head, HatPlace.
                   // Its parent's parent is Neck, at level 4, so the move puts it at level 5.
                   hat->set_parent(hat->parent()->parent(), true);
                 },
                 {"EntranceScene: Leo/HatPlace is not 6 levels below"}},
        Breakage{"the roster button unbound",
                 [](eng::World& w) { in_root(w, "UnderwaterScene", "AreaUI/RosterBtn").get<eng::Button>()->on_click.clear(); },
                 {"UnderwaterScene: no button bound to UnderWaterObj.ChrctrBtn_Click"}},
        Breakage{"a character left out of the roster",
                 [](eng::World& w) { w.find_components<ClothCSceneObj>(true).front()->CharactersPrefab.pop_back(); },
                 {"ClothScene: only 3 characters"}},
        Breakage{"a catch object that is only a trigger",
                 [](eng::World& w) { in_root(w, "LoadingScene", "BallCatcher").get<eng::BoxCollider>()->is_trigger = true; },
                 {"LoadingScene: the catch object has no solid collider"}},
        Breakage{"a catch object out of the ball's reach",
                 [](eng::World& w) { in_root(w, "LoadingScene", "BallCatcher").set_local_position({12, -1.8f, 0}); },
                 {"LoadingScene: the thrown ball of mass 0.9 misses the catch object",
                  "LoadingScene: the thrown ball of mass 1.2 misses the catch object"}},
        Breakage{"a necklace without its worn look",
                 [](eng::World& w) { w.destroy_immediate(in_root(w, "EntranceScene", "EntranceController/Mala/MalaWorn")); },
                 {"EntranceScene: prop Mala has no hidden worn look at child 0"}},
        Breakage{"a prop as thin as a character",
                 [](eng::World& w) { in_root(w, "UnderwaterScene", "UnderWaterController/Crown").get<eng::BoxCollider>()->size.z = 1; },
                 {"UnderwaterScene: prop Crown's volume is not deeper than a character's box"}},
        Breakage{"a prop resting in front of the characters' legs",
                 [](eng::World& w) {
                   // 9 is the lowest order the characters use, so this tests the limit itself: a
                   // prop has to rest at 8 or less.
                   in_root(w, "UnderwaterScene", "UnderWaterController/Crown").get<eng::SpriteRenderer>()->sorting_order = 9;
                 },
                 {"UnderwaterScene: prop Crown rests at order 9, not behind the characters (from 9)"}},
        Breakage{"a lamp hung where the beach button sits",
                 [](eng::World& w) { in_root(w, "EntranceScene", "Scenery/LampRight").set_local_position({4.16f, 2.56f, 0}); },
                 {"EntranceScene: LampRight PendantLamp at (4.16, 2.56) lies under BeachBtn with the camera at x 0.00"}},
        Breakage{"the dresser moved off surface C",
                 [](eng::World& w) { in_root(w, "EntranceScene", "Scenery/Dresser").set_local_position({-5.6f, -1.625f, 0}); },
                 {"EntranceScene: no Dresser under its drop zone (x -7.97 to -6.24) with its top at -0.90"}},
        Breakage{"the fish tank hung above the fish's landing",
                 [](eng::World& w) { in_root(w, "EntranceScene", "Scenery/FishTank").set_local_position({-0.31f, 1.2f, 0}); },
                 {"EntranceScene: no FishTank under its drop zone (x -0.98 to 0.34) with its top at -0.85"}},
        Breakage{"a prop left beyond the pan's reach",
                 [](eng::World& w) {
                   // Positions are printed with two decimals, so -1.008 appears as -1.01 in the
                   // expected text.
                   in_root(w, "UnderwaterScene", "UnderWaterController/Crown").set_local_position({7.5f, -1.008f, 0});
                 },
                 {"UnderwaterScene: prop Crown at (7.50, -1.01) lies outside what the camera can reach"}},
        Breakage{"a prop resting where the roster button passes as the camera pans",
                 [](eng::World& w) {
                   // The button keeps its place on the screen while the camera pans, so it sweeps
                   // across a strip of the world. A resting place has to be clear of it at every
                   // camera position, not just at the starting one.
                   in_root(w, "UnderwaterScene", "UnderWaterController/Shell").set_local_position({-3.0f, -2.7f, 0});
                 },
                 {"UnderwaterScene: prop Shell at (-3.00, -2.70) rests under RosterBtn at some camera position"}},
        Breakage{"an overlay without its bar",
                 [](eng::World& w) { w.find_components<ExitBox3>(true).front()->bar = {}; },
                 {"shell: ExitBox3.bar is not a horizontally filled picture"}},
        Breakage{"the exit dialog on the menu only",
                 [](eng::World& w) { in_root(w, "ExitDialogCanvas", "ExitDialog").set_parent(w.find_any("MainmenuScene"), false); },
                 {"shell: the exit dialog is not on every screen"}},
        Breakage{"a gate key without its digit",
                 [](eng::World& w) { w.destroy_immediate(in_root(w, "ParentalGate", "GatePanel/Card/Key4/Digit")); },
                 {"shell: the gate's keypad has 9 keys with a digit, not 10"}},
        Breakage{"the drum seat away from the origin",
                 [](eng::World& w) { in_root(w, "BeachScene", "BeachController/DrumsObj").set_local_position({-75, 0, 0}); },
                 {"BeachScene: DrumsObj is not at the origin (the drum landing is local to it)"}}));

}  // namespace
}  // namespace ts::test
