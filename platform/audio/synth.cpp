/*
 * Builds clips by arithmetic: an oscillator or seeded noise gives raw samples, an envelope shapes
 * them, and the result is left as float samples at kRate. tone() is the building block: chord(),
 * arpeggio() and sequence() call it for their notes, add the results, and only then bring the peak
 * down, so a sum may pass 1 on the way. Lengths in seconds become sample counts through
 * sample_count(), which keeps sequence_seconds() equal to what sequence() makes.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kMaxSeconds = 120;  // no clip of the game is longer; guards against a slip

// Written as a negated test so that NaN, like zero and negative lengths, gives 0 samples. Rounds
// to the nearest sample: 0.05 s gives 2205.
std::size_t sample_count(float seconds) {
  if (!(seconds > 0)) return 0;
  return static_cast<std::size_t>(std::lround(std::min(seconds, kMaxSeconds) * static_cast<float>(kRate)));
}

ClipData empty_clip(std::string name, std::size_t n) {
  ClipData c;
  c.name = std::move(name);
  c.rate = kRate;
  c.samples.assign(n, 0.0f);
  return c;
}

// One cycle of the wave at phase p in [0, 1).
float wave_at(Wave w, float p) {
  switch (w) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    case Wave::Square: {
      // A rounded square: far less harsh (and less aliased) than a hard one.
      static const float norm = std::tanh(3.0f);
      // Dividing by tanh(3), the largest value the numerator reaches, brings the peaks back to
      // exactly 1.
      return std::tanh(3.0f * std::sin(kTwoPi * p)) / norm;
    }
    case Wave::Triangle: return 1.0f - 4.0f * std::fabs(p - 0.5f);
    case Wave::Saw: return 2.0f * p - 1.0f;
  }
  return 0;
}

float peak(const std::vector<float>& s) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  return m;
}

// Only ever lowers the level: a clip already at or below the target keeps its own loudness. A
// target of 0 silences it.
void scale_to_peak(std::vector<float>& s, float target) {
  const float m = peak(s);
  if (m <= target || m <= 0) return;
  const float k = target / m;
  for (float& v : s) v *= k;
}

void add_at(std::vector<float>& a, const std::vector<float>& b, std::size_t start, float gain) {
  if (a.size() < start + b.size()) a.resize(start + b.size(), 0.0f);
  for (std::size_t i = 0; i < b.size(); ++i) a[start + i] += gain * b[i];
}

void clamp_all(std::vector<float>& s) {
  for (float& v : s) v = std::clamp(v, -1.0f, 1.0f);
}

// xorshift32: the same noise on every machine and every run.
struct Rng {
  std::uint32_t state;
  // A zero state would stay zero through every shift and xor, so seed 0 is swapped for a fixed
  // non-zero one.
  explicit Rng(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
  float next() {  // [-1, 1)
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly: 0 to 16777215, divided by 8388608, gives [0, 2) before
    // the shift down.
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

float rounded_rate(float hz, float seconds) {
  if (hz <= 0 || seconds <= 0) return hz;
  return std::max(1.0f, std::round(hz * seconds)) / seconds;
}

// Inlined into the synthesis loops, which ask for it once a sample.
[[gnu::always_inline]] inline float level_at(const Envelope& e, float t, float length) {
  if (t < 0 || t >= length) return 0;
  float l;
  if (e.attack > 0 && t < e.attack) {
    l = t / e.attack;
  } else if (e.decay > 0 && t < e.attack + e.decay) {
    l = 1.0f - (1.0f - e.sustain) * (t - e.attack) / e.decay;
  } else {
    l = e.sustain;
  }
  const float rel_start = length - e.release;
  // The release multiplies the level instead of replacing it, so there is no jump when it begins
  // during attack or decay. With the default envelope and a length of 0.2 s, t = 0.16 gives 0.7 *
  // 0.04 / 0.08 = 0.35. A sound shorter than its release is already fading at its first sample.
  if (e.release > 0 && t > rel_start) l *= (length - t) / e.release;
  return std::clamp(l, 0.0f, 1.0f);
}

}  // namespace

float Envelope::level(float t, float length) const { return level_at(*this, t, length); }

float midi_hz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

namespace {

template <Wave W>
float wave_of(float p) {
  if constexpr (W == Wave::Sine) {
    return std::sin(kTwoPi * p);
  } else if constexpr (W == Wave::Square) {
    return wave_at(Wave::Square, p);
  } else if constexpr (W == Wave::Triangle) {
    return 1.0f - 4.0f * std::fabs(p - 0.5f);
  } else {
    return 2.0f * p - 1.0f;
  }
}

struct ToneRates {
  float seconds, freq, vib_hz, trem_hz;
};

// A tone's samples, one loop for each wave so that the choice is made once, not per sample.
template <Wave W>
void render_tone(std::vector<float>& out, const Tone& t, const ToneRates& r) {
  const float dt = 1.0f / static_cast<float>(kRate);
  const bool vibrato = t.vibrato_depth > 0 && r.vib_hz > 0;
  const bool tremolo = t.tremolo_depth > 0 && r.trem_hz > 0;
  // Phase is summed step by step rather than computed from time, so the wave stays continuous
  // while vibrato changes the frequency. Double precision keeps rounding from building up over a
  // long clip.
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float time = static_cast<float>(i) * dt;
    float f = r.freq;
    if (vibrato) f *= 1.0f + t.vibrato_depth * std::sin(kTwoPi * r.vib_hz * time);
    float amp = t.volume * level_at(t.env, time, r.seconds);
    // The factor swings between 1 and 1 - depth, starting at 1: a depth of 0.4 dips to 0.6.
    if (tremolo) amp *= 1.0f - t.tremolo_depth * 0.5f * (1.0f - std::cos(kTwoPi * r.trem_hz * time));
    out[i] = std::clamp(amp * wave_of<W>(static_cast<float>(phase)), -1.0f, 1.0f);
    phase += static_cast<double>(f) * dt;
    // A vibrato depth above 1 can make the frequency negative for a moment; floor brings the phase
    // back into [0, 1) from either side.
    if (phase >= 1 || phase < 0) phase -= std::floor(phase);
  }
}

}  // namespace

ClipData tone(std::string name, const Tone& t) {
  ToneRates r{t.seconds, t.freq, t.vibrato_hz, t.tremolo_hz};
  std::size_t n = sample_count(r.seconds);
  if (t.loopable && n > 0 && r.freq > 0) {
    // Whole cycles of the wave over a whole number of samples, and whole wobbles too.
    const float cycles = std::max(1.0f, std::round(r.freq * r.seconds));
    // The length is taken back from the sample count, so the cycles fit the samples really
    // written. For 100.7 Hz over 0.5 s, 50.35 cycles become 50 in 22050 samples, and the pitch
    // becomes 100 Hz. Whole vibrato cycles cancel out, so they leave the phase at the seam
    // undisturbed.
    r.seconds = static_cast<float>(n) / static_cast<float>(kRate);
    r.freq = cycles / r.seconds;
    r.vib_hz = rounded_rate(r.vib_hz, r.seconds);
    r.trem_hz = rounded_rate(r.trem_hz, r.seconds);
  }
  ClipData c = empty_clip(std::move(name), n);
  switch (t.wave) {
    case Wave::Sine: render_tone<Wave::Sine>(c.samples, t, r); break;
    case Wave::Square: render_tone<Wave::Square>(c.samples, t, r); break;
    case Wave::Triangle: render_tone<Wave::Triangle>(c.samples, t, r); break;
    case Wave::Saw: render_tone<Wave::Saw>(c.samples, t, r); break;
  }
  return c;
}

ClipData sweep(std::string name, const Sweep& s) {
  const std::size_t n = sample_count(s.seconds);
  ClipData c = empty_clip(std::move(name), n);
  const float dt = 1.0f / static_cast<float>(kRate);
  // Both ends are held at 1 Hz or more, which keeps the ratio in the exponential glide finite and
  // positive.
  const float from = std::max(1.0f, s.from);
  const float to = std::max(1.0f, s.to);
  double phase = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float time = static_cast<float>(i) * dt;
    const float u = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    // Halfway from 300 to 900 Hz, the exponential glide is at about 520 Hz and the linear one at
    // 600.
    const float f = s.exponential ? from * std::pow(to / from, u) : from + (to - from) * u;
    c.samples[i] = s.volume * level_at(s.env, time, s.seconds) * wave_at(s.wave, static_cast<float>(phase));
    phase += static_cast<double>(f) * dt;
    phase -= std::floor(phase);
  }
  clamp_all(c.samples);
  return c;
}

ClipData noise(std::string name, const Noise& nz) {
  const std::size_t n = sample_count(nz.seconds);
  // A loopable clip renders a little past its end and folds that tail onto its start.
  const std::size_t fold = nz.loopable ? std::min<std::size_t>(sample_count(0.05f), n / 4) : 0;
  std::vector<float> raw(n + fold);
  Rng rng(nz.seed);
  const float rate = static_cast<float>(kRate);
  const float hp_alpha = nz.highpass > 0 ? 1.0f - std::exp(-kTwoPi * nz.highpass / rate) : 0.0f;
  float lp = 0, hp_lp = 0;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    float x = rng.next();
    if (nz.lowpass_from > 0) {
      // The tail lies past the end of the glide, so u is held at 1 there and the cutoff stays at
      // its final value.
      const float u = n > 1 ? std::min(1.0f, static_cast<float>(i) / static_cast<float>(n - 1)) : 0.0f;
      const float to = nz.lowpass_to > 0 ? nz.lowpass_to : nz.lowpass_from;
      const float fc = nz.lowpass_from * std::pow(to / nz.lowpass_from, u);
      const float a = 1.0f - std::exp(-kTwoPi * fc / rate);
      lp += a * (x - lp);
      x = lp;
    }
    if (hp_alpha > 0) {
      hp_lp += hp_alpha * (x - hp_lp);
      // High-pass by subtraction: hp_lp follows the slow part of the signal, and what remains is
      // the fast part.
      x -= hp_lp;
    }
    raw[i] = x;
  }
  for (std::size_t i = 0; i < fold; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fold);
    // At i = 0 the weight is 0, so the first sample becomes raw[n], the one generated right after
    // the last sample kept. That makes the seam continuous; the start then fades back to its own
    // noise.
    raw[i] = raw[i] * w + raw[n + i] * (1.0f - w);
  }
  raw.resize(n);
  // Filtering makes the noise quieter; bring its peak back to full scale before the envelope.
  const float m = peak(raw);
  const float k = m > 0 ? 1.0f / m : 0.0f;
  ClipData c = empty_clip(std::move(name), n);
  const float dt = 1.0f / rate;
  for (std::size_t i = 0; i < n; ++i) {
    // A loopable clip ignores the envelope, since an attack and release would be heard as a dip at
    // every repeat.
    const float env = nz.loopable ? nz.volume : nz.volume * level_at(nz.env, static_cast<float>(i) * dt, nz.seconds);
    c.samples[i] = raw[i] * k * env;
  }
  clamp_all(c.samples);
  return c;
}

ClipData chord(std::string name, std::span<const float> freqs, const Tone& base) {
  ClipData c = empty_clip(std::move(name), sample_count(base.seconds));
  for (float f : freqs) {
    Tone t = base;
    t.freq = f;
    // Loop rounding would shift each pitch to fit the length and detune the notes against each
    // other.
    t.loopable = false;
    add_at(c.samples, tone({}, t).samples, 0, 1.0f);
  }
  // The sum is brought down to the volume of a single note, however many notes sound. A negative
  // volume counts as 0 and gives silence.
  scale_to_peak(c.samples, std::max(base.volume, 0.0f));
  return c;
}

ClipData arpeggio(std::string name, std::span<const float> freqs, float step, const Tone& base) {
  ClipData c = empty_clip(std::move(name), 0);
  step = std::max(step, 0.0f);
  for (std::size_t k = 0; k < freqs.size(); ++k) {
    Tone t = base;
    t.freq = freqs[k];
    t.loopable = false;
    // The buffer grows as notes are added, so the clip ends with the last note's ring. No
    // frequencies give an empty clip, and a step of 0 stacks the notes like a chord.
    add_at(c.samples, tone({}, t).samples, sample_count(step * static_cast<float>(k)), 1.0f);
  }
  scale_to_peak(c.samples, std::max(base.volume, 0.0f));
  return c;
}

namespace {

float beats_of(const std::vector<Note>& notes) {
  float b = 0;
  for (const Note& n : notes) b += std::max(n.beats, 0.0f);
  return b;
}
float beat_of(const Sequence& seq) { return seq.bpm > 0 ? 60.0f / seq.bpm : 0.5f; }
// The bass sets the length only when the melody has no beats at all.
float loop_beats(const Sequence& seq) {
  const float total = beats_of(seq.melody);
  return total > 0 ? total : beats_of(seq.bass);
}

}  // namespace

float sequence_seconds(const Sequence& seq) {
  return static_cast<float>(sample_count(loop_beats(seq) * beat_of(seq))) / static_cast<float>(kRate);
}

ClipData sequence(std::string name, const Sequence& seq) {
  const float beat = beat_of(seq);
  const float total = loop_beats(seq);
  const std::size_t n = sample_count(total * beat);
  ClipData c = empty_clip(std::move(name), n);
  if (n == 0) return c;

  // Tunes repeat their notes: each voice, pitch and length is synthesised once.
  struct Made {
    // Compared by address: the two voices live in `seq` for the whole call, so the pointer is
    // enough to tell them apart.
    const Tone* voice;
    int midi;
    float beats;
    std::vector<float> samples;
  };
  std::vector<Made> made;
  auto note_samples = [&](const Tone& voice, int midi, float len_beats) -> const std::vector<float>& {
    for (const Made& m : made)
      if (m.voice == &voice && m.midi == midi && m.beats == len_beats) return m.samples;
    Tone t = voice;
    t.freq = midi_hz(midi);
    // The gap shortens the sound, not the grid: one beat at 120 bpm with a gap of 0.1 sounds for
    // 0.45 s of its 0.5 s. The clamp leaves at least a tenth of the note.
    t.seconds = len_beats * beat * (1.0f - std::clamp(seq.gap, 0.0f, 0.9f));
    t.loopable = false;
    made.push_back({&voice, midi, len_beats, tone({}, t).samples});
    // This reference holds only until the next push_back, which may move the entries; `put` is
    // done with it before asking for another note.
    return made.back().samples;
  };

  // Renders one note starting `at_beats` in; what runs past the loop's end wraps to its start.
  auto put = [&](const Tone& voice, const Note& note, float at_beats, float max_beats) {
    const float len_beats = std::min(note.beats, max_beats);
    if (note.midi < 0 || len_beats <= 0) return;
    const std::vector<float>& samples = note_samples(voice, note.midi, len_beats);
    const std::size_t start = static_cast<std::size_t>(std::lround(at_beats * beat * static_cast<float>(kRate)));
    // Rounding can place a late note exactly at n, which the modulo turns into 0.
    std::size_t at = start % n;
    for (float x : samples) {
      c.samples[at] += x;
      if (++at == n) at = 0;
    }
  };

  float at = 0;
  for (const Note& note : seq.melody) {
    put(seq.melody_voice, note, at, note.beats);
    // Rests advance the time too, and negative lengths count as 0, just as in beats_of, so the
    // melody ends at `total`.
    at += std::max(note.beats, 0.0f);
  }
  // Without this check, a bass with no positive beats would never advance `at` and the loop would
  // not end; an empty one would also take a modulo by 0.
  if (beats_of(seq.bass) > 0) {
    at = 0;
    for (std::size_t i = 0; at < total; i = (i + 1) % seq.bass.size()) {
      const Note& note = seq.bass[i];
      if (note.beats <= 0) continue;
      // With an 8-beat melody and a single 3-beat bass note, the bass starts at 0, 3 and 6, and
      // the last one gets 2 beats.
      put(seq.bass_voice, note, at, total - at);  // the last bass note is cut at the loop's end
      at += note.beats;
    }
  }
  scale_to_peak(c.samples, 0.9f);
  return c;
}

void mix_into(ClipData& a, const ClipData& b, float offset, float gain) {
  if (a.samples.empty() && a.rate != b.rate) a.rate = b.rate;
  add_at(a.samples, b.samples, sample_count(offset), gain);
  // Clamping, unlike scaling, leaves the loudness of what was already in `a` unchanged where the
  // sum fits.
  clamp_all(a.samples);
}

}  // namespace eng::synth
