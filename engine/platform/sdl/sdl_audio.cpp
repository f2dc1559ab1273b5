// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/trace.h"
#include "engine/platform/sdl/sdl_file_stream.h"

namespace eng {

namespace {

// Plays effects on SDL_mixer channels and streams one music track, behind the AudioEngine
// interface. The constructor opens the device; if that fails, open_ stays false and the start
// calls return early. An effect goes from its file to a decoded chunk, through a resampled copy
// when pitched, to a free channel. Two tables then tie its id to that channel: playing_ by id and
// owner_ by channel. Channels are reused, so later calls on an id go through channelOf, which
// checks that both tables still agree. Decoded and resampled sounds and opened music stay cached
// until the destructor.
constexpr int kFrequency = 44100;
constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 256;

// Rounds to SDL_mixer's integer steps, so 0.5 gives 64 of 128. The clamp also matters for
// negatives, which Mix_Volume would take as a query and not as a setting.
int mixVolume(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

class SdlAudio : public AudioEngine {
 public:
  SdlAudio(Trace& trace, std::string assetDir) : AudioEngine(trace), assetDir_(std::move(assetDir)) { open(); }
  ~SdlAudio() override;

 private:
  void open();
  bool tryOpenDevice(std::string& why);

  void startMusic(const std::string& file, bool loop) override;
  void applyMusicVolume(double volume) override;
  void pauseMusicHook() override {
    if (open_) Mix_PauseMusic();
  }
  void resumeMusicHook() override {
    if (open_) Mix_ResumeMusic();
  }
  bool startEffect(EffectId id, const std::string& file, bool loop, double pitch, double pan, double gain) override;
  void pauseHook(EffectId id) override;
  void resumeHook(EffectId id) override;
  void stopHook(EffectId id) override;
  void applyEffectsVolume(double volume) override;
  bool hasEnded(EffectId id) override;
  void forget(EffectId id) override;
  double outputVolume(EffectId id) override;

  // The channel playing `id`, or -1 when it no longer plays it.
  int channelOf(EffectId id);
  int freeChannel();
  Mix_Chunk* chunk(const std::string& file);
  Mix_Chunk* pitched(const std::string& file, double pitch);

  struct Playing {
    int channel;
    double gain;
  };
  // The chunk points into `samples` without owning them, so the vector must outlive the chunk and
  // must not be resized once the chunk is made.
  struct Resampled {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };

  std::string assetDir_;
  bool open_ = false;
  int channels_ = 0;
  int deviceChannels_ = 2;
  Uint16 deviceFormat_ = AUDIO_S16SYS;
  std::vector<EffectId> owner_;  // per channel: the effect last started on it
  // An entry outlives its sound: it stays after the channel falls silent or is reused, until
  // forget() erases it.
  std::map<EffectId, Playing> playing_;
  std::map<std::string, Mix_Chunk*> chunks_;  // null for a file that could not be read
  std::map<std::pair<std::string, long>, Resampled> pitched_;
  std::map<std::string, Mix_Music*> music_;
};

bool SdlAudio::tryOpenDevice(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = Mix_GetError();
    // Undoes the init above, so that a second try starts the subsystem afresh and reads the driver
    // hint again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

void SdlAudio::open() {
  int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
  int got = Mix_Init(wanted);
  if (!(got & MIX_INIT_MP3)) trace().error(std::string("MP3 decoding is not available: ") + Mix_GetError());
  std::string why;
  if (!tryOpenDevice(why)) {
    // No usable device (typically no sound card): SDL's dummy driver consumes the sound in
    // real time, so the game behaves the same, silently. The override beats SDL_AUDIODRIVER
    // from the environment; it is lifted again once the device is open.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyWhy;
    bool ok = tryOpenDevice(dummyWhy);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!ok) {
      trace().error("no sound device (" + why + "), and the dummy driver failed too (" + dummyWhy + "): sound is off");
      return;
    }
    trace().error("no sound device (" + why + "): playing through the silent dummy driver");
  }
  open_ = true;
  int freq = 0, channels = 0;
  // The device may settle on another layout than the one asked for. Decoded chunks are in the
  // device's format, so pitched() needs the real sample format and channel count to read them.
  Mix_QuerySpec(&freq, &deviceFormat_, &channels);
  deviceChannels_ = std::max(channels, 1);
  channels_ = Mix_AllocateChannels(kStartChannels);
  owner_.assign(static_cast<size_t>(channels_), kNoEffect);
}

SdlAudio::~SdlAudio() {
  if (open_) {
    // Playback stops before anything is freed, as channels read straight from the chunks' buffers.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  // Frees the chunk headers alone; the samples belong to the vectors in pitched_, which go with
  // the member after this body. No null test is needed, since pitched() stores no failed copy.
  for (auto& [key, r] : pitched_) Mix_FreeChunk(r.chunk);
  for (auto& [file, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  for (auto& [file, m] : music_)
    if (m) Mix_FreeMusic(m);
  if (open_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  Mix_Quit();
}

void SdlAudio::startMusic(const std::string& file, bool loop) {
  if (!open_) return;
  auto it = music_.find(file);
  if (it == music_.end()) {
    // Streamed from the file as it plays; SDL_mixer closes the stream with the music.
    std::string why;
    SDL_RWops* stream = sdl::openFileStream(joinPath(assetDir_, file), FileKind::Sound, &why);
    Mix_Music* m = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
    if (!m) errorOnce(file, "music cannot be played: " + file + " (" + (stream ? Mix_GetError() : why) + ")");
    // A failure is cached as null, so the file is not opened again at the next start.
    it = music_.emplace(file, m).first;
  }
  // A track that cannot be loaded still replaces the current one: the old music stops instead of
  // playing on.
  if (!it->second) {
    Mix_HaltMusic();
    return;
  }
  Mix_VolumeMusic(mixVolume(backgroundMusicVolume()));
  if (Mix_PlayMusic(it->second, loop ? -1 : 0) != 0)
    trace().error("music cannot be started: " + file + " (" + Mix_GetError() + ")");
}

void SdlAudio::applyMusicVolume(double volume) {
  if (open_) Mix_VolumeMusic(mixVolume(volume));
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
  auto it = chunks_.find(file);
  if (it != chunks_.end()) return it->second;
  // Mix_LoadWAV tells the format from the content, so a misnamed file still plays.
  std::string why;
  SDL_RWops* stream = sdl::openFileStream(joinPath(assetDir_, file), FileKind::Sound, &why);
  // The 1 hands the stream over: SDL_mixer closes it whether or not decoding succeeds.
  Mix_Chunk* c = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
  if (!c) errorOnce(file, "sound cannot be played: " + file + " (" + (stream ? Mix_GetError() : why) + ")");
  chunks_.emplace(file, c);
  return c;
}

Mix_Chunk* SdlAudio::pitched(const std::string& file, double pitch) {
  Mix_Chunk* base = chunk(file);
  // SDL_mixer has no pitch control: a resampled copy plays faster or slower. Only 16-bit
  // devices (what is asked for at open) get one; others play the sound as recorded.
  if (!base || std::fabs(pitch - 1.0) < 1e-3 || deviceFormat_ != AUDIO_S16SYS) return base;
  // Clamped before the key is made, so pitches of 5 and 9 share the copy for 4.
  pitch = std::clamp(pitch, 0.25, 4.0);
  // Keyed in thousandths: 1.2341 and 1.2344 both become 1234, and the second plays the copy made
  // for the first.
  auto key = std::make_pair(file, std::lround(pitch * 1000));
  auto it = pitched_.find(key);
  if (it != pitched_.end()) return it->second.chunk;
  const auto* src = reinterpret_cast<const int16_t*>(base->abuf);
  size_t ch = static_cast<size_t>(deviceChannels_);
  // A frame is one sample for each channel: 4000 bytes of 16-bit stereo are 1000 frames.
  size_t frames = base->alen / (sizeof(int16_t) * ch);
  // Sized so that the last position read stays inside the source: 1000 frames at pitch 2 give 499
  // + 1 = 500, the last read at 499 × 2 = 998. The test on `frames` keeps 0 - 1 from wrapping
  // round.
  size_t outFrames = frames > 1 ? static_cast<size_t>(static_cast<double>(frames - 1) / pitch) + 1 : frames;
  Resampled r;
  r.samples.resize(outFrames * ch);
  for (size_t i = 0; i < outFrames; ++i) {
    double at = static_cast<double>(i) * pitch;
    // Each output frame blends its two neighbours: at pitch 1.5, frame 3 lies at 4.5, half of
    // source frame 4 and half of 5. The final frame has no successor, so i1 stays on it.
    size_t i0 = std::min(static_cast<size_t>(at), frames - 1), i1 = std::min(i0 + 1, frames - 1);
    double f = at - static_cast<double>(i0);
    for (size_t c = 0; c < ch; ++c)
      r.samples[i * ch + c] = static_cast<int16_t>(std::lround(src[i0 * ch + c] * (1 - f) + src[i1 * ch + c] * f));
  }
  r.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(r.samples.data()),
                              static_cast<Uint32>(r.samples.size() * sizeof(int16_t)));
  if (!r.chunk) return base;
  // Moving the vector keeps its heap buffer, so the chunk's pointer into it stays valid in the
  // map.
  return pitched_.emplace(key, std::move(r)).first->second.chunk;
}

// Takes the first idle channel, else doubles the pool (16, 32, up to 256) and looks again; -1 when
// the pool is full and busy. A paused channel counts as playing to Mix_Playing, so a paused effect
// does not lose its place.
int SdlAudio::freeChannel() {
  for (int c = 0; c < channels_; ++c)
    if (!Mix_Playing(c)) return c;
  if (channels_ >= kMaxChannels) return -1;
  channels_ = Mix_AllocateChannels(std::min(channels_ * 2, kMaxChannels));
  owner_.resize(static_cast<size_t>(channels_), kNoEffect);
  for (int c = 0; c < channels_; ++c)
    if (!Mix_Playing(c)) return c;
  return -1;
}

bool SdlAudio::startEffect(EffectId id, const std::string& file, bool loop, double pitch, double pan, double gain) {
  if (!open_) return false;
  Mix_Chunk* c = pitched(file, pitch);
  if (!c) return false;
  int channel = freeChannel();
  if (channel < 0) {
    trace().error("too many sounds at once: " + file + " not played");
    return false;
  }
  // Volume and pan are set before the channel starts, so no sample plays at the old ones.
  Mix_Volume(channel, mixVolume(gain * effectsVolume()));
  auto side = [](double v) { return static_cast<Uint8>(std::lround(255 * std::clamp(v, 0.0, 1.0))); };
  // The side panned towards stays full while the other fades: pan 0 gives 255 and 255, 0.5 gives
  // 128 left and 255 right, -1 silences the right.
  Mix_SetPanning(channel, side(1 - pan), side(1 + pan));
  if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) {
    trace().error("sound cannot be started: " + file + " (" + Mix_GetError() + ")");
    return false;
  }
  // Taking the channel disowns whichever effect ended on it. If effect 7 ended on channel 3 and 9
  // starts there, playing_ still sends 7 to channel 3, but owner_[3] is 9, so channelOf(7) is -1.
  owner_[static_cast<size_t>(channel)] = id;
  playing_[id] = Playing{channel, gain};
  return true;
}

int SdlAudio::channelOf(EffectId id) {
  auto it = playing_.find(id);
  if (it == playing_.end()) return -1;
  int c = it->second.channel;
  return owner_[static_cast<size_t>(c)] == id ? c : -1;
}

void SdlAudio::pauseHook(EffectId id) {
  if (int c = channelOf(id); c >= 0) Mix_Pause(c);
}

void SdlAudio::resumeHook(EffectId id) {
  if (int c = channelOf(id); c >= 0) Mix_Resume(c);
}

void SdlAudio::stopHook(EffectId id) {
  if (int c = channelOf(id); c >= 0) Mix_HaltChannel(c);
}

void SdlAudio::applyEffectsVolume(double volume) {
  // The gain is kept apart from the volume so that the product can be made anew: gain 0.5 at
  // volume 0.5 gives 32. Entries whose channel has passed to another effect are skipped, or they
  // would change that effect's loudness.
  for (const auto& [id, p] : playing_)
    if (channelOf(id) >= 0) Mix_Volume(p.channel, mixVolume(p.gain * volume));
}

bool SdlAudio::hasEnded(EffectId id) {
  int c = channelOf(id);
  // An unknown id counts as ended, which is also the answer for every id when there is no device,
  // as playing_ is then empty. A paused effect has not ended.
  return c < 0 || !Mix_Playing(c);
}

void SdlAudio::forget(EffectId id) {
  // Must come before the erase, because channelOf looks the id up in playing_. The channel itself
  // is not halted here.
  if (int c = channelOf(id); c >= 0) owner_[static_cast<size_t>(c)] = kNoEffect;
  playing_.erase(id);
}

double SdlAudio::outputVolume(EffectId id) {
  int c = channelOf(id);
  // A volume of -1 asks for the current setting without changing it. Pan is not part of the
  // result.
  return c < 0 ? 0.0 : static_cast<double>(Mix_Volume(c, -1)) / MIX_MAX_VOLUME;
}

}  // namespace

std::unique_ptr<AudioEngine> createSdlAudio(Trace& trace, std::string assetDir) {
  return std::make_unique<SdlAudio>(trace, std::move(assetDir));
}

}  // namespace eng
