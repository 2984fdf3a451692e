/*
 * Builds the game's effects, loops and music from code instead of recordings. Small recipes take
 * tones, sweeps, noise and note sequences from the synth, mix them into one buffer with add, and
 * pass the mix through finish. make_clips wraps the recipes in LazyClips, so listing them
 * synthesises nothing, and add_sounds hands one process-wide list to the audio it is given.
 * Offsets and lengths are in seconds and become sample positions at synth::kRate. A mixed clip
 * keeps the name of the buffer it started from; the parts added to it lend only their samples.
 */
#include "scene/sounds.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/synth.h"

namespace ts::scene {

namespace synth = eng::synth;
using synth::Envelope;
using synth::Note;
using synth::Wave;

namespace {

// The clip names are string_views, which do not turn into std::string implicitly, so the
// conversion is spelled out here.
std::string str(std::string_view s) { return std::string(s); }

// Adds `b` into `a` from `offset` seconds on, growing `a` when needed; callers keep the sum in
// range once at the end (see finish), rather than after every hit.
void add(eng::ClipData& a, const eng::ClipData& b, float offset, float gain = 1) {
  // The added half rounds to the nearest sample instead of cutting down. The offset must not be
  // negative, because casting a negative value to an unsigned size is undefined.
  const std::size_t at = static_cast<std::size_t>(offset * static_cast<float>(synth::kRate) + 0.5f);
  // The buffer only ever grows, and the new part is zeros, so a gap between the old end and the
  // offset stays silent.
  if (a.samples.size() < at + b.samples.size()) a.samples.resize(at + b.samples.size(), 0.0f);
  // Samples are summed, not replaced, so overlapping parts sound together and may leave the range
  // -1 to 1 until finish runs.
  for (std::size_t i = 0; i < b.samples.size(); ++i) a.samples[at + i] += b.samples[i] * gain;
}

// Clamps each sample on its own: 1.3 becomes 1, -1.2 becomes -1 and 0.4 stays. Nothing is scaled
// down, so a mix that is too loud gets flattened peaks; keep the volumes of the parts low enough
// that this stays rare.
eng::ClipData finish(eng::ClipData c) {
  for (float& s : c.samples) s = s > 1 ? 1 : (s < -1 ? -1 : s);
  return c;
}

// An empty buffer to mix into, which also sets the clip's name, rate and minimum length. add can
// still lengthen it.
eng::ClipData silence(std::string name, float seconds) {
  eng::ClipData c;
  c.name = std::move(name);
  c.rate = synth::kRate;
  c.samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(synth::kRate)), 0.0f);
  return c;
}

// One drum hit of the kit: kick, snare or hi-hat.
eng::ClipData kick() {
  // The quick drop from 160 to 45 Hz gives the thump; a steady low tone would only hum.
  return synth::sweep("kick", {.from = 160, .to = 45, .seconds = 0.22f, .wave = Wave::Sine,
                               .env = {0.002f, 0.08f, 0.4f, 0.1f}, .volume = 0.8f});
}
eng::ClipData snare() {
  return synth::noise("snare", {.seconds = 0.16f, .lowpass_from = 7000, .lowpass_to = 3000, .highpass = 900,
                                .env = {0.001f, 0.05f, 0.3f, 0.09f}, .volume = 0.55f, .seed = 7});
}
eng::ClipData hat() {
  return synth::noise("hat", {.seconds = 0.05f, .lowpass_from = 0, .lowpass_to = 0, .highpass = 6000,
                              .env = {0.001f, 0.02f, 0.2f, 0.02f}, .volume = 0.3f, .seed = 11});
}

