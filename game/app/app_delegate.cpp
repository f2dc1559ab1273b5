// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/app_delegate.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/scene/director.h"
#include "engine/store/store.h"
#include "game/app/bridge_class.h"
#include "game/app/game_audio.h"
#include "game/app/globals.h"
#include "game/app/host_services.h"
#include "game/menus/main_screen.h"

namespace game {

namespace {

// The application object of the process: one, replaced by a later native-init call.
std::unique_ptr<AppDelegate> application;

// First-run values of the completion keys 1..5, written in this order.
constexpr bool kFirstRunLevelOpen[kCompletionKeys] = {true, false, false, false, false};

// "isFirst" and the completion keys at their first-run values, in one write, so a kill in
// between cannot keep only some.
void seedKeys(eng::Store& store) {
  std::vector<std::pair<std::string, bool>> seed = {{kFirstRunKey, true}};
  for (int n = 1; n <= kCompletionKeys; ++n) seed.emplace_back(levelKey(n), kFirstRunLevelOpen[n - 1]);
  store.setBools(seed);
  store.flush();
}

void loadKeys(eng::Store& store) {
  for (int n = 1; n <= kCompletionKeys; ++n) islevelOpen[n] = store.getBool(levelKey(n));
}

void seedAndLoadKeys(eng::Store& store) {
  if (!store.getBool(kFirstRunKey)) seedKeys(store);
  loadKeys(store);
}

}  // namespace

void resetProgress(eng::Store& store) {
  seedKeys(store);
  loadKeys(store);
}

AppDelegate& AppDelegate::nativeInit(HostServices& host) {
  if (eng::Director* director = eng::Director::current()) director->trace().log("native init: creating the application");
  application.reset();  // the earlier object goes before the new one exists
  application = std::make_unique<AppDelegate>(host);
  return *application;
}

AppDelegate* AppDelegate::current() { return application.get(); }

bool AppDelegate::applicationDidFinishLaunching(eng::Director& director) {
  BridgeClass::setHost(&host_);
  host_.rateInit();
  host_.adInit();

  // The banner's strip is left free at the bottom of the picture, so its height counts against
  // the picture's, not the margins'.
  heightY = static_cast<float>(director.placement().picture.h);
  char line[64];
  std::snprintf(line, sizeof line, "heightY %.0f", static_cast<double>(heightY));
  director.trace().log(line);

  if (eng::Store* store = director.store()) seedAndLoadKeys(*store);

  director.runWithScene(main_screen::createScene());

  if (eng::AudioEngine* audio = director.audio()) {
    audio->playBackgroundMusic(kMusic, true);
    applySoundMix();  // the grown-up's levels and mute, remembered by the host
  }
  return true;
}

// The host has stopped the frame loop; music and effects deliberately keep their state.
void AppDelegate::applicationDidEnterBackground() {}
// The host restarts the frame loop after this; nothing of the game's own to resume.
void AppDelegate::applicationWillEnterForeground() {}

}  // namespace game
