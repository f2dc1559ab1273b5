// SPDX-License-Identifier: GPL-3.0-or-later
// BridgeClass: every call that leaves the game for the platform, as static operations, and the
// banner scale factor with which every scene leaves the banner's strip free.
//
// - The host (HostServices) is installed once at launch with `setHost`; until then, and when it
//   is cleared, every operation does nothing and `scaleMyView` returns 1.0.
// - Host methods are called on the class `AppActivityClassName` by name and type signature; a
//   method the host lacks is skipped silently (the host traces the attempt).
// - The only objects of the class are ad listeners: `scaleAfterAd` makes a new one and hands it
//   to the ad plug-in, which owns it from then on (replacing, and so releasing, the one before).
//   A listener is never added to a scene. Of the ad events it handles only "ad received" for the
//   banner placement "home", which shows the banner.
// - `scaleMyView` = 1 − banner height / `heightY` while the banner has been shown and is
//   reported available, else 1.0. With `heightY` 0 (no frame size known) it is 1.0 as well,
//   rather than a division by zero.
#pragma once

#include <string>

#include "engine/scene/layer.h"

namespace game {

class HostServices;

class BridgeClass : public eng::Layer {
 public:
  static constexpr const char* kBannerPlacement = "home";
  static constexpr const char* kFullScreenPlacement = "gameover";
  static constexpr const char* kScreenshotFile = "ScreenShot.png";

  // The ad plug-in reported "home" as available at the last `scaleMyView`.
  static bool isAdShowing;

  static void setHost(HostServices* host);
  static HostServices* host();

  static float scaleMyView();
  static void showAd();
  static void admobFullAd();
  static void MoreGame();
  static void exitGame();
  static void ShareMyImage();
  static void openGrownupsPage();
  static void scaleAfterAd();

  // The web address MoreGame opens (a setting of the build).
  static const char* moreGamesUrl();

  // Listener side: the ad plug-in has received an ad for `placement`.
  void onAdReceived(const std::string& placement);
};

}  // namespace game