// A drum groove on a grid of eighth notes: 'k' kick, 's' snare, 'h' hi-hat, 'x' kick + hat.
eng::ClipData groove(std::string name, std::string_view pattern, float bpm) {
  // Two steps to a beat: at 120 beats a minute a step lasts 60 / 120 / 2 = 0.25 s.
  const float step = 60.0f / bpm / 2;
  // The extra 0.3 s lets a hit on the last step ring out, as the longest one, the kick, lasts 0.22
  // s. Sixteen steps at 120 beats a minute make 4.3 s.
  eng::ClipData out = silence(std::move(name), step * static_cast<float>(pattern.size()) + 0.3f);
  // Each drum is synthesised once and then mixed in at every step that calls for it.
  const eng::ClipData k = kick(), s = snare(), h = hat();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const float at = step * static_cast<float>(i);
    switch (pattern[i]) {
      case 'k': add(out, k, at); break;
      case 's': add(out, s, at); break;
      case 'h': add(out, h, at); break;
      case 'x':
        add(out, k, at);
        add(out, h, at);
        break;
      // Any other character, such as '-', is a rest: time moves on a step and nothing is added.
      default: break;
    }
  }
  return finish(std::move(out));
}

// A strummed chord, then its notes picked one by one.
eng::ClipData guitar(std::string name, std::vector<int> notes) {
  std::vector<float> hz;
  for (int n : notes) hz.push_back(synth::midi_hz(n));
  // The frequency stays 0 here because the arpeggio gets its pitches from the list; this tone
  // gives only the length, wave, envelope and volume.
  synth::Tone pluck{.freq = 0, .seconds = 0.9f, .wave = Wave::Triangle, .env = {0.002f, 0.25f, 0.2f, 0.4f}, .volume = 0.3f};
  // The notes start just 0.035 s apart, so five of them are all sounding after 0.14 s and are
  // heard as one strum.
  eng::ClipData out = synth::arpeggio(std::move(name), hz, 0.035f, pluck);
  std::vector<float> picked = hz;
  // Appends the notes in reverse, so five notes become ten, up and back down with the top one
  // played twice. The source is hz because a vector must not insert a range of its own elements.
  picked.insert(picked.end(), hz.rbegin(), hz.rend());
  // Shortened only after the strum is made, so the strum keeps its 0.9 s notes.
  pluck.seconds = 0.5f;
  // Starts while the strum still rings. With ten notes 0.22 s apart the last begins at 0.6 + 9 *
  // 0.22 = 2.58 s, and add lengthens the clip to hold it.
  add(out, synth::arpeggio("picked", picked, 0.22f, pluck), 0.6f, 0.9f);
  return finish(std::move(out));
}

// The music for the whole game: a calm tune on the C major pentatonic, slow and soft, over
// one low note a bar; 32 beats at 64 a minute, so it plays 30 s before it repeats.
synth::Sequence theme_notes() {
  synth::Sequence s;
  s.bpm = 64;
  // Pairs of MIDI note and length in beats. Each row adds up to 8 beats, and a changed row must
  // still do so to stay in step with the bass.
  s.melody = {{76, 1}, {79, 1}, {81, 2}, {79, 1}, {76, 1}, {74, 2},                 // a question
              {76, 1}, {79, 1}, {81, 1}, {84, 1}, {81, 2}, {79, 2},                 // and again, higher
              {81, 1.5f}, {79, 0.5f}, {76, 1}, {74, 1}, {72, 1}, {74, 1}, {76, 2},  // wandering down
              {67, 1}, {69, 1}, {72, 1}, {74, 1}, {76, 2}, {72, 2}};                // home
  // Eight notes of 4 beats make the same 32 beats as the melody.
  s.bass = {{48, 4}, {45, 4}, {41, 4}, {43, 4}, {45, 4}, {41, 4}, {43, 4}, {48, 4}};
  s.melody_voice = {.wave = Wave::Triangle, .env = {0.03f, 0.35f, 0.45f, 0.35f}, .volume = 0.15f, .vibrato_hz = 4.5f,
                    .vibrato_depth = 0.003f};
  s.bass_voice = {.wave = Wave::Sine, .env = {0.08f, 0.6f, 0.55f, 0.8f}, .volume = 0.13f};
  s.gap = 0.04f;
  return s;
}

