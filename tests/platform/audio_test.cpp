// Audio sources as the game sees them: what is recorded, and when a source counts as playing,
// simulated from the clip lengths with a world stepping 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/synth.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/jobs/background.h"

namespace {

using eng::AudioSource;
using eng::ClipData;
using eng::World;
using Events = std::vector<std::string>;

// Clip lengths turn into whole frame counts at this step: 0.25 s is 15 frames, 0.5 s is 30 and 2 s
// is 120. The `frames(...)` calls below rely on that.
constexpr float kFrame = 1.0f / 60.0f;

// A clip of `seconds` at a low rate: the length is all the simulation needs.
ClipData clip(std::string name, float seconds) {
  ClipData c;
  c.name = std::move(name);
  c.rate = 600;
  // At 600 samples a second 0.5 s gives 300 samples and 0.25 s gives 150. Rounding keeps a product
  // that lands just under a whole number from losing a sample.
  c.samples.assign(static_cast<std::size_t>(std::lround(seconds * 600)), 0.0f);
  return c;
}

// Records what the engine asks of a real device.
struct Calls {
  std::vector<std::string> log;
  // Loads are kept apart from the playback log, so a test can compare the whole log without
  // listing the clips handed over before it.
  std::vector<std::string> loaded;
};
// The audio system takes ownership of the backend, so the calls go into a `Calls` held by the
// test, which can still read them after giving the backend away.
class RecordingBackend : public eng::AudioBackend {
 public:
  explicit RecordingBackend(Calls& c) : calls_(c) {}
  void load(const ClipData& c) override { calls_.loaded.push_back(c.name); }
  void play(const void*, const std::string& clip, bool loop, float volume) override {
    // `to_string` writes six decimals and the cut keeps four characters, so 0.5 is logged as
    // "0.50" and 1 as "1.00". The digits are cut off, not rounded.
    calls_.log.push_back("play " + clip + (loop ? " loop " : " ") + std::to_string(volume).substr(0, 4));
  }
  void play_one_shot(const void*, const std::string& clip, float volume) override {
    calls_.log.push_back("oneshot " + clip + " " + std::to_string(volume).substr(0, 4));
  }
  void stop(const void*) override { calls_.log.push_back("stop"); }
  void pause(const void*) override { calls_.log.push_back("pause"); }
  void pause_all(bool p) override { calls_.log.push_back(p ? "pause_all" : "resume_all"); }

 private:
  Calls& calls_;
};

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    // Added out of alphabetical order on purpose of no test, but one below expects a new backend
    // to receive them sorted by name.
    world.audio().add_clip(clip("pop", 0.5f));
    world.audio().add_clip(clip("drum2", 0.25f));
    world.audio().add_clip(clip("music", 2.0f));
  }
  // Makes a new object on each call and returns its component by reference; the world keeps the
  // object. An empty `clip_name` gives a source that can only sound through one-shots.
  AudioSource& source(const std::string& name, const std::string& clip_name = "pop") {
    auto& s = world.create(name).add<AudioSource>();
    s.clip = clip_name;
    return s;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  World world;
};

TEST_F(AudioTest, CallsAreRecordedByObjectNameAlsoForUnknownOrEmptyClips) {
  auto& down = source("DownSound");
  auto& drum = source("DrumSound", "");
  auto& ghost = source("GhostSound", "no-such-clip");
  down.play();
  drum.play_one_shot("drum2");
  // The source has no clip of its own, so this play is recorded but adds no sound to the one-shot
  // already running.
  drum.play();
  ghost.play();
  ghost.play_one_shot("nothing");
  down.pause();
  down.stop();
  EXPECT_EQ(world.audio().events(),
            (Events{"play DownSound", "oneshot DrumSound drum2", "play DrumSound", "play GhostSound",
                    "oneshot GhostSound nothing", "pause DownSound", "stop DownSound"}));
  EXPECT_TRUE(drum.is_playing()) << "the one-shot is sounding";
  EXPECT_FALSE(ghost.is_playing()) << "an unknown clip plays nothing";
  // One frame more than the 15 that "drum2" lasts, so the one-shot is over and only the play of
  // the empty clip could keep the source playing.
  frames(16);
  EXPECT_FALSE(drum.is_playing()) << "an empty clip plays nothing once the one-shot is over";
}

