// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/bridge_class.h"

#include <memory>

#include "engine/scene/director.h"
#include "game/app/globals.h"
#include "game/app/host_services.h"

#ifndef QUILL_MORE_GAMES_URL
#error "QUILL_MORE_GAMES_URL is set by the build (game/CMakeLists.txt)"
#endif

namespace game {

namespace {

// The host the bridge talks to; installed at launch, for the life of the process.
HostServices* installedHost = nullptr;

void log(const char* text) {
  if (eng::Director* director = eng::Director::current()) director->trace().log(text);
}

}  // namespace

bool BridgeClass::isAdShowing = false;

void BridgeClass::setHost(HostServices* host) { installedHost = host; }
HostServices* BridgeClass::host() { return installedHost; }

const char* BridgeClass::moreGamesUrl() { return QUILL_MORE_GAMES_URL; }

float BridgeClass::scaleMyView() {
  if (!installedHost) return 1.0f;
  isAdShowing = installedHost->adIsAvailable(kBannerPlacement);
  if (!isAdShowing || !adShown || heightY <= 0) return 1.0f;
  const float bannerHeight = static_cast<float>(installedHost->adBannerHeight(""));
  // The banner is measured in device pixels, the scene in window points: the window height H
  // cancels out of (h·H / heightY) / H.
  const float windowHeight = static_cast<float>(eng::Director::kDesignSize.height);
  return 1.0f - (bannerHeight * windowHeight / heightY) / windowHeight;
}

void BridgeClass::showAd() {
  adShown = true;
  if (installedHost) installedHost->adShow(kBannerPlacement);
}

void BridgeClass::admobFullAd() {
  if (installedHost) installedHost->adShow(kFullScreenPlacement);
}

void BridgeClass::MoreGame() {
  if (installedHost) installedHost->openUrl(moreGamesUrl());
}

void BridgeClass::exitGame() {
  if (installedHost) installedHost->callHostMethod(AppActivityClassName, "popup1", "()V", {});
}

void BridgeClass::ShareMyImage() {
  log("Share Image Android JNI");
  log("Share Image Android");
  if (installedHost) {
    installedHost->callHostMethod(AppActivityClassName, "ShareImageAndroidJNI", "(Ljava/lang/String;)V",
                                  {kScreenshotFile});
  }
}

void BridgeClass::openGrownupsPage() {
  if (installedHost) installedHost->openGrownupsPage();
}

void BridgeClass::scaleAfterAd() {
  if (!installedHost) return;
  // The plug-in keeps the listener alive through the callback it holds.
  auto listener = std::make_shared<BridgeClass>();
  installedHost->adSetListener(
      [listener](const std::string& placement, bool /*available*/) { listener->onAdReceived(placement); });
}

void BridgeClass::onAdReceived(const std::string& placement) {
  if (placement == kBannerPlacement) showAd();
}

}  // namespace game
