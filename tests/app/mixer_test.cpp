// The SDL_mixer backend on SDL's dummy driver: clips load in the device format (or play from
// their own samples when already in it), sources play, stop and pause, clips are replaced while
// sounding; the engine still records every event.
#include "platform/sdl/mixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/audio.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/sdl/context.h"

namespace eng::sdl {
namespace {

ClipData tone(const std::string& name, int rate, float seconds) {
  ClipData c;
  c.name = name;
  c.rate = rate;
  c.samples.resize(static_cast<std::size_t>(static_cast<float>(rate) * seconds));
  for (std::size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = (i / 50) % 2 ? 0.2f : -0.2f;
  return c;
}

TEST(Mixer, SourcesPlayThroughTheMixerAndEveryCallIsRecorded) {
  Context sdl(Context::Video::Headless);
  ASSERT_TRUE(sdl.ok()) << sdl.error();
  World world;
  world.audio().add_clip(tone("Pop", 22050, 0.2f));  // loaded into the backend when it arrives
  world.audio().set_backend(open_mixer_backend(&world.log()));
  EXPECT_TRUE(world.log().contains("audio: dummy"));
  world.audio().add_clip(tone("Hum", 48000, 1.0f));
  world.audio().add_clip(ClipData{"Empty", 44100, {}});

  Object& o = world.create("EngineSound");
  auto& src = o.add<AudioSource>();
  src.clip = "Hum";
  src.loop = true;
  src.play();
  // More one-shots than the mixer has channels: it grows, then drops the rest quietly.
  for (int i = 0; i < 80; ++i) src.play_one_shot(i % 2 ? "Pop" : "Empty");
  world.step(1.0f / 60);
  world.audio().pause_all(true);
  src.play();  // started while paused: stays silent until resumed
  world.audio().pause_all(false);
  // Replacing a clip that is sounding stops it first; the old samples are not read again, also
  // where the mixer played them where they were (a clip at the device's own rate).
  Object& w = world.create("WaveSound");
  auto& wave = w.add<AudioSource>();
  world.audio().add_clip(tone("Wave", 44100, 0.5f));
  wave.clip = "Wave";
  wave.loop = true;
  wave.play();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  world.audio().add_clip(tone("Hum", 11025, 0.5f));
  world.audio().add_clip(tone("Wave", 44100, 0.3f));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  wave.play();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  src.pause();
  src.play();
  src.stop();
  o.add<AudioSource>().play_one_shot("NoSuchClip");
  world.step(1.0f / 60);
  EXPECT_FALSE(src.is_playing());
  const auto& ev = world.audio().events();
  ASSERT_FALSE(ev.empty());
  EXPECT_EQ(ev.front(), "play EngineSound");
  EXPECT_EQ(ev.back(), "oneshot EngineSound NoSuchClip");
}

TEST(Mixer, AnAudioDeviceThatWillNotOpenFallsBackToTheDummyDriver) {
  const char* old_video = std::getenv("SDL_VIDEODRIVER");
  const char* old_audio = std::getenv("SDL_AUDIODRIVER");
  const std::string saved_video = old_video ? old_video : "", saved_audio = old_audio ? old_audio : "";
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    Context sdl(Context::Video::Desktop);
    ASSERT_TRUE(sdl.ok()) << sdl.error();
    World world;
    world.audio().set_backend(open_mixer_backend(&world.log()));
    EXPECT_TRUE(world.log().contains("using the dummy driver"));
    world.audio().add_clip(tone("Pop", 44100, 0.1f));
    world.create("PopSound").add<AudioSource>().play_one_shot("Pop");
    EXPECT_EQ(world.audio().events().back(), "oneshot PopSound Pop");
  }
  const auto restore = [](const char* name, const char* was, const std::string& value) {
    if (was) {
      setenv(name, value.c_str(), 1);
    } else {
      unsetenv(name);
    }
  };
  restore("SDL_VIDEODRIVER", old_video, saved_video);
  restore("SDL_AUDIODRIVER", old_audio, saved_audio);
}

}  // namespace
}  // namespace eng::sdl
