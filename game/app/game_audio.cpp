// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/game_audio.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/scene/director.h"
#include "game/app/globals.h"

namespace game {

namespace {

// The grown-up's levels, for the whole process, like the game's shared globals.
SoundMix levels;
// Called from setSoundOn alone. setSoundMix leaves it out, so a mix handed in by the host is not
// reported back to it.
std::function<void(const SoundMix&)> listener;
bool musicDucked = false;
std::map<unsigned, std::function<void(bool)>> watches;  // by id, in the order they began
// Raised before use, so the first watch gets 1 and 0 stays free to mean an empty watch.
unsigned lastWatch = 0;

// `isSound` set to `on`; every watch told when that changes it.
void setOn(bool on) {
  const bool was = isSound != 0;
  isSound = on ? 1 : 0;
  if (was == on) return;
  // A copy: a watch may end (its screen go) while the others are told.
  const auto told = watches;
  // Each id is looked up again in the live map, since an earlier callback may have ended that
  // watch and its copied function would then reach a dead screen. A watch begun during the loop is
  // not told of this change.
  for (const auto& [id, show] : told)
    if (watches.count(id)) show(on);
}

double loudest() { return std::max(levels.effects, levels.voice); }

eng::AudioEngine* engineAudio() {
  eng::Director* director = eng::Director::current();
  return director ? director->audio() : nullptr;
}

// With effects at 0.5 and voice at 1.0 the engine's effects volume is 1.0, so an effect gets gain
// 0.5 and a voice 1.0. With both at 0 the test on `top` avoids a division by zero.
eng::AudioEngine::EffectId play(const std::string& file, double level) {
  eng::AudioEngine* audio = engineAudio();
  if (!audio) return eng::AudioEngine::kNoEffect;
  const double top = loudest();
  return audio->playEffect(file, false, 1.0, 0.0, top > 0 ? level / top : 0.0);
}

}  // namespace

eng::AudioEngine::EffectId playSound(const std::string& file) { return play(file, levels.effects); }
eng::AudioEngine::EffectId playVoice(const std::string& file) { return play(file, levels.voice); }

SoundMix soundMix() {
  SoundMix mix = levels;
  mix.muted = isSound == 0;
  return mix;
}

void setSoundMix(const SoundMix& mix) {
  auto level = [](double v) { return std::clamp(v, 0.0, 1.0); };
  // The stored `muted` stays false, because the mute lives in `isSound` and soundMix() fills it in
  // on reading.
  levels = {level(mix.music), level(mix.effects), level(mix.voice), false};
  setOn(!mix.muted);
}

// setOn comes first because applySoundMix reads `isSound`. The listener is told even when the mute
// was already so; the watches are not.
void setSoundOn(bool on) {
  setOn(on);
  applySoundMix();
  if (listener) listener(soundMix());
}

void applySoundMix() {
  eng::AudioEngine* audio = engineAudio();
  if (!audio) return;
  const bool on = isSound != 0;
  // A music level of 0.2 gives 0.02 while ducked.
  audio->setBackgroundMusicVolume(on ? levels.music * (musicDucked ? SoundMix::kDucked : 1.0) : 0.0);
  audio->setEffectsVolume(on ? loudest() : 0.0);
}

void setMusicDucked(bool ducked) {
  if (ducked == musicDucked) return;
  musicDucked = ducked;
  applySoundMix();
}

void setSoundMixListener(std::function<void(const SoundMix&)> l) { listener = std::move(l); }

SoundWatch::SoundWatch(std::function<void(bool on)> show) : id_(++lastWatch) { watches[id_] = std::move(show); }

SoundWatch::~SoundWatch() {
  if (id_) watches.erase(id_);
}

// The map is keyed by id and holds no pointer to the watch, so moving the id is enough. The source
// is left with 0 and its destructor erases nothing.
SoundWatch::SoundWatch(SoundWatch&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

SoundWatch& SoundWatch::operator=(SoundWatch&& other) noexcept {
  if (this != &other) {
    if (id_) watches.erase(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

}  // namespace game
