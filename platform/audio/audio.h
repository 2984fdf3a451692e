// Audio sources found by object name, and the backend that makes them sound.
// Clips are named; the backend holds their samples (synthesised by the game's content when
// first needed). The recording backend keeps a list of what was played, for tests and the dump.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace eng {

class AudioSource;

// One synthesised or loaded clip, mono at `rate` Hz. It is made in float (`samples`, in
// [-1, 1]) and kept as signed 16-bit (`pcm`), half the memory: `pack()` converts once, when
// the clip is added or made, and frees the float samples.
struct ClipData {
  std::string name;
  int rate = 44100;
  std::vector<float> samples;
  std::vector<std::int16_t> pcm{};  // (an initialiser, so that {name, rate, samples} stays complete)
  // Samples of the clip, in whichever form it holds.
  std::size_t frames() const { return pcm.empty() ? samples.size() : pcm.size(); }
  float seconds() const { return rate > 0 ? static_cast<float>(frames()) / static_cast<float>(rate) : 0.0f; }
  // Float samples become 16-bit (clamped to [-1, 1], rounded); a packed clip stays as it is.
  void pack();
};

// A clip made when it is first needed (its first play, or a question about its length), or
// before that on the background worker. Once made it never changes, so one clip can serve
// every world of the process.
class LazyClip {
 public:
  using Make = std::function<ClipData()>;
  // The clip is queued for the background worker at once. `seconds`, when known beforehand
  // (above 0), answers questions about the length without making the clip.
  static std::shared_ptr<LazyClip> make(std::string name, Make make, float seconds = 0);
  LazyClip(std::string name, Make make, float seconds = 0)
      : name_(std::move(name)), seconds_(seconds), make_(std::move(make)) {}

  const std::string& name() const { return name_; }
  // The clip, made now if it is still due (it takes the name given here). Safe from any thread.
  const ClipData& get();
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // Made first only when the length was not given.
  float seconds() { return !ready() && seconds_ > 0 ? seconds_ : get().seconds(); }
  // The length given beforehand; 0 when none was.
  float given_seconds() const { return seconds_; }
  // Asks the background worker to make it before anything else waiting.
  void hurry(const std::shared_ptr<LazyClip>& self);

 private:
  std::string name_;
  float seconds_;
  std::mutex mutex_;
  Make make_;
  ClipData clip_;
  std::atomic<bool> ready_{false};
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void load(const ClipData& clip) = 0;
  // A clip whose samples stay as they are for as long as `clip` lives: a backend that can play
  // them where they are keeps the clip instead of a copy of its samples.
  virtual void load_shared(std::shared_ptr<const ClipData> clip) {
    if (clip) load(*clip);
  }
  // `voice` identifies the source; a one-shot plays beside whatever the source plays.
  virtual void play(const void* voice, const std::string& clip, bool loop, float volume) = 0;
  virtual void play_one_shot(const void* voice, const std::string& clip, float volume) = 0;
  virtual void stop(const void* voice) = 0;
  virtual void pause(const void* voice) = 0;
  virtual void pause_all(bool paused) = 0;
  virtual void update(float /*real_dt*/) {}
  // False for a backend that never sounds: clips then need not be made before they play.
  virtual bool needs_samples() const { return true; }
};

class Audio {
 public:
  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Clips already added are loaded into the new backend; null means the silent one.
  void set_backend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // Adding a clip of a name already known replaces it.
  void add_clip(ClipData clip);
  // A clip made on first use; it reaches the backend once made (by then, or in a later update).
  void add_clip(std::shared_ptr<LazyClip> clip);
  bool has_clip(std::string_view name) const;
  float clip_seconds(std::string_view name) const;  // 0 when unknown

  // Pauses or resumes everything (window focus, the game's pause). While paused, playing
  // sources keep their place and count as playing; their time stands still.
  void pause_all(bool paused);
  bool paused() const { return paused_; }

  // What was played, as "play DownSound", "oneshot DrumSound drum2", "stop BGSound",
  // "pause MusicSound": object names, kept for tests and the scene dump.
  const std::vector<std::string>& events() const { return events_; }
  void record(std::string event);
  void clear_events() { events_.clear(); }
  // Keeps at most this many events (oldest dropped), so a long session does not grow without end.
  void set_event_capacity(std::size_t n) { event_capacity_ = n > 0 ? n : 1; }

