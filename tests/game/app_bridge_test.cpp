// SPDX-License-Identifier: GPL-3.0-or-later
// The platform bridge: the banner scale factor, the ad listener, and the host calls.
#include <gtest/gtest.h>

#include "app_world.h"
#include "engine/scene/layer.h"
#include "game/app/bridge_class.h"
#include "game/app/globals.h"

namespace game::test {
namespace {

// Calls the bridge's static functions and reads back their effects from the events a test world
// records. Each test gets a new GameWorld whose services act as the bridge's host and also report
// banners arriving and leaving. The scale factor depends on state outside the fixture, namely
// heightY, adShown and isAdShowing, so SetUp sets the frame height to 1000 before each test. A
// listener has to be registered with scaleAfterAd before the banner arrives, or the banner is not
// told to show.
class Bridge : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<GameWorld>(freshDir("data"));
    // The bridge is handed a plain pointer into world, so world has to stay alive for as long as a
    // test calls the bridge.
    BridgeClass::setHost(world->services.get());
    heightY = 1000;
  }
  std::unique_ptr<GameWorld> world;
};

TEST_F(Bridge, TheFactorIsOneUntilTheBannerHasBeenShown) {
  EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 1.0f);
  // Available, but nobody listened, so the banner was never told to show.
  world->services->bannerReceived(100);
  EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 1.0f);
  // isAdShowing follows the banner being available, adShown its having been told to show. The
  // first alone does not shrink the view.
  EXPECT_TRUE(BridgeClass::isAdShowing);
  EXPECT_FALSE(adShown);
}

TEST_F(Bridge, AHundredPixelBannerOnAThousandPixelFrameLeavesNineTenths) {
  BridgeClass::scaleAfterAd();
  world->services->bannerReceived(100);
  EXPECT_TRUE(adShown);
  // (1000 − 100) / 1000 = 0.9.
  EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 0.9f);
  const std::vector<eng::Json> ads = world->events("ad");
  ASSERT_EQ(ads.size(), 2u);
  EXPECT_EQ(ads[0]["call"], "listener");
  EXPECT_EQ(ads[1]["call"], "show");
  EXPECT_EQ(ads[1]["placement"], "home");
  // Withdrawn: the full height again; back: squeezed again without a new show.
  world->services->bannerWithdrawn();
  EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 1.0f);
  world->services->bannerReceived(100);
  EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 0.9f);
}

TEST_F(Bridge, AnUnknownFrameHeightGivesTheFullHeightRatherThanADivisionByZero) {
  BridgeClass::scaleAfterAd();
  world->services->bannerReceived(100);
  // Cleared only after the banner is up, so the missing height is the sole reason for a factor of
  // 1.
  heightY = 0;
  EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 1.0f);
}

TEST_F(Bridge, OnlyTheBannerPlacementShowsTheBanner) {
  BridgeClass listener;
  listener.onAdReceived("gameover");
  EXPECT_FALSE(adShown);
  EXPECT_TRUE(world->events("ad").empty());
  listener.onAdReceived("home");
  EXPECT_TRUE(adShown);
}

TEST_F(Bridge, ANewListenerReplacesTheOldOne) {
  BridgeClass::scaleAfterAd();
  BridgeClass::scaleAfterAd();
  world->services->bannerReceived(50);
  // If the first listener were still attached, it would ask for a show too and there would be four
  // events.
  EXPECT_EQ(world->events("ad").size(), 3u);  // two registrations, one show
}

TEST_F(Bridge, HostCallsGoToTheActivityClassByNameAndSignature) {
  BridgeClass::exitGame();
  BridgeClass::ShareMyImage();
  const std::vector<eng::Json> calls = world->events("host_call");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0]["method"], "popup1");
  // JNI notation: no arguments and no result. The share call's signature takes one Java string.
  EXPECT_EQ(calls[0]["signature"], "()V");
  EXPECT_TRUE(calls[0]["args"].empty());
  EXPECT_EQ(calls[0]["found"], true);
  EXPECT_EQ(calls[1]["method"], "ShareImageAndroidJNI");
  EXPECT_EQ(calls[1]["signature"], "(Ljava/lang/String;)V");
  EXPECT_EQ(calls[1]["args"], eng::Json::array({"ScreenShot.png"}));
  EXPECT_EQ(calls[1]["found"], true);
  const std::vector<eng::Json> logs = world->events("log");
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_EQ(logs[0]["text"], "Share Image Android JNI");
  EXPECT_EQ(logs[1]["text"], "Share Image Android");
}

TEST_F(Bridge, AMissingHostMethodIsSkipped) {
  world->services->removeHostMethod("ShareImageAndroidJNI");
  BridgeClass::ShareMyImage();
  const std::vector<eng::Json> calls = world->events("host_call");
  ASSERT_EQ(calls.size(), 1u);
  // The attempt is still recorded, marked as not found, and the call returns normally.
  EXPECT_EQ(calls[0]["found"], false);
}

TEST_F(Bridge, MoreGamesOpensTheMakersPage) {
  BridgeClass::MoreGame();
  const std::vector<eng::Json> urls = world->events("open_url");
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0]["url"], BridgeClass::moreGamesUrl());
  // The game's own about page (the host makes the address openable), or a build's real page.
  const std::string url = BridgeClass::moreGamesUrl();
  // rfind with position 0 matches only at the start, so this asks whether the address begins with
  // https.
  EXPECT_TRUE(url == "about/index.html" || url.rfind("https://", 0) == 0) << url;
}

}  // namespace
}  // namespace game::test
