// SPDX-License-Identifier: GPL-3.0-or-later
// The launch sequence: plug-ins, frame height, first-run seeding of the persisted keys, the
// in-memory completion flags, the first scene and the music.
#include <gtest/gtest.h>

#include "app_world.h"
#include "game/app/app_delegate.h"
#include "game/app/bridge_class.h"
#include "game/app/globals.h"

namespace game::test {
namespace {

std::vector<std::pair<std::string, bool>> boolWrites(const GameWorld& world) {
  std::vector<std::pair<std::string, bool>> out;
  for (const eng::Json& line : world.events("store_set")) out.emplace_back(line["key"], line["value"]);
  return out;
}

TEST(AppLaunch, TheFirstRunSeedsTheKeysInOrderAndLoadsTheFlags) {
  GameWorld world(freshDir("data"));
  world.launch();
  const std::vector<std::pair<std::string, bool>> expected = {
      {"isFirst", true}, {"islevel1", true}, {"islevel2", false}, {"islevel3", false}, {"islevel4", false},
      {"islevel5", false}};
  EXPECT_EQ(boolWrites(world), expected);
  const bool flags[] = {islevelOpen[0], islevelOpen[1], islevelOpen[2], islevelOpen[3], islevelOpen[4]};
  const bool expectedFlags[] = {false, true, false, false, false};
  EXPECT_TRUE(std::equal(std::begin(flags), std::end(flags), std::begin(expectedFlags)));
}

// The first run's five keys reach the disk in one write: a kill during it keeps all or none.
TEST(AppLaunch, TheFirstRunSeedsEveryKeyInOneWrite) {
  struct CountingOps : eng::FileOps {
    int renames = 0;
    int rename(const std::string& from, const std::string& to) override {
      ++renames;
      return eng::FileOps::rename(from, to);
    }
  } ops;
  const std::string data = freshDir("data");
  GameWorld world(data);
  world.store = std::make_unique<eng::Store>(data, world.director.trace(), ops);
  world.director.setStore(world.store.get());
  world.launch();
  EXPECT_EQ(ops.renames, 1);
  eng::Trace trace;
  eng::Store reloaded(data, trace);
  EXPECT_TRUE(reloaded.getBool("isFirst"));
  EXPECT_TRUE(reloaded.getBool("islevel1"));
  EXPECT_TRUE(reloaded.contains("islevel4"));
}

// The frame's height stands for the picture's: on a frame taller than 3:4 the picture is
// narrower than the frame is high, and a banner's strip must be measured against the picture
// (a 144-pixel banner leaves 1296 of the picture's 1440 pixels, not 1776 of 1920).
TEST(AppLaunch, TheFrameHeightIsTheHeightThePictureIsShownAt) {
  struct Case {
    eng::Size frame;
    float height;
  };
  const Case cases[] = {{{600, 800}, 800}, {{1920, 1080}, 1080}, {{1080, 1920}, 1440}, {{1536, 2048}, 2048}};
  for (const Case& c : cases) {
    GameWorld world(freshDir("data"), c.frame);
    world.launch();
    EXPECT_FLOAT_EQ(heightY, c.height) << c.frame.width << "x" << c.frame.height;
  }
  GameWorld tall(freshDir("tall"), {1080, 1920});
  tall.launch();
  tall.frames(1);  // the title screen has registered its ad listener
  tall.services->bannerReceived(144);
  EXPECT_FLOAT_EQ(BridgeClass::scaleMyView(), 0.9f);
}

TEST(AppLaunch, TheSequenceRunsInItsOrder) {
  GameWorld world(freshDir("data"), {600, 800});
  world.launch();
  std::vector<std::string> order;
  for (const eng::Json& line : world.lines) {
    const std::string ev = line["ev"];
    if (ev == "rate" || ev == "ad") order.push_back(ev + ":" + std::string(line["call"]));
    if (ev == "store_set" && line["key"] == "isFirst") order.push_back("seed");
    if (ev == "scene" || ev == "music" || ev == "music_volume") order.push_back(ev);
  }
  // The title screen registers the ad listener while it is built, before it becomes the scene.
  const std::vector<std::string> expected = {"rate:init", "ad:init", "seed", "ad:listener", "scene", "music",
                                             "music_volume"};
  EXPECT_EQ(order, expected);
  EXPECT_FLOAT_EQ(heightY, 800);
  const std::vector<eng::Json> scenes = world.events("scene");
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["name"], "main_screen");
  EXPECT_EQ(scenes[0]["transition"], "none");
  const eng::Json music = world.events("music").at(0);
  EXPECT_EQ(music["file"], "Background_BG.mp3");
  EXPECT_EQ(music["loop"], true);
  EXPECT_DOUBLE_EQ(world.events("music_volume").at(0)["value"].get<double>(), 0.2);
  EXPECT_EQ(music["t"], 0.0);  // playing from the title screen's first frame
}

TEST(AppLaunch, ALaterLaunchSeedsNothingAndKeepsWhatWasWritten) {
  const std::string data = freshDir("data");
  {
    GameWorld first(data);
    first.launch();
    first.store->setBool("islevel3", true);  // as the end of activity 2 writes it
  }
  GameWorld second(data);
  second.launch();
  EXPECT_TRUE(boolWrites(second).empty());
  EXPECT_TRUE(islevelOpen[1]);
  EXPECT_FALSE(islevelOpen[2]);
  EXPECT_TRUE(islevelOpen[3]);
  EXPECT_FALSE(islevelOpen[4]);
}

TEST(AppLaunch, AKeyMissingFromASeededStoreReadsFalse) {
  const std::string data = freshDir("data");
  {
    eng::Trace trace;
    trace.setSink([](const std::string&) {});
    eng::Store store(data, trace);
    store.setBool("isFirst", true);
    store.setBool("islevel2", true);  // activity 1 finished; the key of activity 1 was lost
  }
  GameWorld world(data);
  world.launch();
  EXPECT_TRUE(boolWrites(world).empty());
  EXPECT_FALSE(islevelOpen[1]);
  EXPECT_TRUE(islevelOpen[2]);
  EXPECT_FALSE(islevelOpen[3]);
}

TEST(AppLaunch, TheNativeInitHookReplacesTheApplicationObject) {
  GameWorld world(freshDir("data"));
  AppDelegate& first = AppDelegate::nativeInit(*world.services);
  EXPECT_EQ(AppDelegate::current(), &first);
  AppDelegate& second = AppDelegate::nativeInit(*world.services);
  EXPECT_EQ(AppDelegate::current(), &second);
  EXPECT_EQ(world.events("log").size(), 2u);
}

TEST(AppLaunch, BackgroundAndForegroundLeaveTheSoundAlone) {
  GameWorld world(freshDir("data"));
  world.launch();
  world.frames(10);
  const size_t before = world.lines.size();
  game::enterBackground();
  game::enterForeground();
  EXPECT_EQ(world.lines.size(), before);
  EXPECT_DOUBLE_EQ(world.audio->backgroundMusicVolume(), 0.2);
}

}  // namespace
}  // namespace game::test