eng::ClipData boombox() {
  synth::Sequence s;
  s.bpm = 124;
  s.melody_voice.wave = Wave::Square;
  s.melody_voice.volume = 0.12f;
  s.bass_voice.wave = Wave::Saw;
  s.bass_voice.volume = 0.14f;
  // Four rows of 4 beats, so the tune lasts 16 beats, or about 7.74 s at this tempo.
  s.melody = {{79, 0.5f}, {79, 0.5f}, {76, 0.5f}, {79, 0.5f}, {81, 1}, {79, 1},
              {77, 0.5f}, {77, 0.5f}, {74, 0.5f}, {77, 0.5f}, {79, 1}, {77, 1},
              {76, 0.5f}, {76, 0.5f}, {72, 0.5f}, {76, 0.5f}, {77, 1}, {74, 1},
              {72, 0.5f}, {74, 0.5f}, {76, 0.5f}, {79, 0.5f}, {72, 2}};
  // Eight half beats, which is one bar against the melody's four.
  s.bass = {{48, 0.5f}, {-1, 0.5f}, {48, 0.5f}, {55, 0.5f}, {53, 0.5f}, {-1, 0.5f}, {53, 0.5f}, {55, 0.5f}};
  eng::ClipData out = synth::sequence(str(clips::kBoombox), s);
  // A beat under the tune, one bar after another to the loop's end.
  const eng::ClipData beat = groove("beat", "xhshxhsh", s.bpm);
  // Four beats at 124 a minute last about 1.935 s.
  const float bar = 4 * 60.0f / s.bpm;
  // Taken before any drums are mixed in, because add lengthens the buffer when the last bar's tail
  // runs past the tune.
  const std::size_t length = out.samples.size();
  // The small slack keeps float rounding from dropping the fourth bar. The buffer's length is read
  // again on each pass and grows by the 0.3 s tail after that bar, but this is far less than a
  // bar, so no fifth one is added.
  for (float at = 0; at + bar <= out.seconds() + 1e-3f; at += bar) add(out, beat, at, 0.5f);
  out.samples.resize(length);  // the beat's last tail would break the seamless loop
  return finish(std::move(out));
}

eng::ClipData reef() {
  // Soft bubbling over a low hum.
  eng::ClipData out = synth::noise(str(clips::kReef), {.seconds = 6, .lowpass_from = 500, .lowpass_to = 300,
                                                       .env = Envelope::flat(), .volume = 0.12f, .seed = 21,
                                                       .loopable = true});
  // The ninth bubble starts at 0.3 + 8 * 0.63 = 5.34 s and lasts 0.08 s. All of them end inside
  // the 6 s loop, so its length does not change and no trimming is needed; keep that so when
  // adding bubbles.
  for (int i = 0; i < 9; ++i) {
    const float at = 0.3f + 0.63f * static_cast<float>(i);
    // The starting pitch cycles through 300, 340, 380 and 420 Hz so that neighbouring bubbles
    // differ.
    add(out, synth::sweep("blub", {.from = 300.0f + 40.0f * static_cast<float>(i % 4), .to = 700, .seconds = 0.08f,
                                               .env = {0.003f, 0.03f, 0.4f, 0.03f}, .volume = 0.12f}),
                    at);
  }
  return finish(std::move(out));
}

eng::ClipData munch() {
  // The last bite ends at 0.9 + 0.14 = 1.04 s, and the rest of the buffer is a short pause.
  eng::ClipData out = silence(str(clips::kMunch), 1.3f);
  // Every bite has its own seed, 30 to 33, so the four bursts of noise are not copies of each
  // other.
  for (int i = 0; i < 4; ++i)
    add(out, synth::noise("bite", {.seconds = 0.14f, .lowpass_from = 3000, .lowpass_to = 600,
                                   .env = {0.002f, 0.05f, 0.4f, 0.06f}, .volume = 0.5f,
                                   .seed = static_cast<std::uint32_t>(30 + i)}),
        0.3f * static_cast<float>(i));
  return finish(std::move(out));
}

eng::ClipData gulp() {
  // Three glugs start at 0, 0.3 and 0.6 s; the last ends at 0.76 s, which leaves a pause before
  // the clip's end.
  eng::ClipData out = silence(str(clips::kGulp), 1.0f);
  for (int i = 0; i < 3; ++i)
    add(out, synth::sweep("glug", {.from = 260, .to = 520, .seconds = 0.16f, .env = {0.005f, 0.05f, 0.5f, 0.06f},
                                   .volume = 0.4f}),
        0.3f * static_cast<float>(i));
  return finish(std::move(out));
}