TEST_F(AudioTest, PlayingLastsTheClipLengthInRealTimeAndLoopsForever) {
  auto& a = source("A");            // 0.5 s
  auto& shot = source("Shot", "");  // only a 0.25 s one-shot
  auto& bg = source("BG", "music");
  bg.loop = true;
  // With scaled time standing still, a source that counted scaled time would never reach the end
  // of its clip.
  world.clock().set_time_scale(0);  // sounds run on real time
  frames(1);
  a.play();
  shot.play_one_shot("drum2");
  bg.play();
  frames(14);  // 14/60 s after the start
  EXPECT_TRUE(shot.is_playing());
  // The 15th frame brings the elapsed time to exactly 0.25 s, and the source already counts as
  // finished: the end belongs to silence, not to the clip.
  frames(1);  // 0.25 s
  EXPECT_FALSE(shot.is_playing());
  // 14 + 1 + 14 makes 29 frames since the play, one short of the 30 that "pop" lasts.
  frames(14);
  EXPECT_TRUE(a.is_playing());
  frames(1);  // 0.5 s
  EXPECT_FALSE(a.is_playing());
  // Ten more seconds, five times the length of the 2 s clip.
  frames(600);
  EXPECT_TRUE(bg.is_playing()) << "a looping clip never ends";

  // Played between frames, as a test or the headless runner does: the next frame counts fully.
  a.play();
  frames(29);
  EXPECT_TRUE(a.is_playing());
  frames(1);
  EXPECT_FALSE(a.is_playing());
}

TEST_F(AudioTest, PlayRestartsAndPauseStopsPlayingUntilTheNextPlay) {
  auto& s = source("MusicSound");
  s.play();
  frames(20);
  s.play();  // restart: a full 0.5 s from now
  // 49 frames after the first play but only 29 after the second. Without the restart the clip
  // would have ended at frame 30.
  frames(29);
  EXPECT_TRUE(s.is_playing());
  s.pause();
  EXPECT_FALSE(s.is_playing());
  EXPECT_TRUE(s.paused());
  frames(100);
  s.play();
  EXPECT_TRUE(s.is_playing());
  EXPECT_FALSE(s.paused());
  // Thirty frames cover the whole 0.5 s clip, so the source has run out by itself and the pause
  // that follows meets a silent one.
  frames(30);
  EXPECT_FALSE(s.is_playing());
  s.pause();  // pausing a silent source is recorded but changes nothing
  EXPECT_FALSE(s.paused());
  s.play();
  s.stop();
  EXPECT_FALSE(s.is_playing());
}

TEST_F(AudioTest, PauseAllHoldsEverySoundInPlaceAndResumes) {
  Calls calls;
  world.audio().set_backend(std::make_unique<RecordingBackend>(calls));
  auto& s = source("A");
  s.play();
  // Half of the clip's 30 frames are used up before everything is paused.
  frames(15);
  world.audio().pause_all(true);
  world.audio().pause_all(true);  // no second call to the device
  EXPECT_TRUE(world.audio().paused());
  // Five seconds, ten times the clip's length: if the pause did not stop the count, the source
  // would be long finished.
  frames(300);
  EXPECT_TRUE(s.is_playing()) << "paused audio keeps its place";
  world.audio().pause_all(false);
  // The count goes on from 15, so 14 more frames reach 29 and the one after that ends the clip.
  frames(14);
  EXPECT_TRUE(s.is_playing());
  frames(1);
  EXPECT_FALSE(s.is_playing());
  // The clip running out sends no "stop" to the device; the simulated end only changes what
  // `is_playing` answers.
  EXPECT_EQ(calls.log, (Events{"play pop 1.00", "pause_all", "resume_all"}));
}

