// SPDX-License-Identifier: GPL-3.0-or-later
// The activity selection screen, played through the real program: arrows and paging, the
// icon tap, the full-screen ad on every arrival, home and the back key.
#include <gtest/gtest.h>

#include <string>

#include "menus_run_util.h"

namespace game::test {
namespace {

// From launch to the selection screen with its input on: the play button has popped up by
// 4.2 s; its press and the 1 s fade are over, and the arrows are in, 2.5 s after the tap.
constexpr const char* kToSelection = "wait 4.2\n tap 366 192\n wait 2.5\n";
// Home, and back to the selection screen.
constexpr const char* kHomeAndBack = "tap 51 965\n wait 5\n tap 366 192\n wait 2.5\n";
constexpr const char* kNext = "tap 723 512\n";
constexpr const char* kPrev = "tap 45 512\n";
constexpr const char* kIcon = "tap 384 550\n";
constexpr const char* kDumpPage =
    "dump next_arrow prev_arrow activity_icons[1] activity_icons[2] activity_icons[3] activity_icons[4]\n";

std::string repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// Which icon shows (the one at full scale); 0 when none or several.
int shownIcon(const GameRun& run, size_t dump) {
  int shown = 0;
  for (int n = 1; n <= 4; ++n) {
    const std::vector<eng::Json> lines = run.nodes("activity_icons[" + std::to_string(n) + "]");
    if (lines.size() <= dump) return 0;
    const double scale = num(lines[dump]["scale_x"]);
    if (scale > 0.999 && scale < 1.001)
      shown = shown ? -1 : n;
    else if (scale != 0)
      return 0;
  }
  return shown < 0 ? 0 : shown;
}

int opacity(const GameRun& run, const std::string& name, size_t dump) { return run.nodes(name).at(dump)["opacity"]; }

TEST(SelectionScreen, TheArrowsTellWhichWayThereIsAPageAndTheShownActivityIsKept) {
  struct Case {
    int level;
    int prev, next;
  };
  const Case cases[] = {{1, 180, 255}, {2, 255, 255}, {3, 255, 255}, {4, 255, 180}};
  for (const Case& c : cases) {
    SCOPED_TRACE("activity " + std::to_string(c.level));
    // Page to the activity, go home, come back: the screen opens on it again.
    const std::string script = std::string(kToSelection) + repeat(std::string(kNext) + "wait 1\n", c.level - 1) +
                               kHomeAndBack + kDumpPage;
    const GameRun run = runGame(script, freshDir("data" + std::to_string(c.level)));
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.sceneNames(),
              (std::vector<std::string>{"main_screen", "Level_Screen", "main_screen", "Level_Screen"}));
    EXPECT_EQ(shownIcon(run, 0), c.level);
    EXPECT_EQ(opacity(run, "prev_arrow", 0), c.prev);
    EXPECT_EQ(opacity(run, "next_arrow", 0), c.next);
  }
}

TEST(SelectionScreen, PagingFromTheFirstToTheLastTakesThreeTapsAndQuickTapsAreLost) {
  const std::string script = std::string(kToSelection) + kDumpPage + kNext + "wait 0.3\n" +
                             kNext +  // the second comes while the arrow is busy
                             "wait 1\n" + kDumpPage + kNext + "wait 0.9\n" + kNext + "wait 1\n" + kDumpPage + kNext +
                             "wait 1\n" + kDumpPage +  // a dimmed arrow does nothing
                             kPrev + "wait 1\n" + kDumpPage;
  const GameRun run = runGame(script, freshDir("data"));
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(shownIcon(run, 0), 1);
  EXPECT_EQ(opacity(run, "prev_arrow", 0), 180);

  EXPECT_EQ(shownIcon(run, 1), 2);
  EXPECT_EQ(opacity(run, "prev_arrow", 1), 255);  // live from the first page turn on
  EXPECT_EQ(opacity(run, "next_arrow", 1), 255);

  EXPECT_EQ(shownIcon(run, 2), 4);
  EXPECT_EQ(opacity(run, "next_arrow", 2), 180);
  EXPECT_EQ(opacity(run, "prev_arrow", 2), 255);

  EXPECT_EQ(shownIcon(run, 3), 4);

  EXPECT_EQ(shownIcon(run, 4), 3);
  EXPECT_EQ(opacity(run, "next_arrow", 4), 255);
  // One tap sound per page turn (four), besides the play button's on the title screen.
  EXPECT_EQ(run.effects("tap button.mp3").size(), 5u);
}

TEST(SelectionScreen, TwoQuickTapsOnTheIconOpenItOnce) {
  const std::string script = std::string(kToSelection) + kIcon + kIcon + "dump activity_icons[1]\n wait 1\n";
  const GameRun run = runGame(script, freshDir("data"));
  ASSERT_EQ(run.status, 0);
  const std::vector<eng::Json> bursts = run.effects("tool_particle.mp3");
  ASSERT_EQ(bursts.size(), 2u);  // the play button's, then the icon's once
  EXPECT_EQ(run.nodes("activity_icons[1]").at(0)["opacity"], 254);
  // The activity opens 0.5 s after the first tap, once (while activities are still being
  // added, one that is not there yet opens nothing).
  const std::vector<eng::Json> scenes = run.events("scene");
  ASSERT_GE(scenes.size(), 2u);
  ASSERT_LE(scenes.size(), 3u);
  if (scenes.size() == 3) {
    EXPECT_NEAR(num(scenes[2]["t"]) - num(bursts[1]["t"]), 0.5, kFrame);
    EXPECT_EQ(scenes[2]["transition"], "none");
  }
}

// Found by the random-touch monkey: home tapped while the tapped activity was opening turned the
// whole input off, and the activity opened with nothing answering any more.
TEST(SelectionScreen, OnceTheIconIsTappedHomeAndTheBackKeyWaitForTheActivity) {
  const char* const afterIcon[] = {"wait 0.2\n tap 51 965\n", "wait 0.45\n tap 51 965\n", "wait 0.47\n tap 51 965\n",
                                   "wait 0.3\n key back\n"};
  for (const char* then : afterIcon) {
    SCOPED_TRACE(then);
    // Late enough on the screen for its back key to be on.
    const std::string script = std::string(kToSelection) + "wait 2\n" + kIcon + then + "wait 3\n";
    const GameRun run = runGame(script, freshDir("data"));
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> scenes = run.sceneNames();
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[2], "food_view");
    const std::vector<eng::Json> dispatch = run.events("dispatch");
    ASSERT_FALSE(dispatch.empty());
    EXPECT_EQ(dispatch.back()["enabled"], true) << "the activity is left without input";
  }
}

