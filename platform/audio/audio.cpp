/*
 * Plays named clips through a backend and times each source itself, so is_playing() answers from
 * counters here and not from the device. Clips are kept as 16-bit samples, either given whole or
 * made lazily by a background job; unloaded_ counts those the backend has not been handed. A
 * source that plays a lazy clip still being made starts its timer at once and joins waiting_.
 * update() first starts the sources whose clips are ready, then hands over at most one more
 * finished clip, runs the backend and last advances the timers.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/time/clock.h"
#include "platform/jobs/background.h"

namespace eng {

namespace {
// Sums of frame times drift; a sound this close to its end has ended.
constexpr float kEndSlack = 1e-4f;  // seconds
// Lazy clips made so far, anywhere: worlds look for newly made clips only when it moves.
std::atomic<std::uint64_t> clips_made{0};
}  // namespace

// ---- ClipData -----------------------------------------------------------------------------

void ClipData::pack() {
  // With no float samples, pcm is left as it is, so packing a second time does no harm.
  if (samples.empty()) return;
  pcm.resize(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    float x = samples[i];
    // Written as a negation so that NaN, which fails every comparison, lands here too and becomes
    // 0.
    if (!(x >= -1.0f)) {
      x = x < -1.0f ? -1.0f : 0.0f;  // below the range, or not a number (silence)
    } else if (x > 1.0f) {
      x = 1.0f;
    }
    const float y = x * 32767.0f;
    // The cast cuts toward zero, so half a step is added away from zero to round: 0.5 gives
    // 16383.5 and is stored as 16384, -0.5 as -16384. The clamp keeps results within -32767 to
    // 32767.
    pcm[i] = static_cast<std::int16_t>(y >= 0 ? y + 0.5f : y - 0.5f);
  }
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  std::vector<float>().swap(samples);
}

// ---- LazyClip -----------------------------------------------------------------------------

std::shared_ptr<LazyClip> LazyClip::make(std::string name, Make make, float seconds) {
  auto c = std::make_shared<LazyClip>(std::move(name), std::move(make), seconds);
  background::queue(c, [](void* p) { static_cast<LazyClip*>(p)->get(); });
  return c;
}

const ClipData& LazyClip::get() {
  // The acquire pairs with the release store below, so a thread that sees ready_ set also sees the
  // finished clip_. Otherwise the lock lets one thread make the clip while others wait, and the
  // flag is tested again because another may have finished meanwhile.
  if (ready_.load(std::memory_order_acquire)) return clip_;
  std::lock_guard lock(mutex_);
  if (!ready_.load(std::memory_order_relaxed)) {
    if (make_) clip_ = make_();
    clip_.name = name_;
    clip_.pack();
    make_ = nullptr;
    ready_.store(true, std::memory_order_release);
    // Counted after ready_ is set, so a world that sees the new count also finds the clip ready.
    clips_made.fetch_add(1, std::memory_order_release);
  }
  return clip_;
}

void LazyClip::hurry(const std::shared_ptr<LazyClip>& self) {
  if (self.get() == this && !ready()) background::queue_first(self, [](void* p) { static_cast<LazyClip*>(p)->get(); });
}

// ---- Audio --------------------------------------------------------------------------------

Audio::Audio() : backend_(std::make_unique<SilentAudioBackend>()) {}
Audio::~Audio() = default;

void Audio::set_backend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  unloaded_ = 0;
  for (auto& [name, c] : clips_) {
    // Clips still to be made reach the new backend when they are.
    c.loaded = !c.lazy || c.lazy->ready();
    if (c.loaded) {
      backend_->load_shared(c.shared());
    } else {
      ++unloaded_;
    }
  }
  // The new backend has not been told of a pause already in force.
  if (paused_) backend_->pause_all(true);
}

// Takes the entry's old clip out of unloaded_ when it was still to be loaded. Call it before
// changing `lazy` or `loaded`, then count the new clip again if it is not ready.
Audio::Clip& Audio::slot(const std::string& name) {
  Clip& c = clips_[name];
  if (c.lazy && !c.loaded) --unloaded_;
  return c;
}

void Audio::add_clip(ClipData clip) {
  clip.pack();
  auto data = std::make_shared<const ClipData>(std::move(clip));
  backend_->load_shared(data);
  Clip& c = slot(data->name);
  c.data = std::move(data);
  c.lazy = nullptr;
  c.loaded = true;
}

void Audio::add_clip(std::shared_ptr<LazyClip> clip) {
  if (!clip) return;
  Clip& c = slot(clip->name());
  c.data = nullptr;
  c.lazy = std::move(clip);
  c.loaded = c.lazy->ready();
  if (c.loaded) {
    backend_->load_shared(c.shared());
  } else {
    ++unloaded_;
  }
}

bool Audio::has_clip(std::string_view name) const { return clips_.find(name) != clips_.end(); }

float Audio::clip_seconds(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? 0.0f : it->second.seconds();
}

// An unknown name gives 0, which callers take as nothing to play. A backend that needs no samples
// is not handed the clip here.
float Audio::prepare(std::string_view name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return 0;
  Clip& c = it->second;
  if (c.loaded || !backend_->needs_samples()) return c.seconds();
  std::shared_ptr<const ClipData> data = c.shared();
  backend_->load_shared(data);
  c.loaded = true;
  --unloaded_;
  return data->seconds();
}

float Audio::late_start(std::string_view name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return 0;
  Clip& c = it->second;
  // A positive result tells play() to wait. A clip with no length given in advance returns 0,
  // since the timer would have nothing to count down, and play() goes on to prepare().
  if (c.loaded || !backend_->needs_samples() || !c.lazy || c.lazy->ready() || c.lazy->given_seconds() <= 0) return 0;
  c.lazy->hurry(c.lazy);
  return c.lazy->given_seconds();
}

// Waiting sources whose clip is made now start sounding: from its beginning, a few frames late.
void Audio::start_waiting() {
  std::erase_if(waiting_, [this](const Ref<AudioSource>& r) {
    AudioSource* s = r.get();
    // Drops sources that are gone or were stopped meanwhile. It also drops duplicates: after two
    // calls of play() a source is listed twice, and the first entry clears waiting_ before the
    // second is looked at.
    if (!s || !s->waiting_) return true;
    auto it = clips_.find(s->clip);
    if (it == clips_.end()) return true;
    const Clip& c = it->second;
    if (c.lazy && !c.lazy->ready()) return false;
    s->waiting_ = false;
    // remaining_ is left alone, because it has been counting since play().
    if (prepare(s->clip) > 0) backend_->play(s, s->clip, s->loop, s->volume);
    return true;
  });
}

// One clip a frame at most: handing a long clip to a device converts all of its samples.
void Audio::load_ready_clip() {
  if (unloaded_ == 0) return;
  // Read before the walk, so a clip finished during it moves the counter past `made` and is found
  // next frame. made_seen_ is set just when a whole walk finds nothing to load.
  const std::uint64_t made = clips_made.load(std::memory_order_acquire);
  if (made == made_seen_) return;
  for (auto& [name, c] : clips_)
    if (!c.loaded && c.lazy->ready()) {
      backend_->load_shared(c.shared());
      c.loaded = true;
      --unloaded_;
      return;  // more may be ready: looked for again next frame
    }
  made_seen_ = made;
}

void Audio::pause_all(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  backend_->pause_all(paused);
}

void Audio::record(std::string event) {
  if (events_.size() >= event_capacity_) {
    // Drop the oldest half at once rather than one line per event.
    const std::size_t drop = std::max<std::size_t>(1, event_capacity_ / 2);
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(std::min(drop, events_.size())));
  }
  events_.push_back(std::move(event));
}

void Audio::add_source(AudioSource& s) { sources_.push_back(s.ref<AudioSource>()); }

void Audio::remove_source(const AudioSource& s) {
  std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return !r || r.get() == &s; });
}

void Audio::update(float real_dt) {
  if (!waiting_.empty()) start_waiting();
  load_ready_clip();
  backend_->update(real_dt);
  // A pause freezes the timers, while waiting sources and finished clips above are still handled.
  if (paused_ || real_dt <= 0) return;
  // No source is ticked twice: ticking runs no game code, so the list cannot change here.
  for (const Ref<AudioSource>& r : sources_)
    if (AudioSource* s = r.get()) s->tick(real_dt, s->world().clock().frame());
}

// ---- AudioSource --------------------------------------------------------------------------

Audio& AudioSource::audio() const { return world().audio(); }

bool AudioSource::is_playing() const {
  if (paused_) return false;
  return (playing_ && (loop || remaining_ > 0)) || shot_left_ > 0;
}

void AudioSource::play() {
  Audio& a = audio();
  // Recorded before the checks, so a refused play shows in the events too.
  a.record("play " + object().name());
  if (!is_active_and_enabled()) {
    world().log().warn("audio: a disabled source cannot play (" + object().name() + ")");
    return;
  }
  paused_ = false;
  waiting_ = false;
  if (const float late = a.late_start(clip); late > 0) {
    // No new play() reaches the backend until the clip is made, so the old sound has to be stopped
    // here.
    if (playing_) a.backend().stop(this);
    playing_ = true;
    waiting_ = true;
    length_ = remaining_ = late;
    clip_frame_ = world().clock().frame();
    a.waiting_.push_back(ref<AudioSource>());
    return;
  }
  const float len = a.prepare(clip);
  if (len <= 0) {
    // Restarting onto no clip leaves the source silent.
    if (playing_) a.backend().stop(this);
    playing_ = false;
    remaining_ = 0;
    return;
  }
  a.backend().play(this, clip, loop, volume);
  playing_ = true;
  length_ = len;
  remaining_ = len;
  // tick() skips the frame stamped here, so the sound is not charged for time before it began.
  clip_frame_ = world().clock().frame();
}

void AudioSource::play_one_shot(const std::string& clip_name, float volume_scale) {
  Audio& a = audio();
  a.record("oneshot " + object().name() + " " + clip_name);
  if (!is_active_and_enabled()) {
    world().log().warn("audio: a disabled source cannot play (" + object().name() + ")");
    return;
  }
  const float len = a.prepare(clip_name);
  if (len <= 0) return;
  a.backend().play_one_shot(this, clip_name, volume * volume_scale);
  // One-shots overlap and share one timer, which keeps the longest: with 0.3 s left, a 1 s shot
  // makes it 1 s, and a 0.2 s shot after that changes nothing.
  shot_left_ = std::max(shot_left_, len);
  shot_frame_ = world().clock().frame();
}

void AudioSource::stop() {
  audio().record("stop " + object().name());
  silence();
}

void AudioSource::pause() {
  Audio& a = audio();
  a.record("pause " + object().name());
  if (!is_playing()) return;
  a.backend().pause(this);
  paused_ = true;
  waiting_ = false;  // the next play starts afresh
}

// Used for disabling and destruction too, so it records no event; stop() does that itself.
void AudioSource::silence() {
  if (playing_ || shot_left_ > 0 || paused_) audio().backend().stop(this);
  playing_ = false;
  paused_ = false;
  waiting_ = false;
  remaining_ = 0;
  shot_left_ = 0;
}

void AudioSource::tick(float real_dt, long frame) {
  if (paused_) return;
  if (playing_ && clip_frame_ != frame) {
    remaining_ -= real_dt;
    if (remaining_ <= kEndSlack) {
      if (loop && length_ > 0) {
        // Keeps the loop's phase even when a frame spans several rounds. With length 2, 0.1 left
        // and a step of 5, remaining_ is -4.9, fmod gives -0.9 and 1.1 is left. A result at almost
        // zero gets one more round.
        remaining_ = std::fmod(remaining_, length_) + length_;
        if (remaining_ <= kEndSlack) remaining_ += length_;
      } else {
        playing_ = false;
        remaining_ = 0;
      }
    }
  }
  if (shot_left_ > 0 && shot_frame_ != frame) {
    shot_left_ -= real_dt;
    if (shot_left_ <= kEndSlack) shot_left_ = 0;
  }
}

void AudioSource::on_enable() {
  // Registered once and kept through disabling, so enabling again does not list the source twice
  // and tick it double.
  if (!registered_) {
    audio().add_source(*this);
    registered_ = true;
  }
  if (play_on_awake) play();
}

void AudioSource::on_disable() { silence(); }

void AudioSource::on_destroy() {
  // The backend was given this object's address, so its sound is stopped before the object goes.
  silence();
  if (registered_) audio().remove_source(*this);
  registered_ = false;
}

}  // namespace eng
