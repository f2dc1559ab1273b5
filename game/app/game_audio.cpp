// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/game_audio.h"

#include "engine/scene/director.h"

namespace game {

eng::AudioEngine::EffectId playSound(const std::string& file) {
  eng::AudioEngine* audio = eng::Director::get().audio();
  return audio ? audio->playEffect(file, false, 1.0, 0.0, 1.0) : eng::AudioEngine::kNoEffect;
}

void setMusicVolume(double volume) {
  if (eng::AudioEngine* audio = eng::Director::get().audio()) audio->setBackgroundMusicVolume(volume);
}

void setEffectsVolume(double volume) {
  if (eng::AudioEngine* audio = eng::Director::get().audio()) audio->setEffectsVolume(volume);
}

}  // namespace game