TEST_F(AudioTest, BackendGetsClipsVoicesAndStopsWhenSourcesGoAway) {
  Calls calls;
  world.audio().set_backend(std::make_unique<RecordingBackend>(calls));
  // The order is by name, not the order of adding, which was pop, drum2, music.
  EXPECT_EQ(calls.loaded, (Events{"drum2", "music", "pop"})) << "clips added earlier reach a new backend";
  world.audio().add_clip(clip("late", 1));
  EXPECT_EQ(calls.loaded.back(), "late");
  EXPECT_FLOAT_EQ(world.audio().clip_seconds("late"), 1.0f);
  EXPECT_FLOAT_EQ(world.audio().clip_seconds("unknown"), 0.0f);

  auto& s = source("A", "music");
  s.loop = true;
  s.volume = 0.5f;
  s.play();
  // The one-shot's own volume is multiplied by the source's, so the device gets 0.5 * 0.5 = 0.25,
  // while the looping play above gets the plain 0.5.
  s.play_one_shot("drum2", 0.5f);
  world.audio().pause_all(true);  // a pause must not keep stopped sources alive
  world.audio().pause_all(false);
  // Switching the object off has to silence the device too. One "stop" covers both the looping
  // clip and the one-shot, and the later frame must not send a second one.
  s.object().set_active(false);
  EXPECT_FALSE(s.is_playing());
  auto& t = source("B");
  t.play();
  world.destroy(t.object());
  // The log is read after a full step, so the check holds whether the stop goes out at the destroy
  // or during the step.
  frames(1);
  EXPECT_EQ(calls.log, (Events{"play music loop 0.50", "oneshot drum2 0.25", "pause_all", "resume_all", "stop",
                               "play pop 1.00", "stop"}));
}

TEST_F(AudioTest, PlayOnAwakeStartsOnEachEnableAndDisabledSourcesStaySilent) {
  // The fields are set between `begin_build` and `end_build`, so `play_on_awake` and the clip are
  // in place when the source wakes. Nothing calls `play()` here, yet the source is playing after
  // `end_build`.
  world.begin_build();
  auto& root = world.create("Beach");
  auto& bg = world.create("BGSound", &root).add<AudioSource>();
  bg.clip = "music";
  bg.loop = true;
  bg.play_on_awake = true;
  world.end_build();
  EXPECT_TRUE(bg.is_playing());
  EXPECT_EQ(world.audio().events(), (Events{"play BGSound"}));

  // Only the parent is switched off; the source below it must stop as well, and start again
  // through `play_on_awake` when the parent returns.
  root.set_active(false);  // leaving the area silences it
  EXPECT_FALSE(bg.is_playing());
  // A play on a disabled source is refused and logged, not kept for later.
  bg.play();
  EXPECT_FALSE(bg.is_playing());
  EXPECT_TRUE(world.log().contains("audio: a disabled source cannot play (BGSound)"));
  root.set_active(true);
  EXPECT_TRUE(bg.is_playing());

  // A copy starts silent, then counts its own time.
  bg.object().set_active(false);
  // The original is inactive at this point, so the lookup has to reach inactive objects too.
  auto& copy = world.instantiate(*world.find_any("BGSound"));
  auto* cs = copy.get<AudioSource>();
  ASSERT_NE(cs, nullptr);
  cs->play_on_awake = false;
  cs->loop = false;
  cs->clip = "pop";
  EXPECT_FALSE(cs->is_playing());
  cs->play();
  // With looping off and "pop" as the clip, 30 frames are its full length.
  frames(30);
  EXPECT_FALSE(cs->is_playing());
}

TEST_F(AudioTest, EventListIsBounded) {
  world.audio().set_event_capacity(10);
  auto& s = source("A");
  for (int i = 0; i < 25; ++i) s.stop();
  // An upper bound, not an exact size: 25 events went in against a capacity of 10, and what
  // matters is that the newest one survives the trimming.
  EXPECT_LE(world.audio().events().size(), 10u);
  EXPECT_EQ(world.audio().events().back(), "stop A");
}

// ---- clips made on first use -------------------------------------------------------------------

// A lazy clip of `seconds` that counts how often it is made.
std::shared_ptr<eng::LazyClip> counted(const std::string& name, float seconds, int& made, float known = 0) {
  // With `known` at 0 the length is open, so the first play has to make the clip on the spot. A
  // given length lets the play go ahead and leaves the making for later.
  return std::make_shared<eng::LazyClip>(
      name,
      [&made, seconds] {
        // The counter is captured by reference and must be alive whenever the clip may still be
        // made.
        ++made;
        // The name differs from the lazy clip's on purpose of the check that the backend sees the
        // lazy clip's name, not this one.
        return clip("any name", seconds);
      },
      known);
}

