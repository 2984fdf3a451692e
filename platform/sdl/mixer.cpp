#include "platform/sdl/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/log.h"

namespace eng::sdl {

namespace {

constexpr int kRate = 44100;
constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 64;
constexpr int kChunkBytes = 1024;
// The dummy driver plays to nobody, but SDL still waits two of its periods when it closes the
// device; short periods let a headless run end at once after its last frame.
constexpr int kDummyChunkBytes = 256;

class MixerBackend final : public AudioBackend {
 public:
  MixerBackend() {
    Mix_QuerySpec(&freq_, &format_, &channels_);
    Mix_AllocateChannels(kStartChannels);
    owner_.assign(kStartChannels, nullptr);
  }

  ~MixerBackend() override {
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_) free_clip(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void load(const ClipData& clip) override {
    drop(clip.name);
    if (clip.frames() == 0 || clip.rate <= 0) return;
    Clip c;
    if (!convert(clip, c)) return;
    chunks_.emplace(clip.name, c);
  }

  // Packed clips in the device's own format (signed 16-bit, mono, its rate) play from their
  // own samples.
  void load_shared(std::shared_ptr<const ClipData> clip) override {
    if (!clip) return;
    if (format_ != AUDIO_S16SYS || channels_ != 1 || freq_ != clip->rate || clip->pcm.empty()) return load(*clip);
    drop(clip->name);
    Clip c;
    // The mixer only reads the samples; `shared` keeps them alive while the chunk is loaded.
    auto* samples = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(clip->pcm.data()));
    c.chunk = Mix_QuickLoad_RAW(samples, static_cast<Uint32>(clip->pcm.size() * sizeof(std::int16_t)));
    if (!c.chunk) return;
    c.shared = clip;
    chunks_.emplace(clip->name, std::move(c));
  }

  void play(const void* voice, const std::string& clip, bool loop, float volume) override {
    Mix_Chunk* chunk = find(clip);
    auto v = voices_.find(voice);
    if (v != voices_.end() && owned(v->second, voice)) Mix_HaltChannel(v->second);
    if (!chunk) return;
    const int ch = v != voices_.end() && owned(v->second, voice) ? v->second : free_channel();
    if (ch < 0) return;
    owner_[static_cast<std::size_t>(ch)] = voice;
    voices_[voice] = ch;
    Mix_Volume(ch, volume_of(volume));
    Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
    if (paused_) Mix_Pause(ch);
  }

  void play_one_shot(const void* voice, const std::string& clip, float volume) override {
    Mix_Chunk* chunk = find(clip);
    if (!chunk) return;
    const int ch = free_channel();
    if (ch < 0) return;
    owner_[static_cast<std::size_t>(ch)] = voice;
    Mix_Volume(ch, volume_of(volume));
    Mix_PlayChannel(ch, chunk, 0);
    if (paused_) Mix_Pause(ch);
  }

  void stop(const void* voice) override {
    for (std::size_t ch = 0; ch < owner_.size(); ++ch)
      if (owner_[ch] == voice) {
        Mix_HaltChannel(static_cast<int>(ch));
        owner_[ch] = nullptr;
      }
    voices_.erase(voice);
  }

  // A paused source restarts from the beginning on its next play, so pausing can halt.
  void pause(const void* voice) override { stop(voice); }

  // Every channel keeps its place. Sources never pause a channel of their own (they halt),
  // so resuming all of them is right.
  void pause_all(bool paused) override {
    paused_ = paused;
    if (paused) {
      Mix_Pause(-1);
    } else {
      Mix_Resume(-1);
    }
  }

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    Uint8* buf = nullptr;                    // samples converted to the device format
    std::shared_ptr<const ClipData> shared;  // or the clip's own samples
  };

  void drop(const std::string& name) {
    auto it = chunks_.find(name);
    if (it == chunks_.end()) return;
    for (int ch = 0; ch < static_cast<int>(owner_.size()); ++ch)
      if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
    free_clip(it->second);
    chunks_.erase(it);
  }

