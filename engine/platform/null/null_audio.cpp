// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/platform/null/null_audio.h"

#include <limits>

#include "engine/audio/sound_info.h"
#include "engine/base/file_io.h"
#include "engine/base/safe_read.h"
#include "engine/base/trace.h"

namespace eng {

// Does the bookkeeping of a playing device as arithmetic on the trace's clock. lengthOf supplies a
// file's duration, startMusic and startEffect derive from it how long the sound will run, and the
// pause and resume hooks shift that end. Nothing runs in the background: isMusicPlaying and
// hasEnded compare with the clock when asked, and an ended effect stays in effects_ until forget
// erases it.
NullAudio::NullAudio(Trace& trace, std::string assetDir) : AudioEngine(trace), assetDir_(std::move(assetDir)) {}

std::unique_ptr<AudioEngine> createNullAudio(Trace& trace, std::string assetDir) {
  return std::make_unique<NullAudio>(trace, std::move(assetDir));
}

double NullAudio::now() { return trace().seconds(); }

std::optional<double> NullAudio::lengthOf(const std::string& file) {
  auto it = lengths_.find(file);
  if (it != lengths_.end()) return it->second;
  std::optional<double> length;
  auto bytes = readFile(joinPath(assetDir_, file), FileKind::Sound);
  if (!bytes)
    errorOnce(file, "sound not found: " + file);
  else if (!(length = soundDuration(*bytes)))
    errorOnce(file, "sound cannot be decoded: " + file);
  // Failures are stored too, as nullopt, so a bad file is not read again.
  lengths_.emplace(file, length);
  return length;
}

void NullAudio::startMusic(const std::string& file, bool loop) {
  auto length = lengthOf(file);
  musicStarted_ = length.has_value();
  // An unreadable file may still get an infinite end here; musicStarted_ keeps it from counting as
  // playing.
  musicEndsAt_ = loop ? std::numeric_limits<double>::infinity() : now() + length.value_or(0);
  musicHeld_ = false;
}

void NullAudio::pauseMusicHook() {
  if (musicHeld_) return;
  musicHeld_ = true;
  // Music ending at 10 and held at 4 has 6 left; resumed at 20, it ends at 26. Infinity minus the
  // clock stays infinite, so looping music survives a pause.
  musicLeft_ = musicEndsAt_ - now();
}

void NullAudio::resumeMusicHook() {
  if (!musicHeld_) return;
  musicHeld_ = false;
  musicEndsAt_ = now() + musicLeft_;
}

bool NullAudio::isMusicPlaying() { return musicStarted_ && !musicHeld_ && now() < musicEndsAt_; }

bool NullAudio::startEffect(EffectId id, const std::string& file, bool loop, double pitch, double pan, double gain) {
  auto length = lengthOf(file);
  if (!length) return false;
  Effect e;
  e.file = file;
  e.loop = loop;
  e.pitch = pitch;
  e.pan = pan;
  e.gain = gain;
  e.volume = gain * effectsVolume();
  // Counted in clock seconds: a 3 s sound at pitch 2 lasts 1.5 s.
  e.remaining = *length / pitch;
  e.resumedAt = now();
  effects_[id] = e;
  return true;
}

void NullAudio::pauseHook(EffectId id) {
  auto it = effects_.find(id);
  if (it == effects_.end()) return;
  it->second.remaining -= now() - it->second.resumedAt;
  it->second.paused = true;
}

void NullAudio::resumeHook(EffectId id) {
  auto it = effects_.find(id);
  if (it == effects_.end()) return;
  // The time played was deducted at the pause, so only the starting point moves.
  it->second.resumedAt = now();
  it->second.paused = false;
}

void NullAudio::applyEffectsVolume(double volume) {
  // Computed from the gain, not the current volume, so levels come back after a volume of zero.
  for (auto& [id, e] : effects_) e.volume = e.gain * volume;
}

bool NullAudio::hasEnded(EffectId id) {
  auto it = effects_.find(id);
  // An unknown id counts as ended.
  if (it == effects_.end()) return true;
  const Effect& e = it->second;
  // Frame times are sums of 1/60 s: allow for their rounding so a sound of exactly n frames
  // ends on frame n.
  return !e.loop && !e.paused && now() - e.resumedAt >= e.remaining - 1e-9;
}

double NullAudio::outputVolume(EffectId id) {
  auto it = effects_.find(id);
  return it == effects_.end() ? 0.0 : it->second.volume;
}

const NullAudio::Effect* NullAudio::effect(EffectId id) const {
  auto it = effects_.find(id);
  return it == effects_.end() ? nullptr : &it->second;
}

}  // namespace eng
