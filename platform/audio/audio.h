// Audio sources found by object name, and the backend that makes them sound.
// Clips are named; the backend holds their samples (synthesised at start by the game's
// content). The recording backend keeps a list of what was played, for tests and the dump.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/component.h"

namespace eng {

class AudioSource;

// One synthesised or loaded clip: mono float samples at `rate` Hz.
struct ClipData {
  std::string name;
  int rate = 44100;
  std::vector<float> samples;
  float seconds() const { return rate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(rate) : 0.0f; }
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void load(const ClipData& clip) = 0;
  // `voice` identifies the source; a one-shot plays beside whatever the source plays.
  virtual void play(const void* voice, const std::string& clip, bool loop, float volume) = 0;
  virtual void play_one_shot(const void* voice, const std::string& clip, float volume) = 0;
  virtual void stop(const void* voice) = 0;
  virtual void pause(const void* voice) = 0;
  virtual void pause_all(bool paused) = 0;
  virtual void update(float /*real_dt*/) {}
};

class Audio {
 public:
  Audio();
  ~Audio();

  void set_backend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  void add_clip(ClipData clip);
  bool has_clip(std::string_view name) const;
  float clip_seconds(std::string_view name) const;  // 0 when unknown

  // Pauses or resumes everything (window focus, the game's pause).
  void pause_all(bool paused);
  bool paused() const { return paused_; }

  // What was played, as "play DownSound", "oneshot DrumSound drum2", "stop BGSound",
  // "pause MusicSound": object names, kept for tests and the scene dump.
  const std::vector<std::string>& events() const { return events_; }
  void record(std::string event);
  void clear_events() { events_.clear(); }

  void update(float real_dt);

 private:
  friend class AudioSource;
  std::unique_ptr<AudioBackend> backend_;
  std::unordered_map<std::string, float> clip_seconds_;
  std::vector<std::string> events_;
  std::vector<AudioSource*> sources_;
  bool paused_ = false;
};

class AudioSource : public Component {
  ENG_COMPONENT(AudioSource)
 public:
  std::string clip;
  bool loop = false;
  float volume = 1;
  bool play_on_awake = false;

  void play();
  void play_one_shot(const std::string& clip_name, float volume_scale = 1);
  void stop();
  void pause();
  bool is_playing() const;

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 private:
  friend class Audio;
  void tick(float real_dt);
  bool playing_ = false;
  bool paused_ = false;
  float remaining_ = 0;  // seconds left of a non-looping clip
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
};

}  // namespace eng