TEST_F(AudioTest, LazyClipsAreMadeOnceAtTheirFirstPlayAndReachTheBackendThen) {
  Calls calls;
  world.audio().set_backend(std::make_unique<RecordingBackend>(calls));
  int made = 0;
  const auto shared = counted("splash", 0.5f, made);
  world.audio().add_clip(shared);
  EXPECT_TRUE(world.audio().has_clip("splash"));
  EXPECT_EQ(made, 0) << "knowing of a clip makes nothing";
  // Just the fixture's three clips: an unmade clip is not handed to the backend.
  EXPECT_EQ(calls.loaded.size(), 3u);

  auto& s = source("SplashSound", "splash");
  s.play();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(calls.loaded.back(), "splash") << "made under its own name, loaded before it plays";
  EXPECT_EQ(calls.log.back(), "play splash 1.00");
  frames(20);
  EXPECT_TRUE(s.is_playing());
  // 35 frames in all, past the 30 of the made clip, whose length was unknown before the play.
  frames(15);
  EXPECT_FALSE(s.is_playing()) << "plays for the made clip's length";

  // Another world shares the made clip; a new backend gets it at once.
  World other;
  other.audio().add_clip(shared);
  EXPECT_FLOAT_EQ(other.audio().clip_seconds("splash"), 0.5f);
  Calls later;
  other.audio().set_backend(std::make_unique<RecordingBackend>(later));
  // This world never had the fixture's clips, so the shared one is the whole list. It is loaded
  // without a play because its samples already exist.
  EXPECT_EQ(later.loaded, (Events{"splash"}));
  EXPECT_EQ(made, 1);
}

TEST_F(AudioTest, AKnownLengthSparesMakingAClipForASilentBackend) {
  int made = 0;
  world.audio().add_clip(counted("theme", 2.0f, made, 2.0f));
  EXPECT_FLOAT_EQ(world.audio().clip_seconds("theme"), 2.0f);
  auto& s = source("BGSound", "theme");
  s.play();
  // One second into a two-second clip. The given length is enough for the simulation, so nothing
  // has been made yet.
  frames(60);
  EXPECT_TRUE(s.is_playing());
  EXPECT_EQ(made, 0);

  // A backend that sounds needs the samples, but music does not hold up the frame: the source
  // plays at once as far as the game can tell, and sounds once the background has made it.
  Calls calls;
  world.audio().set_backend(std::make_unique<RecordingBackend>(calls));
  s.play();
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(s.is_playing());
  // The play is held back for the device until its samples exist.
  EXPECT_EQ(world.audio().waiting(), 1u);
  frames(2);
  // Counts exact log lines, so a check can prove that a certain play never reached the device,
  // whatever else was logged.
  const auto plays = [&calls](const std::string& what) { return std::count(calls.log.begin(), calls.log.end(), what); };
  EXPECT_EQ(plays("play theme 1.00"), 0) << "nothing sounds before the clip is made";
  // Runs the queued making to its end. The device hears of it only in the next frame, which is why
  // a step follows before the log is checked.
  eng::background::drain();
  EXPECT_EQ(made, 1);
  frames(1);
  EXPECT_EQ(calls.loaded.back(), "theme");
  EXPECT_EQ(calls.log.back(), "play theme 1.00");
  EXPECT_EQ(world.audio().waiting(), 0u);
  // 2 + 1 + 200 frames since the play, well past the 120 of a 2 s clip; the wait for the samples
  // does not push the end back.
  frames(200);
  EXPECT_FALSE(s.is_playing()) << "the length it plays is the one given, counted from the play";

  // Stopped (or paused) while waiting: it never sounds.
  int late = 0;
  world.audio().add_clip(counted("tune", 1.0f, late, 1.0f));
  auto& t = source("TuneSound", "tune");
  t.loop = true;
  t.play();
  // Both ways of ending a waiting play are tried, each after a fresh `play()`. Either one left in
  // force would show up as a logged loop after the drain.
  t.stop();
  t.play();
  t.pause();
  eng::background::drain();
  frames(2);
  // Cancelling the play does not cancel the making: the clip is finished and ready for the next
  // play.
  EXPECT_EQ(late, 1);
  EXPECT_EQ(plays("play tune loop 1.00"), 0) << "stopped and paused before it was made";
  t.play();
  frames(1);
  EXPECT_EQ(calls.log.back(), "play tune loop 1.00") << "made by then: sounds at once";
}

