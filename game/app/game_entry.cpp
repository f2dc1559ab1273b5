// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/game_entry.h"

#include "game/app/app_delegate.h"

namespace game {

// Loading the game and launching it are one step for our hosts: the native-init hook makes the
// application object, which then runs the launch sequence.
void launch(eng::Director& director, HostServices& host) {
  AppDelegate::nativeInit(host).applicationDidFinishLaunching(director);
}

// The host stops the frame loop before calling this and starts it after enterForeground();
// music and effects deliberately keep playing, so the game has nothing more to do on either.
void enterBackground() {
  if (AppDelegate* app = AppDelegate::current()) app->applicationDidEnterBackground();
}
void enterForeground() {
  if (AppDelegate* app = AppDelegate::current()) app->applicationWillEnterForeground();
}

}  // namespace game
