// Small sound synthesis: the game's pops, chimes, splashes, engine hums and music loop are
// made from these at start. Every function is deterministic (noise comes from a seeded
// generator), returns mono samples in [-1, 1] and never reads the clock or global state.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio.h"

namespace eng::synth {

inline constexpr int kRate = 44100;  // samples per second of every clip made here

enum class Wave { Sine, Square, Triangle, Saw };

// Attack, decay and release in seconds; sustain is a level (0..1) held until the release,
// which ends the sound exactly at its length.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.08f;

  static constexpr Envelope flat() { return {0.004f, 0, 1, 0.004f}; }
  static constexpr Envelope pluck() { return {0.002f, 0.12f, 0.25f, 0.1f}; }
  // Level at `t` seconds into a sound `length` seconds long.
  float level(float t, float length) const;
};

struct Tone {
  float freq = 440;  // Hz
  float seconds = 0.2f;
  Wave wave = Wave::Sine;
  Envelope env{};
  float volume = 0.5f;
  float vibrato_hz = 0;     // pitch wobble
  float vibrato_depth = 0;  // share of the frequency (0.02 = 2 %)
  float tremolo_hz = 0;     // loudness wobble
  float tremolo_depth = 0;  // 0..1
  // Rounds the length to whole cycles of the wave and the wobbles, so that the clip loops
  // without a click (an engine hum). Use with Envelope::flat().
  bool loopable = false;
};

// One note.
ClipData tone(std::string name, const Tone& t);

// A pitch glide from `from` to `to` Hz (a pop going up, a whistle going down).
struct Sweep {
  float from = 300;
  float to = 900;
  float seconds = 0.15f;
  Wave wave = Wave::Sine;
  Envelope env{};
  float volume = 0.5f;
  bool exponential = true;  // even steps in pitch rather than in Hz
};
ClipData sweep(std::string name, const Sweep& s);

// Filtered noise: a splash, a rustle, sand, a shower. The one-pole low-pass cutoff glides from
// `lowpass_from` to `lowpass_to` (0: no low-pass); `highpass` removes rumble below it (0: off).
struct Noise {
  float seconds = 0.4f;
  float lowpass_from = 4000;
  float lowpass_to = 800;
  float highpass = 0;
  Envelope env{0.005f, 0.1f, 0.5f, 0.2f};
  float volume = 0.5f;
  std::uint32_t seed = 1;
  bool loopable = false;  // fades the end into the start so the clip loops without a click
};
ClipData noise(std::string name, const Noise& n);

// Notes sounding together (`base.freq` is ignored).
ClipData chord(std::string name, std::span<const float> freqs, const Tone& base);
// Notes one after another, `step` seconds apart, each ringing for `base.seconds`.
ClipData arpeggio(std::string name, std::span<const float> freqs, float step, const Tone& base);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float midi_hz(int note);

// A short music loop: a melody and a bass line of notes on a beat grid. The loop is as long as
// the melody; the bass repeats or is cut to fit, and note tails that run past the end wrap
// round to the start, so the clip loops seamlessly.
struct Note {
  int midi = -1;  // below 0: a rest
  float beats = 1;
};
struct Sequence {
  float bpm = 112;
  std::vector<Note> melody;
  std::vector<Note> bass;
  Tone melody_voice{.wave = Wave::Triangle, .env = Envelope::pluck(), .volume = 0.35f};
  Tone bass_voice{.wave = Wave::Sine, .env = {0.004f, 0.1f, 0.6f, 0.08f}, .volume = 0.4f};
  float gap = 0.1f;  // share of each note left silent before the next one
};
ClipData sequence(std::string name, const Sequence& seq);
// The length of what `sequence` makes of `seq`, without making it.
float sequence_seconds(const Sequence& seq);

// Adds `b` into `a` (starting `offset` seconds in, growing `a` when needed) and keeps the sum
// in range. Both must have the same rate.
void mix_into(ClipData& a, const ClipData& b, float offset = 0, float gain = 1);

}  // namespace eng::synth