TEST_F(AudioTest, ClipsMadeInTheBackgroundReachTheBackendOneAFrame) {
  Calls calls;
  world.audio().set_backend(std::make_unique<RecordingBackend>(calls));
  int made = 0;
  // Clips from `LazyClip::make` are made by the drain without any play, unlike those built by
  // `counted`, which wait until a play asks for them.
  world.audio().add_clip(eng::LazyClip::make("waves", [&made] {
    ++made;
    return clip("", 1);
  }));
  world.audio().add_clip(eng::LazyClip::make("reef", [] { return clip("", 1); }));
  eng::background::drain();
  EXPECT_EQ(made, 1);
  EXPECT_EQ(calls.loaded.size(), 3u) << "nothing reaches the backend off the main thread";
  // Two clips are ready, but each frame loads one, so the count goes from 3 to 4 and then to 5.
  frames(1);
  EXPECT_EQ(calls.loaded.size(), 4u);
  frames(1);
  EXPECT_EQ(calls.loaded.size(), 5u);
  source("WaveSound", "waves").play();
  EXPECT_EQ(calls.loaded.size(), 5u) << "loaded once";
  EXPECT_EQ(made, 1);
}

// ---- synthesis -------------------------------------------------------------------------------

namespace synth = eng::synth;

bool in_range(const ClipData& c) {
  // The test is written as a negated "inside", so a NaN, for which both comparisons are false,
  // counts as out of range.
  for (float v : c.samples)
    if (!(v >= -1.0f && v <= 1.0f)) return false;
  return true;
}