// A soft wooden tick for a screen button, in three pitches.
eng::ClipData tap_click(std::string name, float hz) {
  eng::ClipData out = synth::tone(name, {.freq = hz, .seconds = 0.06f, .wave = Wave::Triangle,
                                         .env = {0.001f, 0.025f, 0.2f, 0.03f}, .volume = 0.3f});
  // The burst of noise gives the tap its hard edge. It is shorter than the tone, so the clip stays
  // 0.06 s long, and its seed is fixed, so the takes differ only in pitch.
  add(out, synth::noise("tick", {.seconds = 0.03f, .lowpass_from = 5000, .lowpass_to = 2000, .highpass = 1500,
                                 .env = {0.001f, 0.01f, 0.2f, 0.015f}, .volume = 0.15f, .seed = 17}),
      0);
  return finish(std::move(out));
}

// A little rising "wee!" of two notes for a character lifted up.
eng::ClipData happy(std::string name, int note) {
  // Glides up seven semitones, and the second note lands on the octave: from 72 the sweep reaches
  // 79 and the next note is 84.
  eng::ClipData out = synth::sweep(name, {.from = synth::midi_hz(note), .to = synth::midi_hz(note + 7), .seconds = 0.14f,
                                          .wave = Wave::Sine, .env = {0.004f, 0.05f, 0.6f, 0.05f}, .volume = 0.3f});
  // Begins at 0.12 s, while the 0.14 s sweep is still fading, so the two notes join without a gap.
  add(out, synth::tone("up", {.freq = synth::midi_hz(note + 12), .seconds = 0.12f, .wave = Wave::Triangle,
                              .env = {0.004f, 0.04f, 0.5f, 0.06f}, .volume = 0.25f, .vibrato_hz = 9,
                              .vibrato_depth = 0.02f}),
      0.12f);
  return finish(std::move(out));
}

// A soft thump with a short falling note for a character put down.
eng::ClipData land(std::string name, float from, std::uint32_t seed) {
  // The pitch falls to 0.55 of its start, for example from 330 to about 181 Hz.
  eng::ClipData out = synth::sweep(name, {.from = from, .to = from * 0.55f, .seconds = 0.12f, .wave = Wave::Sine,
                                          .env = {0.002f, 0.05f, 0.4f, 0.05f}, .volume = 0.35f});
  // Low noise under the falling note, started with it and over sooner, so the clip's length is set
  // by the sweep.
  add(out, synth::noise("thud", {.seconds = 0.08f, .lowpass_from = 900, .lowpass_to = 300,
                                 .env = {0.002f, 0.03f, 0.3f, 0.04f}, .volume = 0.25f, .seed = seed}),
      0);
  return finish(std::move(out));
}

}  // namespace