  // Called by World::step after the frame's updates: advances every playing source by the
  // real frame time (sounds play in real time, whatever the game's time scale).
  void update(float real_dt);

  // Sources whose clip is still being made, to start sounding once it is.
  std::size_t waiting() const { return waiting_.size(); }

 private:
  friend class AudioSource;
  void add_source(AudioSource& s);
  void remove_source(const AudioSource& s);

  struct Clip {
    std::shared_ptr<const ClipData> data;  // a clip added whole
    std::shared_ptr<LazyClip> lazy;        // or one made on first use
    bool loaded = false;                   // the backend has it
    // Made now if need be; shared with the backend, which may play the samples where they are.
    std::shared_ptr<const ClipData> shared() const {
      return lazy ? std::shared_ptr<const ClipData>(lazy, &lazy->get()) : data;
    }
    float seconds() const { return lazy ? lazy->seconds() : data ? data->seconds() : 0.0f; }
  };
  // The clip's length in seconds (0 when unknown), made and handed to the backend first.
  float prepare(std::string_view name);
  // The length of a clip that may start late (its length was given beforehand, as music's is)
  // and is not made yet: the worker is asked to make it first. 0 for any other clip.
  float late_start(std::string_view name);
  void start_waiting();
  Clip& slot(const std::string& name);  // the entry for `name`, its old clip no longer counted
  void load_ready_clip();

  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, Clip, std::less<>> clips_;
  std::size_t unloaded_ = 0;  // lazy clips the backend does not have yet
  std::uint64_t made_seen_ = 0;  // lazy clips made (process-wide) when none was left to load
  std::vector<std::string> events_;
  std::size_t event_capacity_ = 10000;
  // Weak, so that a source that vanished without its destroy hook (world teardown) is skipped.
  std::vector<Ref<AudioSource>> sources_;
  std::vector<Ref<AudioSource>> waiting_;  // playing, their clip not made yet
  bool paused_ = false;
};

// Every call is recorded in Audio::events() under the object's name, also when the clip is
// unknown or empty (then nothing sounds). Music (a clip whose length is given beforehand) that
// is not made yet does not hold up the frame: the source counts as playing at once and sounds
// as soon as the background worker has made the clip. Playing needs the source enabled and active; the
// source stops when it is disabled, and `play_on_awake` starts it each time it is enabled.
class AudioSource : public Component {
  ENG_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  // Copies the settings; a copy starts silent.
  AudioSource(const AudioSource& o)
      : Component(o), clip(o.clip), loop(o.loop), volume(o.volume), play_on_awake(o.play_on_awake) {}

  std::string clip;
  bool loop = false;
  float volume = 1;
  bool play_on_awake = false;

  void play();  // (re)starts `clip` from its beginning, also after a pause
  void play_one_shot(const std::string& clip_name, float volume_scale = 1);  // beside the clip
  void stop();   // the clip and every one-shot
  void pause();  // until the next play(); a paused source is not playing
  // True while the clip has time left (always when looping) or a one-shot is still sounding.
  bool is_playing() const;
  bool paused() const { return paused_; }

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend class Audio;
  void tick(float real_dt, long frame);
  void silence();
  Audio& audio() const;

  bool playing_ = false;
  bool paused_ = false;
  bool waiting_ = false;  // playing, but its clip is still being made: it sounds once made
  float length_ = 0;      // seconds of the clip that plays
  float remaining_ = 0;   // seconds left of it (wraps around when looping)
  float shot_left_ = 0;   // seconds left of the longest one-shot
  // The frame a sound started in: that frame's time had passed before it started.
  long clip_frame_ = -1;
  long shot_frame_ = -1;
  bool registered_ = false;
};

// A backend that plays nothing: what tests and the headless runner use.
class SilentAudioBackend : public AudioBackend {
 public:
  void load(const ClipData&) override {}
  void play(const void*, const std::string&, bool, float) override {}
  void play_one_shot(const void*, const std::string&, float) override {}
  void stop(const void*) override {}
  void pause(const void*) override {}
  void pause_all(bool) override {}
  bool needs_samples() const override { return false; }
};

}  // namespace eng