TEST(Synth, ClipsHaveTheirLengthStayInRangeAndAreDeterministic) {
  const float chord_notes[] = {synth::midi_hz(60), synth::midi_hz(64), synth::midi_hz(67)};
  synth::Sequence seq;
  seq.bpm = 120;
  seq.melody = {{72, 1}, {-1, 0.5f}, {76, 0.5f}, {79, 2}};  // 4 beats = 2 s
  seq.bass = {{48, 3}};                                    // cut to fit the loop
  struct Case {
    const char* what;
    // A plain function pointer takes only lambdas without captures, so the notes and the sequence
    // are reached through static pointers.
    ClipData (*make)();
    float seconds;
  };
  static const float* notes = chord_notes;
  static const synth::Sequence* sq = &seq;
  // The expected lengths follow from the inputs. The arpeggio starts its third note at 0.2 s and
  // that note lasts 0.3 s, giving 0.5 s; the chord's notes sound together, so it stays at 0.5 s.
  const Case cases[] = {
      {"tone", [] { return synth::tone("t", {.freq = 660, .seconds = 0.3f, .wave = synth::Wave::Square}); }, 0.3f},
      {"sweep", [] { return synth::sweep("s", {.from = 200, .to = 1200, .seconds = 0.15f}); }, 0.15f},
      {"noise", [] { return synth::noise("n", {}); }, 0.4f},
      {"chord", [] { return synth::chord("c", {notes, 3}, {.seconds = 0.5f}); }, 0.5f},
      {"arpeggio", [] { return synth::arpeggio("a", {notes, 3}, 0.1f, {.seconds = 0.3f, .wave = synth::Wave::Triangle}); }, 0.5f},
      {"sequence", [] { return synth::sequence("m", *sq); }, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ClipData a = c.make();
    EXPECT_NEAR(a.seconds(), c.seconds, 1e-3f);
    EXPECT_TRUE(in_range(a));
    // An all-zero clip would pass the length and range checks, so the peak has to show that
    // something sounds.
    float peak = 0;
    for (float v : a.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.1f) << "audible";
    EXPECT_EQ(a.samples, c.make().samples) << "same inputs, same samples";
  }
  EXPECT_NE(synth::noise("n", {.seed = 1}).samples, synth::noise("n", {.seed = 2}).samples);
  EXPECT_FLOAT_EQ(synth::sequence_seconds(seq), synth::sequence("m", seq).seconds());
}

TEST(Synth, EnvelopesEndSilentAndLoopsJoinWithoutAClick) {
  const ClipData pop = synth::sweep("pop", {.from = 300, .to = 900, .seconds = 0.12f});
  EXPECT_LT(std::fabs(pop.samples.back()), 0.01f) << "the release ends at zero";
  EXPECT_LT(std::fabs(pop.samples.front()), 0.01f) << "the attack starts at zero";

  // Neither 61.3 Hz nor the 7.3 Hz tremolo fits a whole number of cycles into one second, so the
  // ends would not meet unless `loopable` makes them.
  synth::Tone hum{.freq = 61.3f, .seconds = 1.0f, .env = {0, 0, 1, 0}, .volume = 0.5f};
  hum.loopable = true;
  hum.tremolo_hz = 7.3f;
  hum.tremolo_depth = 0.3f;
  // Binding the reference to a member of the returned clip keeps the whole temporary alive until
  // the end of the test.
  const auto& s = synth::tone("hum", hum).samples;
  // The largest step between neighbours inside the clip is the yardstick: the jump from last
  // sample to first may be at most one and a half times that.
  float max_step = 0;
  for (std::size_t i = 1; i < s.size(); ++i) max_step = std::max(max_step, std::fabs(s[i] - s[i - 1]));
  EXPECT_LE(std::fabs(s.front() - s.back()), 1.5f * max_step) << "the last sample runs on into the first";

  const ClipData sea = synth::noise("sea", {.seconds = 1, .lowpass_from = 600, .lowpass_to = 600, .loopable = true});
  EXPECT_LT(std::fabs(sea.samples.front() - sea.samples.back()), 0.1f);

  synth::Sequence seq;
  seq.melody = {{84, 1}};
  seq.melody_voice.env.release = 0.5f;
  seq.gap = 0;
  seq.bpm = 240;  // a 0.25 s loop whose note tail would run past its end
  const ClipData loop = synth::sequence("loop", seq);
  // The release of 0.5 s is twice the loop, yet the clip keeps the length of its one beat.
  EXPECT_NEAR(loop.seconds(), 0.25f, 1e-3f);
}

TEST(Synth, MadeClipsAreKeptAs16BitWithinItsPrecision) {
  ClipData (*const makes[])() = {
      [] { return synth::sweep("pop", {.from = 300, .to = 900, .seconds = 0.12f}); },
      [] { return synth::tone("hum", {.freq = 61.3f, .seconds = 0.5f, .wave = synth::Wave::Saw, .volume = 1.0f}); },
  };
  for (auto make : makes) {
    const ClipData made = make();
    eng::LazyClip lazy("kept", make);
    const ClipData& kept = lazy.get();
    EXPECT_TRUE(kept.samples.empty()) << "the float samples are freed";
    // The loop below indexes both lists together, so a difference in size has to end the test
    // here.
    ASSERT_EQ(kept.pcm.size(), made.samples.size());
    EXPECT_FLOAT_EQ(kept.seconds(), made.seconds());
    float worst = 0;
    for (std::size_t i = 0; i < made.samples.size(); ++i)
      worst = std::max(worst, std::fabs(static_cast<float>(kept.pcm[i]) / 32767.0f - made.samples[i]));
    // Rounding to the nearest step is off by at most half a step of 1/32767; the extra 1e-6 allows
    // for float error.
    EXPECT_LE(worst, 0.5f / 32767.0f + 1e-6f) << made.name;
  }
  // Out of range is clamped, not wrapped; not a number is silence; packing twice changes nothing.
  ClipData edge;
  edge.samples = {0.0f, 1.0f, -1.0f, 2.0f, -3.0f, std::nanf(""), -0.25f, 0.6f / 32767.0f};
  edge.pack();
  // -0.25 * 32767 is -8191.75 and rounds to -8192, and 0.6 of a step rounds up to 1, where
  // truncation would give -8191 and 0. The limits are symmetric, so -3 becomes -32767.
  EXPECT_EQ(edge.pcm, (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 0, -8192, 1}));
  edge.pack();
  EXPECT_EQ(edge.pcm.size(), 8u);
  EXPECT_NEAR(edge.seconds(), 8.0f / 44100.0f, 1e-9f);
}

TEST(Synth, SilentAndDegenerateInputsGiveEmptyOrQuietClips) {
  EXPECT_TRUE(synth::tone("z", {.seconds = 0}).samples.empty());
  EXPECT_TRUE(synth::tone("neg", {.seconds = -1}).samples.empty());
  EXPECT_TRUE(synth::sequence("none", {}).samples.empty());
  synth::Sequence zero;
  zero.bass = {{40, 0}, {41, 0}};
  EXPECT_TRUE(synth::sequence("zero", zero).samples.empty()) << "no endless loop on zero-length notes";
  EXPECT_TRUE(synth::arpeggio("none", {}, 0.1f, {}).samples.empty());
  ClipData a = synth::tone("a", {.seconds = 0.1f, .env = synth::Envelope::flat(), .volume = 0.9f});
  // The clip is both source and target, and grows from 0.1 s to 0.15 s. In the overlap two parts
  // of up to 0.9 can add up to more than 1, hence the range check.
  synth::mix_into(a, a, 0.05f, 1);
  EXPECT_NEAR(a.seconds(), 0.15f, 1e-3f);
  EXPECT_TRUE(in_range(a)) << "a mix is kept in range";
}

}  // namespace