// Each made when first needed; the menu's come first in the background queue.
std::vector<std::shared_ptr<eng::LazyClip>> make_clips() {
  std::vector<std::shared_ptr<eng::LazyClip>> out;
  // Wraps one recipe without running it. The order of the calls below is the order of the list.
  // Only the theme passes a length; the others leave it at 0.
  auto clip = [&](std::string_view name, eng::LazyClip::Make make, float seconds = 0) {
    out.push_back(eng::LazyClip::make(str(name), std::move(make), seconds));
  };
  // The music starts with the menu; its length is known without making it, which is all a
  // silent run asks for.
  clip(clips::kTheme, [] { return synth::sequence(str(clips::kTheme), theme_notes()); },
       synth::sequence_seconds(theme_notes()));
  // From here on the recipes capture no locals or, in the last loop, only copies, because they run
  // long after this function has returned.
  clip(clips::kClick, [] {
    return synth::tone(str(clips::kClick), {.freq = 880, .seconds = 0.05f, .wave = Wave::Square,
                                            .env = {0.001f, 0.02f, 0.3f, 0.02f}, .volume = 0.2f});
  });
  clip(clips::kPickUp, [] {
    return synth::sweep(str(clips::kPickUp), {.from = 420, .to = 900, .seconds = 0.12f, .wave = Wave::Sine,
                                              .env = {0.003f, 0.04f, 0.6f, 0.05f}, .volume = 0.45f});
  });
  clip(clips::kPutDown, [] {
    return synth::sweep(str(clips::kPutDown), {.from = 700, .to = 300, .seconds = 0.13f, .wave = Wave::Triangle,
                                               .env = {0.003f, 0.04f, 0.6f, 0.06f}, .volume = 0.45f});
  });
  clip(clips::kMunch, munch);
  clip(clips::kGulp, gulp);
  clip(clips::kSwish, [] {
    return synth::noise(str(clips::kSwish), {.seconds = 0.35f, .lowpass_from = 1500, .lowpass_to = 6000,
                                             .highpass = 400, .env = {0.08f, 0.1f, 0.5f, 0.15f}, .volume = 0.35f,
                                             .seed = 3});
  });
  // The upper two pitches are about 2.38 and 3.56 times the lowest. Such uneven ratios sound like
  // struck metal, where whole multiples would blend into one note.
  clip(clips::kClang, [] {
    const std::array<float, 3> bell{523.3f, 1244.5f, 1864.7f};
    return synth::chord(str(clips::kClang), bell,
                        {.seconds = 0.5f, .wave = Wave::Square, .env = {0.001f, 0.12f, 0.2f, 0.3f}, .volume = 0.18f});
  });
  // The slow rise of 1.6 s and fall of 2 s turn each 5 s pass into one wave rolling in and drawing
  // back, with the loop's joint in the quiet part.
  clip(clips::kWaves, [] {
    return synth::noise(str(clips::kWaves), {.seconds = 5, .lowpass_from = 1100, .lowpass_to = 450,
                                             .env = {1.6f, 0.6f, 0.55f, 2.0f}, .volume = 0.3f, .seed = 5,
                                             .loopable = true});
  });
  clip(clips::kBoombox, boombox);
  clip(clips::kReef, reef);
  clip(clips::kMermaid, [] {
    return synth::tone(str(clips::kMermaid), {.freq = synth::midi_hz(76), .seconds = 2.5f, .wave = Wave::Sine,
                                              .env = {0.3f, 0.4f, 0.7f, 0.8f}, .volume = 0.3f, .vibrato_hz = 5.5f,
                                              .vibrato_depth = 0.02f});
  });
  // Eleven beats at 96 a minute, so one pass lasts 6.875 s. There is no bass line, only the voice.
  clip(clips::kMermaidTune, [] {
    synth::Sequence tune{.bpm = 96,
                         .melody = {{79, 1}, {76, 0.5f}, {74, 0.5f}, {76, 1}, {72, 1}, {74, 1.5f}, {-1, 0.5f},
                                    {72, 0.5f}, {74, 0.5f}, {76, 1}, {79, 1}, {77, 2}},
                         .bass = {},
                         .melody_voice = {.wave = Wave::Sine, .env = {0.05f, 0.2f, 0.6f, 0.2f}, .volume = 0.3f,
                                          .vibrato_hz = 5, .vibrato_depth = 0.015f}};
    return synth::sequence(str(clips::kMermaidTune), tune);
  });
  // At 82 Hz with a 12 Hz tremolo, both fit a whole number of cycles into the one-second loop, so
  // the end meets the start. Keep the products of rate and length whole when retuning it. The flat
  // envelope avoids a dip in level at each repeat.
  clip(clips::kEngine, [] {
    return synth::tone(str(clips::kEngine), {.freq = 82, .seconds = 1, .wave = Wave::Saw, .env = Envelope::flat(),
                                             .volume = 0.16f, .tremolo_hz = 12, .tremolo_depth = 0.4f,
                                             .loopable = true});
  });
  // Built like the engine but lower and with a slower throb: 55 and 4 whole cycles in the
  // one-second loop.
  clip(clips::kMotor, [] {
    return synth::tone(str(clips::kMotor), {.freq = 55, .seconds = 1, .wave = Wave::Square, .env = Envelope::flat(),
                                            .volume = 0.12f, .tremolo_hz = 4, .tremolo_depth = 0.5f,
                                            .loopable = true});
  });
  // The level is flat because running water must not swell or fade each time the 2 s loop comes
  // round.
  clip(clips::kShower, [] {
    return synth::noise(str(clips::kShower), {.seconds = 2, .lowpass_from = 7000, .lowpass_to = 6000,
                                              .highpass = 1200, .env = Envelope::flat(), .volume = 0.2f, .seed = 13,
                                              .loopable = true});
  });
  clip(clips::kBlip, [] {
    return synth::sweep(str(clips::kBlip), {.from = 600, .to = 1400, .seconds = 0.09f, .wave = Wave::Sine,
                                            .env = {0.002f, 0.03f, 0.5f, 0.04f}, .volume = 0.35f});
  });
  clip(clips::kSplash, [] {
    return synth::noise(str(clips::kSplash), {.seconds = 0.6f, .lowpass_from = 6000, .lowpass_to = 700,
                                              .env = {0.005f, 0.15f, 0.4f, 0.3f}, .volume = 0.45f, .seed = 9});
  });
  clip(clips::kThrow, [] {
    return synth::sweep(str(clips::kThrow), {.from = 300, .to = 1200, .seconds = 0.3f, .wave = Wave::Sine,
                                             .env = {0.02f, 0.1f, 0.5f, 0.12f}, .volume = 0.3f});
  });
  // A rising C major chord, the notes 0.08 s apart and each 0.4 s long, so they overlap into one
  // bright flourish.
  clip(clips::kCatch, [] {
    const std::array<float, 3> up{synth::midi_hz(72), synth::midi_hz(76), synth::midi_hz(79)};
    return synth::arpeggio(str(clips::kCatch), up, 0.08f,
                           {.seconds = 0.4f, .wave = Wave::Triangle, .env = Envelope::pluck(), .volume = 0.35f});
  });
  // The three takes are the chords C major, G major and A minor, given as MIDI notes from low to
  // high, which is the order of the strum.
  clip(clips::kGuitar[0], [] { return guitar(str(clips::kGuitar[0]), {55, 60, 64, 67, 72}); });
  clip(clips::kGuitar[1], [] { return guitar(str(clips::kGuitar[1]), {55, 59, 62, 67, 71}); });
  clip(clips::kGuitar[2], [] { return guitar(str(clips::kGuitar[2]), {57, 60, 64, 69, 72}); });
  // Each pattern has sixteen steps, which is two bars of four beats. The takes differ in tempo as
  // well as in rhythm.
  clip(clips::kDrums[0], [] { return groove(str(clips::kDrums[0]), "kshkkshkkshkksss", 120); });
  clip(clips::kDrums[1], [] { return groove(str(clips::kDrums[1]), "xhshxxshxhshxsss", 132); });
  clip(clips::kDrums[2], [] { return groove(str(clips::kDrums[2]), "k-s-k-s-kks-kss-", 110); });
  clip(clips::kKnock, [] {
    eng::ClipData out = synth::tone(str(clips::kKnock), {.freq = 220, .seconds = 0.09f, .wave = Wave::Triangle,
                                                         .env = {0.001f, 0.03f, 0.2f, 0.04f}, .volume = 0.4f});
    // The second knock is slightly higher and quieter. It starts at 0.13 s, after the first has
    // ended at 0.09 s, and the gap is the silence add fills in.
    add(out, synth::tone("knock2", {.freq = 240, .seconds = 0.09f, .wave = Wave::Triangle,
                                    .env = {0.001f, 0.03f, 0.2f, 0.04f}, .volume = 0.35f}),
        0.13f);
    return finish(std::move(out));
  });
  // The spring comes from the deep vibrato: 14 wobbles a second for 0.35 s is about five swings of
  // the pitch.
  clip(clips::kBoing, [] {
    return synth::tone(str(clips::kBoing), {.freq = 260, .seconds = 0.35f, .wave = Wave::Sine,
                                            .env = {0.003f, 0.1f, 0.5f, 0.15f}, .volume = 0.35f, .vibrato_hz = 14,
                                            .vibrato_depth = 0.08f});
  });
  // A C major chord from the top down. With 0.25 s between the notes and 0.8 s for each, the
  // earlier ones ring on under the later.
  clip(clips::kChime, [] {
    const std::array<float, 4> bell{synth::midi_hz(84), synth::midi_hz(79), synth::midi_hz(76), synth::midi_hz(72)};
    return synth::arpeggio(str(clips::kChime), bell, 0.25f,
                           {.seconds = 0.8f, .wave = Wave::Sine, .env = {0.002f, 0.2f, 0.3f, 0.5f}, .volume = 0.3f});
  });
  clip(clips::kCreak, [] {
    return synth::sweep(str(clips::kCreak), {.from = 180, .to = 420, .seconds = 0.4f, .wave = Wave::Saw,
                                             .env = {0.03f, 0.1f, 0.5f, 0.15f}, .volume = 0.12f});
  });
  // Six bubbles 0.11 s apart, the last ending at 0.62 s. Their starting pitches run 350, 410 and
  // 470 Hz, twice over.
  clip(clips::kBubbles, [] {
    eng::ClipData out = silence(str(clips::kBubbles), 0.8f);
    for (int i = 0; i < 6; ++i)
      add(out, synth::sweep("blub", {.from = 350.0f + 60.0f * static_cast<float>(i % 3), .to = 900, .seconds = 0.07f,
                                     .env = {0.003f, 0.03f, 0.4f, 0.03f}, .volume = 0.3f}),
          0.11f * static_cast<float>(i));
    return finish(std::move(out));
  });
  clip(clips::kRustle, [] {
    return synth::noise(str(clips::kRustle), {.seconds = 0.3f, .lowpass_from = 4000, .lowpass_to = 2500,
                                              .highpass = 1200, .env = {0.03f, 0.08f, 0.5f, 0.12f}, .volume = 0.3f,
                                              .seed = 23});
  });
  clip(clips::kClack, [] {
    return synth::noise(str(clips::kClack), {.seconds = 0.08f, .lowpass_from = 3000, .lowpass_to = 1200,
                                             .highpass = 300, .env = {0.001f, 0.02f, 0.3f, 0.04f}, .volume = 0.45f,
                                             .seed = 29});
  });
  // Climbs C, E, G and the next C at 0.07 s a note, faster and higher than the catch, so that it
  // reads as a sparkle.
  clip(clips::kTwinkle, [] {
    const std::array<float, 4> up{synth::midi_hz(84), synth::midi_hz(88), synth::midi_hz(91), synth::midi_hz(96)};
    return synth::arpeggio(str(clips::kTwinkle), up, 0.07f,
                           {.seconds = 0.3f, .wave = Wave::Sine, .env = Envelope::pluck(), .volume = 0.25f});
  });
  // Starting values for the three takes, matched by index to the clip names below: the click's
  // pitch and the landing's first pitch in hertz, the lift's first note in MIDI numbers.
  const float ticks[3] = {1320, 1480, 1175};
  const int lifts[3] = {72, 74, 76};
  const float lands[3] = {330, 294, 370};
  for (std::size_t i = 0; i < 3; ++i) {
    // The index and the array are captured by copy. The recipe may run after this function is
    // gone, when references to them would dangle.
    clip(clips::kTapClick[i], [i, ticks] { return tap_click(str(clips::kTapClick[i]), ticks[i]); });
    clip(clips::kHappy[i], [i, lifts] { return happy(str(clips::kHappy[i]), lifts[i]); });
    // The seeds 40, 41 and 42 give each landing its own thud.
    clip(clips::kLand[i], [i, lands] { return land(str(clips::kLand[i]), lands[i], static_cast<std::uint32_t>(40 + i)); });
  }
  return out;
}

// The clips never change, so each is synthesised at most once per process (tests build many
// worlds), when first played or on the background worker.
void add_sounds(eng::Audio& audio) {
  // Built on the first call, which C++ guards against several threads entering at once, and kept
  // until the process ends. Later calls add the same shared clips, so one that has been made for
  // one world is ready for the next.
  static const std::vector<std::shared_ptr<eng::LazyClip>> clips = make_clips();
  for (const auto& c : clips) audio.add_clip(c);
}

}  // namespace ts::scene
