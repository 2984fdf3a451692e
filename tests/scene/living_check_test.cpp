// The scene check of the living props, on copies of the real scene with one piece broken.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "areas/area_controllers.h"
#include "platform/render/renderers.h"
#include "props/boat_anims.h"
#include "props/tap_button.h"
#include "scene/check.h"
#include "tests/scene/game_fixture.h"

namespace ts::test {
namespace {

using ::testing::ElementsAreArray;

// Breaks one or two living props in a freshly built scene and compares the messages of the scene
// check with the expected ones. Each case carries its own breaking function, which finds its
// objects by name through `named` and removes a component, an object or a reference. No frame is
// stepped between building, breaking and checking.
eng::Object& named(eng::World& w, const std::string& name) {
  eng::Object* o = w.find_any(name);
  EXPECT_NE(o, nullptr) << name;
  return *o;
}

// `expected` must hold the messages in the order the check reports them: the match compares order
// and count, so one extra message fails the case as surely as a missing one.
struct Breakage {
  const char* what;
  std::function<void(eng::World&)> apply;
  std::vector<std::string> expected;
};

class BrokenLiving : public ::testing::TestWithParam<Breakage> {};

TEST_P(BrokenLiving, ReportsExactlyWhatIsMissing) {
  Game g;
  GetParam().apply(g.w);
  EXPECT_THAT(scene::check_scene(g.w), ElementsAreArray(GetParam().expected)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLiving,
    ::testing::Values(
        Breakage{"a tap button without a target",
                 [](eng::World& w) { named(w, "JetSki").get<TapButton>()->targetObject = {}; },
                 {"BeachScene: tap button BeachController/JetSki has no target"}},
        Breakage{"a misspelt message, and one its target does not take",
                 [](eng::World& w) {
                   // Two different mistakes: a message that no living prop knows, and a valid one
                   // sent to an object without the component that takes it. The Submarine's
                   // message is expected first although the Shower is changed first, since the
                   // order comes from the check and not from the breaking.
                   named(w, "Shower").get<TapButton>()->TouchUp = "ShowerClik";
                   named(w, "Submarine").get<TapButton>()->TouchUp = "ShowerClick";
                 },
                 {"BeachScene: tap button BeachController/Submarine sends ShowerClick to Submarine, which has no ShowerObj",
                  "BeachScene: tap button BeachController/Shower sends ShowerClik, which no living prop takes"}},
        Breakage{"an engine sound and a mermaid's song missing",
                 [](eng::World& w) {
                   w.destroy_immediate(named(w, "Ship2Sound"));
                   w.destroy_immediate(named(w, "Mermaid2Sound"));
                 },
                 {"BeachScene: no sound object Ship2Sound", "UnderwaterScene: no sound object Mermaid2Sound"}},
        Breakage{"the shower's second water and the boat's spray without their effects",
                 [](eng::World& w) {
                   // Only the particle component goes and its object stays, so child 1 still
                   // exists in both places and the report must come from the missing effect, not
                   // from a missing child.
                   w.destroy_immediate(*named(w, "WaterRight").get<eng::ParticleSystem>());
                   w.destroy_immediate(*named(w, "BoatSpray").get<eng::ParticleSystem>());
                 },
                 {"BeachScene: BoatWay/Boat has no spray effect at child 1",
                  "BeachScene: BeachController/Shower has no water effect at child 1"}},
        Breakage{"the submarine without its seat, a mermaid without her notes",
                 [](eng::World& w) {
                   // Emptying the reference is enough to lose the seat; no object is destroyed for
                   // it. The mermaid's notes, in contrast, are destroyed as a whole object.
                   named(w, "Submarine").get<BoatAnims>()->Sub_Child = {};
                   w.destroy_immediate(named(w, "Mermaid1Notes"));
                 },
                 {"BeachScene: BeachController/Submarine has no seat", "UnderwaterScene: Mermaid_Par1 has no child effect"}},
        Breakage{"no flying sand, no spade's edge",
                 [](eng::World& w) {
                   w.destroy_immediate(named(w, "SandPar"));
                   w.destroy_immediate(named(w, "PanCol"));
                 },
                 {"BeachScene: no particle effect SandPar", "BeachScene: no spade with a PanCol edge for the sand pile"}}));

}  // namespace
}  // namespace ts::test
