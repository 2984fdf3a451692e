// The living props in the real scene: the mermaids' toggles, the fish that a tap sends off,
// the hand that shows where to start, and what goes on after an area is left mid-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "areas/area_controllers.h"
#include "platform/audio/audio.h"
#include "platform/render/renderers.h"
#include "props/fish_movement.h"
#include "scene/living.h"
#include "tests/scene/game_fixture.h"

namespace ts::test {
namespace {

// Reaches the underwater area the way a player does, through the entrance and the beach, then taps
// its mermaids and fish. The constructor does the travelling, so each test starts with the area
// shown, and the helpers look up effects and sounds by object name. The mermaids' flags read
// backwards: true means silent, false means singing. One test leaves the area mid-song and
// returns, to show that flag, effects and sound carry on together.
struct Underwater : Game {
  Underwater() {
    play_to_entrance();
    tap_button("BeachBtn");
    EXPECT_TRUE(run_until([&] { return shown("BeachScene"); }, 8));
    run(0.5f);
    tap_button("UnderWaterBtn");
    EXPECT_TRUE(run_until([&] { return shown("UnderwaterScene"); }, 3));
    run(0.5f);
  }
  eng::ParticleSystem& effect(const std::string& name) { return *obj(name).get<eng::ParticleSystem>(); }
  bool sounding(const std::string& name) { return obj(name).get<eng::AudioSource>()->is_playing(); }
  // Taps the mermaid whose sparkles are `par`, with the camera over her.
  void tap_mermaid(const std::string& par) {
    eng::Object& her = *obj(par).parent();
    eng::Object& cam = *obj("UnderwaterScene").find_child("AreaCamera");
    // The camera follows her only between -2.37 and 2.39: for a mermaid at x 4 it stops at 2.39.
    // The press still hits her, because her world position is turned into a screen point through
    // the moved camera.
    cam.set_position({std::clamp(her.position().x, -2.37f, 2.39f), 0, cam.position().z});
    run(0.1f);
    press(her.position());
    release();
    run(0.5f);
  }
};

TEST(LivingScene, EachMermaidTogglesHerSongAndBothEffects) {
  Underwater g;
  UnderWaterObj* u = UnderWaterObj::instance.get();
  ASSERT_NE(u, nullptr);
  struct Row {
    const char *par, *notes, *sound;
    // A pointer to member, so that one loop can read either mermaid's flag through `u->*r.flag`.
    bool UnderWaterObj::*flag;
  };
  const Row rows[] = {{"Mermaid_Par1", "Mermaid1Notes", "Mermaid1Sound", &UnderWaterObj::Mermaid_bool1},
                      {"Mermaid_Par2", "Mermaid2Notes", "Mermaid2Sound", &UnderWaterObj::Mermaid_bool2}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.par);
    EXPECT_TRUE(u->*r.flag);
    g.tap_mermaid(r.par);
    EXPECT_FALSE(u->*r.flag);
    EXPECT_TRUE(g.effect(r.par).is_playing());
    EXPECT_TRUE(g.effect(r.notes).is_playing()) << "the child effect too";
    EXPECT_FALSE(g.effect(r.notes).particles().empty());
    EXPECT_TRUE(g.sounding(r.sound));
    g.tap_mermaid(r.par);
    EXPECT_TRUE(u->*r.flag);
    EXPECT_FALSE(g.effect(r.par).is_playing());
    EXPECT_FALSE(g.effect(r.notes).is_playing());
    EXPECT_FALSE(g.sounding(r.sound));
  }
  // The first stays silent while the second sings.
  g.tap_mermaid("Mermaid_Par2");
  // The loop left both mermaids silent after two taps each, so this single tap on the second must
  // change her flag alone.
  EXPECT_TRUE(u->Mermaid_bool1);
  EXPECT_FALSE(u->Mermaid_bool2);
}

TEST(LivingScene, ASingingMermaidSingsOnWhenTheAreaIsShownAgain) {
  Underwater g;
  g.tap_mermaid("Mermaid_Par1");
  g.tap_button("BeachBtn");
  ASSERT_TRUE(g.run_until([&] { return g.shown("BeachScene"); }, 3));
  g.run(1);
  g.tap_button("UnderWaterBtn");
  ASSERT_TRUE(g.run_until([&] { return g.shown("UnderwaterScene"); }, 3));
  g.run(0.5f);
  EXPECT_FALSE(UnderWaterObj::instance->Mermaid_bool1);
  EXPECT_TRUE(g.effect("Mermaid_Par1").is_playing());
  EXPECT_TRUE(g.effect("Mermaid1Notes").is_playing());
  EXPECT_TRUE(g.sounding("Mermaid1Sound"));
  // A resumed song must still be a toggle in its singing state: this tap has to silence her, not
  // start her again.
  g.tap_mermaid("Mermaid_Par1");
  EXPECT_FALSE(g.sounding("Mermaid1Sound")) << "and the next touch silences her";
}

TEST(LivingScene, AFishTappedDartsOffAndTheHandGoesOnceTheRosterOpens) {
  Underwater g;
  const auto fish = g.w.find_components<FishMovement>();
  ASSERT_GE(fish.size(), 4u) << "at least four fish";
  // The one nearest the middle of the view.
  FishMovement* f = *std::min_element(fish.begin(), fish.end(), [&](auto* a, auto* b) {
    // Only the distance along x counts: with the camera at 0, a fish at x -1 wins over one at x 2,
    // whatever their heights.
    return std::abs(a->object().position().x - g.w.main_camera()->object().position().x) <
           std::abs(b->object().position().x - g.w.main_camera()->object().position().x);
  });
  g.w.input().mouse_press(g.screen(f->object().position()));
  g.w.step(kFrame);
  // The pointer is still down here, so the checks below prove that the dart starts on the press
  // and does not wait for the release.
  g.run(0.1f);
  EXPECT_FALSE(f->Press) << "a touch sends it off at once";
  EXPECT_FLOAT_EQ(f->speed, kFishDartSpeed);
  g.release();
  g.run(1.5f);
  EXPECT_TRUE(f->Press);

  // Seeing the hand first gives the later null its meaning; otherwise a hand that was never shown
  // would pass too.
  EXPECT_NE(g.w.find("HintHand"), nullptr);
  g.open_roster();
  g.run(0.1f);
  EXPECT_EQ(g.w.find("HintHand"), nullptr);
}

}  // namespace
}  // namespace ts::test
