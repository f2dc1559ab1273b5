// SPDX-License-Identifier: GPL-3.0-or-later
// The game's sound calls, on the director's audio engine: every effect plays once with pitch
// 1, pan 0 and gain 1; the music is the one looping background track. Without an audio engine
// (some in-process tests) the calls do nothing and `playSound` returns kNoEffect.
#pragma once

#include <string>

#include "engine/audio/audio_engine.h"

namespace game {

eng::AudioEngine::EffectId playSound(const std::string& file);
void setMusicVolume(double volume);
void setEffectsVolume(double volume);

}  // namespace game
