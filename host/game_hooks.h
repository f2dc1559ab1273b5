// SPDX-License-Identifier: GPL-3.0-or-later
// GameHooks: the game's entry points as the host's loops call them. The program passes the
// real game's; tests pass a small game of their own.
#pragma once

#include <functional>

#include "game/app/game_entry.h"

namespace eng {
class Director;
}
namespace game {
class HostServices;
}

namespace host {

struct GameHooks {
  std::function<void(eng::Director&, game::HostServices&)> launch;
  std::function<void()> enterBackground;
  std::function<void()> enterForeground;

  static GameHooks quillabee() { return {game::launch, game::enterBackground, game::enterForeground}; }
};

}  // namespace host
