// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sound calls, on the director's audio engine, and the grown-up's sound mix.
//
// - Three channels, each a level 0..1 set by a grown-up (the host's settings and page): the
//   music (0.2 unless set), the effects and the voices (praise, the title's voice; 1.0 unless
//   set). The sound buttons of the title screen and of the overlay panel are one mute, kept in
//   `isSound`: on again, every channel is back at the grown-up's level.
// - The engine's music volume is the music level (0 muted); its effects volume is the louder
//   of the effects and voice levels (0 muted), and each sound's gain is its channel's level
//   over that, so either channel can be heard alone. With the levels as they are unless set,
//   every effect plays with pitch 1, pan 0 and gain 1. A sound already playing keeps the gain
//   it started with.
// - The game's own sound buttons tell the listener (the host, which remembers the mute).
// - While the game plays a tune of its own (the phone's songs), the background music is
//   ducked to kDucked of its level, so two tunes are never heard at once; undocked, it is back
//   at its level.
// - Every speaker on screen shows the one mute: a SoundWatch is told each change of it,
//   whoever made it (a sound button, the grown-ups' page), for as long as it lives.
// Without an audio engine (some in-process tests) the calls do nothing and `playSound`
// returns kNoEffect.
#pragma once

#include <functional>
#include <string>

#include "engine/audio/audio_engine.h"

namespace game {

struct SoundMix {
  static constexpr double kMusic = 0.2, kEffects = 1.0, kVoice = 1.0;
  static constexpr double kDucked = 0.1;  // of the music level, while a song of the game plays
  double music = kMusic;
  double effects = kEffects;
  double voice = kVoice;
  bool muted = false;
  bool operator==(const SoundMix&) const = default;
};

eng::AudioEngine::EffectId playSound(const std::string& file);
// A spoken sound (praise, the title's voice): the voice channel.
eng::AudioEngine::EffectId playVoice(const std::string& file);

// The mix now (its mute is `isSound` == 0).
SoundMix soundMix();
// Takes the grown-up's mix (levels clamped to 0..1; `isSound` from its mute); it is heard from
// the next applySoundMix() (the launch applies it).
void setSoundMix(const SoundMix& mix);
// A sound button of the game: the mute off (`on`) or on, applied, and told to the listener.
void setSoundOn(bool on);
// Sets the engine's music and effects volumes from the mix.
void applySoundMix();
// Ducks the background music (a song of the game's own starts) or brings it back; nothing
// when it already is so.
void setMusicDucked(bool ducked);
// Told of every change the game itself makes to the mix; nullptr for none.
void setSoundMixListener(std::function<void(const SoundMix&)> listener);

// Calls `show(on)` at every change of the mute from now on, until it goes (a screen keeps one
// for its speaker button). An empty watch watches nothing.
class SoundWatch {
 public:
  SoundWatch() = default;
  explicit SoundWatch(std::function<void(bool on)> show);
  ~SoundWatch();
  SoundWatch(SoundWatch&& other) noexcept;
  SoundWatch& operator=(SoundWatch&& other) noexcept;
  SoundWatch(const SoundWatch&) = delete;
  SoundWatch& operator=(const SoundWatch&) = delete;

 private:
  unsigned id_ = 0;
};

}  // namespace game
