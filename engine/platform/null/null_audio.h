// SPDX-License-Identifier: GPL-3.0-or-later
// NullAudio: the headless audio backend. It plays nothing but keeps time like a real device:
// each sound file is read once to learn its length (WAV or MP3), and an effect ends once that
// length (divided by its pitch) has run on the engine's frame clock, not counting paused time.
// A missing or unreadable file gives one `error` line, as in the window.
//
// The clock is the trace's frame time, which the director advances every frame, so a headless
// run ends effects at the same frame whatever the machine's speed.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_engine.h"

namespace eng {

class NullAudio : public AudioEngine {
 public:
  NullAudio(Trace& trace, std::string assetDir);

  // What the backend holds for an active effect, for tests.
  struct Effect {
    std::string file;
    bool loop = false;
    double pitch = 1, pan = 0, gain = 1;
    double volume = 1;     // gain × effects volume, as a device would apply it
    double remaining = 0;  // seconds of sound left when it last started or resumed
    double resumedAt = 0;  // clock time of that start or resume
    bool paused = false;
  };
  const Effect* effect(EffectId id) const;
  // Whether music is playing: a readable file started, not held by the output's pause and,
  // unless looping, not yet run out (the time it was held does not count).
  bool isMusicPlaying();
  double musicOutputVolume() const { return musicVolume_; }

 private:
  void startMusic(const std::string& file, bool loop) override;
  void applyMusicVolume(double volume) override { musicVolume_ = volume; }
  void pauseMusicHook() override;
  void resumeMusicHook() override;
  bool startEffect(EffectId id, const std::string& file, bool loop, double pitch, double pan, double gain) override;
  void pauseHook(EffectId id) override;
  void resumeHook(EffectId id) override;
  void stopHook(EffectId id) override {}
  void applyEffectsVolume(double volume) override;
  bool hasEnded(EffectId id) override;
  void forget(EffectId id) override { effects_.erase(id); }
  double outputVolume(EffectId id) override;

  double now();
  // The file's length, read once; nullopt (and one error) when it cannot be played.
  std::optional<double> lengthOf(const std::string& file);

  std::string assetDir_;
  std::map<std::string, std::optional<double>> lengths_;
  std::map<EffectId, Effect> effects_;
  bool musicStarted_ = false;
  double musicEndsAt_ = 0;  // clock time; infinite when looping
  bool musicHeld_ = false;
  double musicLeft_ = 0;  // seconds of music left when it was held
  double musicVolume_ = 1.0;
};

// The headless backend as the host plugs it into the director.
std::unique_ptr<AudioEngine> createNullAudio(Trace& trace, std::string assetDir);

}  // namespace eng
