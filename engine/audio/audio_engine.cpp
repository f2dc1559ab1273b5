// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/trace.h"

namespace eng {

namespace {

// Keeps the game-side state of music and effects and turns calls into backend hooks. Calls that
// concern an effect go through find, which drops it if it has ended, so hooks see only effects
// still in active_. An effect is silent while its own paused flag or outputPaused_ is set; the two
// are kept apart so that lifting one does not undo the other. Volumes are clamped to 0..1, and a
// value that is not finite becomes 1.
double clampVolume(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 1.0; }

}  // namespace

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  trace_.emit("music", {{"file", file}, {"loop", loop}});
  musicFile_ = file;
  startMusic(file, loop);
  // startMusic knows nothing of the output pause, so the new track is held at once.
  if (outputPaused_) pauseMusicHook();
}

void AudioEngine::setBackgroundMusicVolume(double volume) {
  musicVolume_ = clampVolume(volume);
  trace_.emit("music_volume", {{"value", roundForTrace(musicVolume_)}});
  applyMusicVolume(musicVolume_);
}

AudioEngine::EffectId AudioEngine::playEffect(const std::string& file, bool loop, double pitch, double pan,
                                              double gain) {
  EffectId id = nextId_++;
  if (nextId_ == kNoEffect) nextId_ = 1;  // after four billion effects; ids stay non-zero
  // Traced as passed in, before pitch, pan and gain are corrected below.
  trace_.emit("effect", {{"file", file},
                         {"id", id},
                         {"loop", loop},
                         {"pitch", roundForTrace(pitch)},
                         {"pan", roundForTrace(pan)},
                         {"gain", roundForTrace(gain)}});
  pruneEnded();
  if (!(std::isfinite(pitch) && pitch > 0)) pitch = 1.0;
  pan = std::isfinite(pan) ? std::clamp(pan, -1.0, 1.0) : 0.0;
  gain = clampVolume(gain);
  // On failure the id is still returned but not entered in active_, so later calls treat it as
  // ended.
  if (startEffect(id, file, loop, pitch, pan, gain)) {
    active_[id] = Active{};
    if (outputPaused_) pauseHook(id);
  }
  return id;
}

void AudioEngine::pauseEffect(EffectId id) {
  // Traced before the lookup, so calls with an ended or unknown id leave a line too.
  trace_.emit("effect_pause", {{"id", id}});
  Active* a = find(id);
  if (!a || a->paused) return;
  a->paused = true;
  // With the output paused the backend already holds this effect, so only the flag changes and
  // resumeOutput will skip it.
  if (!outputPaused_) pauseHook(id);
}

void AudioEngine::resumeEffect(EffectId id) {
  trace_.emit("effect_resume", {{"id", id}});
  Active* a = find(id);
  if (!a || !a->paused) return;
  a->paused = false;
  // While the output is paused, clearing the flag is enough: resumeOutput then resumes this effect
  // with the others.
  if (!outputPaused_) resumeHook(id);
}

void AudioEngine::stopEffect(EffectId id) {
  trace_.emit("effect_stop", {{"id", id}});
  if (!find(id)) return;
  // The backend stops the sound before forget drops its bookkeeping for the id.
  stopHook(id);
  forget(id);
  active_.erase(id);
}

void AudioEngine::stopAllEffects() {
  trace_.emit("effects_stop_all");
  for (const auto& [id, a] : active_) {
    stopHook(id);
    forget(id);
  }
  // Cleared after the loop, since erasing entries inside it would invalidate the iteration.
  active_.clear();
}

void AudioEngine::setEffectsVolume(double volume) {
  effectsVolume_ = clampVolume(volume);
  trace_.emit("effects_volume", {{"value", roundForTrace(effectsVolume_)}});
  applyEffectsVolume(effectsVolume_);
}

void AudioEngine::pauseOutput() {
  if (outputPaused_) return;
  // Drops finished effects first, so that pauseHook is called only for those still playing.
  pruneEnded();
  outputPaused_ = true;
  for (const auto& [id, a] : active_)
    if (!a.paused) pauseHook(id);
  pauseMusicHook();
}

void AudioEngine::resumeOutput() {
  if (!outputPaused_) return;
  outputPaused_ = false;
  for (const auto& [id, a] : active_)
    if (!a.paused) resumeHook(id);
  resumeMusicHook();
}

// Not const, because find may erase an effect that has ended.
bool AudioEngine::isEffectPlaying(EffectId id) {
  Active* a = find(id);
  return a && !a->paused && !outputPaused_;
}

bool AudioEngine::isEffectPaused(EffectId id) {
  Active* a = find(id);
  return a && a->paused;
}

double AudioEngine::effectOutputVolume(EffectId id) { return find(id) ? outputVolume(id) : 0.0; }

void AudioEngine::errorOnce(const std::string& file, const std::string& text) {
  // insert reports true only for a file not yet in the set, so later errors for it are dropped
  // even if the text differs.
  if (reported_.insert(file).second) trace_.error(text);
}

void AudioEngine::pruneEnded() {
  // Ids are collected first because erasing during the range loop would invalidate its iterator.
  std::vector<EffectId> ended;
  for (const auto& [id, a] : active_)
    if (!a.paused && hasEnded(id)) ended.push_back(id);
  for (EffectId id : ended) {
    forget(id);
    active_.erase(id);
  }
}

AudioEngine::Active* AudioEngine::find(EffectId id) {
  auto it = active_.find(id);
  if (it == active_.end()) return nullptr;
  // A paused effect is not asked whether it has ended, so it stays resumable until it is stopped.
  if (!it->second.paused && hasEnded(id)) {
    forget(id);
    active_.erase(it);
    return nullptr;
  }
  // Points into the map and stays valid until this entry is erased, even when others are added.
  return &it->second;
}

}  // namespace eng
