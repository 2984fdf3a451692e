// Faces react: each character blinks at its own rhythm, smiles wide while carried, and beams
// for a moment after it is given something to eat.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "characters/face_expressions.h"
#include "characters/puppet.h"
#include "platform/render/renderers.h"
#include "tests/scene/game_fixture.h"

namespace ts::test {
namespace {

// Plays the real scene frame by frame and tells each character's expression from the overlay
// meshes under its head. An overlay counts as shown above half alpha; a missing head, child or
// mesh counts as hidden, so a false answer alone does not prove that the overlay exists. The tests
// enter the entrance and open the roster first, then watch the blinks over time, cue one by
// message, or carry and feed Mia.
bool showing(eng::Object& character, const char* overlay) {
  eng::Object* head = child_path(character, "Parts/Head");
  eng::Object* o = head ? head->find_child(overlay) : nullptr;
  const auto* m = o ? o->get<eng::SpriteMesh>() : nullptr;
  return m && m->color.a > 0.5f;
}

void carry(Game& g, eng::Vec3 from, eng::Vec3 to) {
  g.press(from);
  // Ten equal moves of one frame each; the tenth lands exactly on `to`, and the short wait holds
  // the prop there before the release.
  for (int i = 1; i <= 10; ++i) g.move(from + (to - from) * (static_cast<float>(i) / 10));
  g.run(0.1f);
  g.release();
}

TEST(Faces, EveryCharacterBlinksEveryFewSecondsAtItsOwnRhythm) {
  Game g;
  g.play_to_entrance();
  g.open_roster();
  std::map<std::string, std::vector<int>> blinks;  // frames where a blink starts
  const auto faces = g.w.find_components<FaceExpressions>();
  ASSERT_GE(faces.size(), 3u);
  std::map<const FaceExpressions*, bool> was;
  for (int f = 0; f < 60 * 12; ++f) {
    g.w.step(kFrame);
    for (const FaceExpressions* face : faces) {
      const bool now = showing(face->object(), "FaceBlink");
      // Only the frame where the overlay goes from hidden to shown is recorded, so a blink lasting
      // several frames counts once. `was` starts out false for each face.
      if (now && !was[face]) blinks[face->object().name()].push_back(f);
      was[face] = now;
    }
  }
  std::set<int> firsts;
  for (const FaceExpressions* face : faces) {
    const auto& b = blinks[face->object().name()];
    ASSERT_GE(b.size(), 2u) << face->object().name() << " blinks every few seconds";
    // Frames, not seconds: at 60 a second, a gap of up to 360 frames is 6 seconds.
    for (std::size_t i = 1; i < b.size(); ++i) EXPECT_LE(b[i] - b[i - 1], 60 * 6) << face->object().name();
    firsts.insert(b[0]);
  }
  EXPECT_GT(firsts.size(), 1u) << "not all in step";
}

TEST(Faces, ABlinkCueClosesEveryFacesEyesForABlink) {
  Game g;
  g.play_to_entrance();
  g.open_roster();
  eng::Object& mia = g.obj("Mia");
  // Her eyes must be open before the cue, or a blink already under way would pass for the cued
  // one.
  ASSERT_TRUE(g.run_until([&] { return !showing(mia, "FaceBlink"); }, 1));
  EXPECT_GE(g.w.send_to_class("FaceExpressions", "Blink", std::nullopt), 4u);
  g.w.step(kFrame);
  EXPECT_TRUE(showing(mia, "FaceBlink"));
  g.run(kBlinkSeconds + 0.05f);
  EXPECT_FALSE(showing(mia, "FaceBlink")) << "the eyes open again";
}

TEST(Faces, ACarriedCharacterSmilesAndAFedOneBeamsForAMoment) {
  Game g;
  g.play_to_entrance();
  g.open_roster();
  eng::Object& mia = g.obj("Mia");
  EXPECT_FALSE(showing(mia, "FaceSmile"));
  g.press(mia.position() + eng::Vec3{0, 1.2f, 0});
  g.move({0.5f, 0.4f, 0});
  EXPECT_TRUE(showing(mia, "FaceSmile"));
  g.release();
  g.run(0.6f);
  EXPECT_FALSE(showing(mia, "FaceSmile")) << "back to her own face once down";
  EXPECT_FALSE(showing(mia, "FaceJoy"));
  // The apple from the table to her mouth.
  eng::Object* mouth = child_path(mia, "Hip/Spine/Chest/Neck/Head/FoodPlace");
  ASSERT_NE(mouth, nullptr);
  // The mouth's position is read only now, after she was put down and settled, because the carry
  // moved it.
  carry(g, {-3.65f, -0.62f, 0}, mouth->position());
  g.run(0.2f);

  EXPECT_TRUE(showing(mia, "FaceJoy"));
  EXPECT_TRUE(showing(mia, "FaceSmile"));
  g.run(kHappySeconds + 0.2f);
  EXPECT_FALSE(showing(mia, "FaceJoy"));
  EXPECT_FALSE(showing(mia, "FaceSmile"));
}

}  // namespace
}  // namespace ts::test