TEST(SelectionScreen, EveryArrivalAsksForOneFullScreenAd) {
  const GameRun run = runGame(std::string(kToSelection) + kHomeAndBack, freshDir("data"));
  ASSERT_EQ(run.status, 0);
  std::vector<double> arrivals, ads;
  for (const eng::Json& line : run.events("scene"))
    if (line["name"] == "Level_Screen") arrivals.push_back(num(line["t"]));
  for (const eng::Json& line : run.events("ad"))
    if (line["call"] == "show" && line["placement"] == "gameover") ads.push_back(num(line["t"]));
  ASSERT_EQ(arrivals.size(), 2u);
  ASSERT_EQ(ads.size(), 2u);
  for (size_t i = 0; i < ads.size(); ++i) {
    EXPECT_GT(ads[i], arrivals[i]);
    EXPECT_LE(ads[i] - arrivals[i], 2 * kFrame);
  }
}

TEST(SelectionScreen, HomeGoesBackToTheTitleWithAFadeAfterItsPress) {
  const GameRun run = runGame(std::string(kToSelection) + "tap 51 965\n wait 1\n", freshDir("data"));
  ASSERT_EQ(run.status, 0);
  const std::vector<eng::Json> scenes = run.events("scene");
  ASSERT_EQ(scenes.size(), 3u);
  EXPECT_EQ(scenes[2]["name"], "main_screen");
  EXPECT_EQ(scenes[2]["transition"], "fade");
  EXPECT_EQ(num(scenes[2]["duration"]), 1.0);
  const std::vector<eng::Json> taps = run.effects("tap button.mp3");
  ASSERT_EQ(taps.size(), 2u);
  EXPECT_NEAR(num(scenes[2]["t"]) - num(taps[1]["t"]), 0.4, kFrame);
}

TEST(SelectionScreen, TheBackKeyIsHonouredFromTwoSecondsOn) {
  // The selection screen runs from about 4.6 s: its back key is on from about 6.6 s.
  const GameRun run = runGame("wait 4.2\n tap 366 192\n wait 1.8\n key back\n wait 1\n key back\n wait 0.5\n",
                              freshDir("data"));
  ASSERT_EQ(run.status, 0);
  const std::vector<eng::Json> scenes = run.events("scene");
  ASSERT_EQ(scenes.size(), 3u);
  EXPECT_EQ(scenes[2]["name"], "main_screen");
  EXPECT_EQ(scenes[2]["transition"], "fade");
  EXPECT_GT(num(scenes[2]["t"]), num(scenes[1]["t"]) + 2.0);
  EXPECT_TRUE(run.events("host_call").empty());  // the title's exit request is not made
}

}  // namespace
}  // namespace game::test
