// SPDX-License-Identifier: GPL-3.0-or-later
// The game's shared variables put back to the values a fresh process starts with (see
// game/app/globals.cpp), so that one process can build game after game as if each were a new
// program. Used by the in-process game fixtures and by the benchmarks' game world.
#pragma once

#include "game/app/bridge_class.h"
#include "game/app/game_audio.h"
#include "game/app/globals.h"

namespace game::test {

inline void resetSharedState() {
  isWhichLevel = 1;
  isSound = 1;
  setSoundMixListener(nullptr);
  setSoundMix(SoundMix{});
  setMusicDucked(false);
  for (bool& open : islevelOpen) open = false;
  isFoodView = ischeckViews = isbathView = isJuicePop = issleepView = false;
  food_setting = checkup_setting = bath_setting = juice_setting = sleeping_setting = nullptr;
  food_hint = checkup_hint = bath_hint = juice_hint = sleeping_hint = nullptr;
  heightY = 0;
  adShown = false;
  BridgeClass::isAdShowing = false;
  juice_color = 0;
  is_juice_done = 0;
  BridgeClass::setHost(nullptr);
}

}  // namespace game::test
