// SPDX-License-Identifier: GPL-3.0-or-later
// AudioEngine: one music track and one-shot sound effects, behind one interface with two
// backends (SDL_mixer in the window, a silent clock-driven one headless).
//
// Contract:
// - playEffect returns a fresh id: never 0, never reused, even when the file cannot be played
//   (that id then names an effect that has already ended).
// - pause / resume / stop of an id that has ended, was stopped or was never given out do
//   nothing; pausing a paused effect or resuming a playing one does nothing either.
// - Volumes are 0..1 (clamped). The effects volume scales every playing and every future
//   effect, on top of each effect's own gain; the music volume scales the music.
// - Sounds are read once per file and cached. A missing or undecodable file plays nothing and
//   logs one `error` line, once per file.
// - pauseOutput / resumeOutput are the host's, not the game's: while the app is off the screen
//   (its window minimised or hidden) every sound stops where it is, the music and each
//   playing effect, and resumeOutput picks them all up there. An effect the game paused stays
//   paused after it. What the game does in between acts as usual but is heard only from the
//   resume on (an effect or music started meanwhile waits, paused). They write no trace line.
// - Every call writes its trace line here (`effect`, `effect_pause`, `effect_resume`,
//   `effect_stop`, `effects_stop_all`, `music`, `music_volume`, `effects_volume`) before the
//   backend acts, so both backends trace alike. Backends implement only the private hooks.
// File names are relative to the asset folder the backend was made with.
#pragma once

#include <map>
#include <set>
#include <string>

namespace eng {

class Trace;

class AudioEngine {
 public:
  using EffectId = unsigned int;
  static constexpr EffectId kNoEffect = 0;

  explicit AudioEngine(Trace& trace) : trace_(trace) {}
  virtual ~AudioEngine() = default;
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // --- music ---------------------------------------------------------------------------------
  // Starts `file` as the music, replacing any music playing; `loop` repeats it without end.
  void playBackgroundMusic(const std::string& file, bool loop = true);
  void setBackgroundMusicVolume(double volume);
  double backgroundMusicVolume() const { return musicVolume_; }
  // The music last started ("" before any).
  const std::string& backgroundMusicFile() const { return musicFile_; }

  // --- effects -------------------------------------------------------------------------------
  // Plays `file` once (or looping until stopped). `pitch` > 0 changes speed and pitch together
  // (1 = as recorded), `pan` −1 (left) .. 1 (right), `gain` 0..1 the effect's own loudness.
  EffectId playEffect(const std::string& file, bool loop = false, double pitch = 1.0, double pan = 0.0,
                      double gain = 1.0);
  // The id the next effect will get: two reads that differ saw an effect start in between.
  EffectId nextEffectId() const { return nextId_; }
  void pauseEffect(EffectId id);
  void resumeEffect(EffectId id);
  void stopEffect(EffectId id);
  void stopAllEffects();
  void setEffectsVolume(double volume);
  double effectsVolume() const { return effectsVolume_; }

  // --- the whole output (the host's) --------------------------------------------------------
  void pauseOutput();
  void resumeOutput();

  // True while the effect is sounding (not paused, the output not paused, not ended).
  bool isEffectPlaying(EffectId id);
  // True while the effect is paused (and so can be resumed).
  bool isEffectPaused(EffectId id);
  // The loudness the backend is playing the effect at now (its gain × the effects volume),
  // 0 for an effect that is not active.
  double effectOutputVolume(EffectId id);

 protected:
  Trace& trace() { return trace_; }
  // Logs `text` as an `error` line unless an error was already logged for `file`.
  void errorOnce(const std::string& file, const std::string& text);

 private:
  // Backend hooks. The engine calls them only for valid transitions: pause on a playing
  // effect, resume on a paused one, stop on an active one; the backend's effect is paused
  // while the game's is or the output is.
  virtual void startMusic(const std::string& file, bool loop) = 0;
  virtual void applyMusicVolume(double volume) = 0;
  // The music (if any) holds where it is, and goes on from there.
  virtual void pauseMusicHook() = 0;
  virtual void resumeMusicHook() = 0;
  // Starts effect `id` at loudness gain × effectsVolume(); false when nothing plays.
  virtual bool startEffect(EffectId id, const std::string& file, bool loop, double pitch, double pan,
                           double gain) = 0;
  virtual void pauseHook(EffectId id) = 0;
  virtual void resumeHook(EffectId id) = 0;
  virtual void stopHook(EffectId id) = 0;
  // Sets the loudness of every active effect to its gain × `volume`.
  virtual void applyEffectsVolume(double volume) = 0;
  // True once a started effect has played to its end (never for a looping one).
  virtual bool hasEnded(EffectId id) = 0;
  // The engine no longer refers to `id` (ended or stopped): drop its bookkeeping.
  virtual void forget(EffectId id) = 0;
  virtual double outputVolume(EffectId id) = 0;

  struct Active {
    bool paused = false;
  };
  // Drops effects that have played to their end.
  void pruneEnded();
  Active* find(EffectId id);

  Trace& trace_;
  EffectId nextId_ = 1;
  std::map<EffectId, Active> active_;
  std::set<std::string> reported_;
  std::string musicFile_;
  double musicVolume_ = 1.0;
  double effectsVolume_ = 1.0;
  bool outputPaused_ = false;
};

}  // namespace eng
