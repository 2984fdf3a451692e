// The synthesised clips: every name the scene plays exists and lasts long enough to be heard.
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/audio.h"
#include "scene/sounds.h"

namespace ts::test {
namespace {

TEST(Sounds, EveryClipTheScenePlaysExistsAndLastsLongEnough) {
  eng::Audio audio;
  scene::add_sounds(audio);
  // The list is kept by hand, so a clip added to the scene is checked only once its name is added
  // here or to one of the arrays below.
  std::vector<std::string_view> names = {scene::clips::kPickUp, scene::clips::kPutDown, scene::clips::kMunch,
                                         scene::clips::kGulp,   scene::clips::kSwish,   scene::clips::kClang,
                                         scene::clips::kTheme,  scene::clips::kWaves,   scene::clips::kBoombox,
                                         scene::clips::kReef,   scene::clips::kMermaid, scene::clips::kSplash,
                                         scene::clips::kThrow,  scene::clips::kCatch,   scene::clips::kClick};
  names.insert(names.end(), scene::clips::kGuitar.begin(), scene::clips::kGuitar.end());
  names.insert(names.end(), scene::clips::kDrums.begin(), scene::clips::kDrums.end());
  // The braced list of pointers compiles only while the three arrays have the same type, and so
  // the same number of takes if they are std::array.
  for (const auto* takes : {&scene::clips::kTapClick, &scene::clips::kHappy, &scene::clips::kLand})
    names.insert(names.end(), takes->begin(), takes->end());
  for (std::string_view n : names) {
    // A missing clip ends the test at once, so no length is asked of a name that does not exist; a
    // clip that is too short is reported and the loop goes on.
    ASSERT_TRUE(audio.has_clip(n)) << n;
    EXPECT_GT(audio.clip_seconds(n), 0.03f) << n;
  }
  // The loops are long enough not to drone.
  for (std::string_view n : {scene::clips::kTheme, scene::clips::kBoombox, scene::clips::kWaves, scene::clips::kReef})
    EXPECT_GT(audio.clip_seconds(n), 4.0f) << n;
}

}  // namespace
}  // namespace ts::test