  static int volume_of(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

  static void free_clip(Clip& c) {
    if (c.chunk) Mix_FreeChunk(c.chunk);  // QuickLoad chunks do not own their samples
    SDL_free(c.buf);
    c = {};
  }

  bool convert(const ClipData& clip, Clip& out) const {
    const bool packed = !clip.pcm.empty();
    SDL_AudioStream* s = SDL_NewAudioStream(packed ? AUDIO_S16SYS : AUDIO_F32SYS, 1, clip.rate, format_,
                                            static_cast<Uint8>(channels_), freq_);
    if (!s) return false;
    const void* data = packed ? static_cast<const void*>(clip.pcm.data()) : clip.samples.data();
    const std::size_t bytes = packed ? clip.pcm.size() * sizeof(std::int16_t) : clip.samples.size() * sizeof(float);
    bool ok = SDL_AudioStreamPut(s, data, static_cast<int>(bytes)) == 0 && SDL_AudioStreamFlush(s) == 0;
    const int n = ok ? SDL_AudioStreamAvailable(s) : 0;
    if (n > 0) {
      out.buf = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(n)));
      ok = out.buf && SDL_AudioStreamGet(s, out.buf, n) == n;
      if (ok) out.chunk = Mix_QuickLoad_RAW(out.buf, static_cast<Uint32>(n));
      ok = ok && out.chunk;
    } else {
      ok = false;
    }
    SDL_FreeAudioStream(s);
    if (!ok) free_clip(out);
    return ok;
  }

  Mix_Chunk* find(const std::string& clip) const {
    auto it = chunks_.find(clip);
    return it == chunks_.end() ? nullptr : it->second.chunk;
  }

  bool owned(int ch, const void* voice) const {
    return ch >= 0 && ch < static_cast<int>(owner_.size()) && owner_[static_cast<std::size_t>(ch)] == voice;
  }

  // A channel that is silent and not held by a source's clip; grows the mixer when all are busy.
  int free_channel() {
    for (std::size_t ch = 0; ch < owner_.size(); ++ch) {
      if (Mix_Playing(static_cast<int>(ch))) continue;
      if (const void* o = owner_[ch]) {
        auto v = voices_.find(o);
        if (v != voices_.end() && v->second == static_cast<int>(ch)) voices_.erase(v);
      }
      owner_[ch] = nullptr;
      return static_cast<int>(ch);
    }
    if (owner_.size() >= static_cast<std::size_t>(kMaxChannels)) return -1;
    const std::size_t n = std::min(owner_.size() * 2, static_cast<std::size_t>(kMaxChannels));
    const std::size_t first = owner_.size();
    Mix_AllocateChannels(static_cast<int>(n));
    owner_.resize(n, nullptr);
    return static_cast<int>(first);
  }

  int freq_ = kRate;
  Uint16 format_ = AUDIO_S16SYS;
  int channels_ = 2;
  std::map<std::string, Clip, std::less<>> chunks_;
  std::vector<const void*> owner_;       // per channel: the voice that started it
  std::map<const void*, int> voices_;    // each voice's clip channel
  bool paused_ = false;
};

bool open_device() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  const char* driver = SDL_GetCurrentAudioDriver();
  const int chunk_bytes = driver && std::string_view(driver) == "dummy" ? kDummyChunkBytes : kChunkBytes;
  // The clips' own format (signed 16-bit, mono, their rate), which SDL converts for the
  // hardware: the mixer then plays them without a copy of every clip.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 1, chunk_bytes, nullptr, 0) == 0) return true;
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, chunk_bytes) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

std::unique_ptr<AudioBackend> open_mixer_backend(Log* log) {
  if (open_device()) {
    if (log) log->info(std::string("audio: ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return std::make_unique<MixerBackend>();
  }
  const std::string why = Mix_GetError();
  // No usable device (no sound card, no sound server): keep time with the dummy driver. The
  // choice sticks until a desktop context starts SDL afresh.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool dummy = open_device();
  if (dummy) {
    if (log) log->warn("audio: no device (" + why + "), using the dummy driver");
    return std::make_unique<MixerBackend>();
  }
  if (log) log->warn("audio: no device (" + why + "), silent");
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace eng::sdl
