// SPDX-License-Identifier: GPL-3.0-or-later
// The title screen, played through the real program: input gating, buttons, sound toggle,
// back key, the characters and the banner squeeze.
#include <gtest/gtest.h>

#include <set>

#include "menus_run_util.h"

namespace game::test {
namespace {

// Plays short scripts of waits, taps and keys through runGame, each run a process of its own, and
// judges the title screen by the trace it leaves. Times come from the `t` of dispatch, effect and
// scene events, and resting state from the `node` lines a dump writes. Taps aim at fixed points
// that match the layout, so a button that moves needs its taps moved as well. Waits add up along a
// script and a tap spends frames of its own, which is why most time checks allow a frame or two.
constexpr const char* kTap = "tap button.mp3";

// Pairs each dispatch event's time with its new state, in trace order. A launch gives off then on,
// so index 2 is the first change a test's own taps cause.
std::vector<std::pair<double, bool>> dispatchChanges(const GameRun& run) {
  std::vector<std::pair<double, bool>> out;
  for (const eng::Json& line : run.events("dispatch")) out.emplace_back(num(line["t"]), line["enabled"]);
  return out;
}

TEST(TitleScreen, InputOpensAfterASecondAndAButtonIsHitOnlyOnceItHasPoppedUp) {
  const GameRun run = runGame(
      "wait 0.5\n tap 366 192\n"  // dispatch is off: dropped
      "wait 1\n tap 366 192\n"    // heard, but the play button is still at scale 0
      "wait 1.5\n tap 366 192\n"  // it started to grow at 3 s: hit
      "tap 366 192\n"             // input is off again: dropped
      "wait 1.5\n",
      freshDir("data"));
  ASSERT_EQ(run.status, 0);
  const std::vector<eng::Json> taps = run.effects(kTap);
  // Four taps but one sound: a dropped tap leaves no effect line. Asserted, because the hit time
  // is read from the first entry.
  ASSERT_EQ(taps.size(), 1u);
  const double hit = num(taps[0]["t"]);
  // The waits add up to 0.5 + 1 + 1.5 = 3.0 s and the two earlier taps add a few frames, so the
  // hit falls just past 3 s, when the button has barely begun to grow.
  EXPECT_GT(hit, 3.0);
  EXPECT_LT(hit, 3.2);
  EXPECT_EQ(run.effects("tool_particle.mp3").size(), 1u);

  const std::vector<eng::Json> scenes = run.events("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1]["name"], "Level_Screen");
  EXPECT_EQ(scenes[1]["transition"], "fade");
  EXPECT_EQ(num(scenes[1]["duration"]), 1.0);
  EXPECT_NEAR(num(scenes[1]["t"]) - hit, 0.4, kFrame);

  // Off at creation, on at 1 s, off from the hit until the selection screen turns it on.
  const auto changes = dispatchChanges(run);
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0], std::make_pair(0.0, false));
  EXPECT_EQ(changes[1], std::make_pair(1.0, true));
  // An exact match on the time: input must go off in the same frame as the tap sound, or the
  // fourth tap could get through.
  EXPECT_EQ(changes[2], std::make_pair(hit, false));
  EXPECT_TRUE(changes[3].second);
  EXPECT_NEAR(changes[3].first - num(scenes[1]["t"]), 1.0, 2 * kFrame);
}

TEST(TitleScreen, TheSoundButtonSilencesBothVolumesAndBringsThemBack) {
  const GameRun run = runGame("wait 5\n tap 700 68\n dump sound_button\n tap 700 68\n dump sound_button\n",
                          freshDir("data"));
  ASSERT_EQ(run.status, 0);
  std::vector<std::string> after;  // what the two taps did, in order
  for (const eng::Json& line : run.lines) {
    // Skips what the launch itself traces, such as the music volume set on arrival; the first tap
    // comes only after the 5 s wait.
    if (num(line["t"]) < 5) continue;
    const std::string ev = line["ev"];
    if (ev == "effect") after.push_back(line["file"]);
    if (ev == "music_volume" || ev == "effects_volume") after.push_back(ev + " " + line["value"].dump());
    if (ev == "node") after.push_back(line["image"]);
    // No dispatch entry is expected below, so the sound button turning input off, even briefly,
    // fails the comparison.
    if (ev == "dispatch") after.push_back("dispatch");
  }
  // The order counts. The tap sound precedes the volume changes both times, so the second one is
  // requested while the effects volume is still 0.
  const std::vector<std::string> expected = {
      kTap, "music_volume 0.0", "effects_volume 0.0", "Main_Sound_off.png",
      kTap, "music_volume 0.2", "effects_volume 1.0", "Main_Sound_on.png"};
  EXPECT_EQ(after, expected);
}

TEST(TitleScreen, SoundTurnedOffIsOnAgainAfterARestart) {
  // Both runs must share this one folder; with a folder each, the second would not be a restart of
  // the first.
  const std::string data = freshDir("data");
  ASSERT_EQ(runGame("wait 5\n tap 700 68\n dump sound_button\n", data).nodes("sound_button").at(0)["image"],
            "Main_Sound_off.png");
  const GameRun again = runGame("frames 1\n dump sound_button\n", data);
  ASSERT_EQ(again.status, 0);
  EXPECT_EQ(again.nodes("sound_button").at(0)["image"], "Main_Sound_on.png");
  const std::vector<eng::Json> volumes = again.events("music_volume");
  ASSERT_EQ(volumes.size(), 1u);
  EXPECT_EQ(num(volumes[0]["t"]), 0.0);
  EXPECT_EQ(num(volumes[0]["value"]), 0.2);
  EXPECT_TRUE(again.events("store_set").empty());
}

// Three presses, two requests: the one at 1.5 s comes too early, and the two after 2.5 s count
// separately although nothing is waited between them.
TEST(TitleScreen, TheBackKeyAsksToExitOncePerReleaseFromTwoSecondsOn) {
  const GameRun run = runGame("wait 1.5\n key back\n wait 1\n key back\n key back\n frames 1\n", freshDir("data"));
  ASSERT_EQ(run.status, 0);
  const std::vector<eng::Json> calls = run.events("host_call");
  ASSERT_EQ(calls.size(), 2u);
  for (const eng::Json& call : calls) {
    EXPECT_GT(num(call["t"]), 2.0);
    EXPECT_EQ(call["method"], "popup1");
    EXPECT_EQ(call["signature"], "()V");
    EXPECT_EQ(call["found"], true);
  }
  EXPECT_EQ(run.sceneNames(), std::vector<std::string>{"main_screen"});
}

// The request is still traced, with `found` false. Tapping play afterwards shows that the failed
// call left the screen working; the last 0.5 s covers the 0.4 s press before the scene changes.
TEST(TitleScreen, AHostWithoutTheExitMethodIsSkippedAndTheGameGoesOn) {
  const GameRun run = runGame("wait 2.5\n key back\n wait 2.5\n tap 366 192\n wait 0.5\n", freshDir("data"),
                          {"--without-host-method", "popup1"});
  ASSERT_EQ(run.status, 0);
  const std::vector<eng::Json> calls = run.events("host_call");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["found"], false);
  EXPECT_EQ(run.sceneNames(), (std::vector<std::string>{"main_screen", "Level_Screen"}));
}

TEST(TitleScreen, TheTitleCanBeTappedAgainOnlyAfterItsTwoSecondLock) {
  const GameRun run = runGame("wait 5\n tap 384 840\n wait 1\n tap 384 840\n wait 1.2\n tap 384 840\n frames 1\n",
                          freshDir("data"));
  ASSERT_EQ(run.status, 0);
  const std::vector<eng::Json> vocals = run.effects("voices/en/title.mp3");
  ASSERT_EQ(vocals.size(), 3u);  // on arrival, first tap, third tap
  EXPECT_EQ(num(vocals[0]["t"]), 0.0);
  // The waits between the first and third taps give 1 + 1.2 = 2.2 s, past the 2 s lock; the added
  // frames are those the taps take.
  EXPECT_NEAR(num(vocals[2]["t"]) - num(vocals[1]["t"]), 2.2 + 2 * kFrame, 2 * kFrame);
  // The lock is the title's own: the dispatch stays on, and the tap in the lock says "not yet".
  EXPECT_EQ(dispatchChanges(run).size(), 2u);
  const std::vector<eng::Json> notYet = run.effects("not_yet.mp3");
  ASSERT_EQ(notYet.size(), 1u);
  EXPECT_NEAR(num(notYet[0]["t"]) - num(vocals[1]["t"]), 1.0 + 2 * kFrame, kFrame);
}

// Play is tapped 1 s into the title's 2 s lock, so this fails if that lock ever spreads to the
// other buttons.
TEST(TitleScreen, ATapOnTheTitleLeavesPlayLive) {
  const GameRun run = runGame("wait 5\n tap 384 840\n wait 1\n tap 366 192\n wait 0.5\n", freshDir("data"));
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.effects(kTap).size(), 1u);
  EXPECT_EQ(run.sceneNames(), (std::vector<std::string>{"main_screen", "Level_Screen"}));
}

TEST(TitleScreen, RateAndMoreAppsLockInputForTheirPress) {
  const GameRun run = runGame("wait 5\n tap 205 68\n wait 0.2\n tap 68 68\n wait 0.5\n tap 68 68\n wait 0.5\n",
                          freshDir("data"));
  ASSERT_EQ(run.status, 0);
  const std::vector<eng::Json> rates = run.events("rate");
  ASSERT_EQ(rates.size(), 2u);  // init, then the tap
  EXPECT_EQ(rates[1]["call"], "show");
  EXPECT_EQ(rates[1]["force"], true);
  const std::vector<eng::Json> urls = run.events("open_url");
  ASSERT_EQ(urls.size(), 1u);  // the tap during the rate press was dropped
  const auto changes = dispatchChanges(run);
  // Off and on at launch, then an off and on pair for each press that was heard. A third press
  // getting through would make eight.
  ASSERT_EQ(changes.size(), 6u);
  EXPECT_NEAR(changes[3].first - changes[2].first, 0.4, kFrame);
  EXPECT_NEAR(changes[5].first - changes[4].first, 0.4, kFrame);
  // The link opens in the frame that locks input, not when the press ends 0.4 s later.
  EXPECT_NEAR(changes[4].first, num(urls[0]["t"]), 1e-9);
}

TEST(TitleScreen, EverythingComesToRestWhereTheLayoutPutsIt) {
  const GameRun run = runGame("wait 6\n dump\n", freshDir("data"));
  ASSERT_EQ(run.status, 0);
  struct Rest {
    const char* name;
    double x, y, scale;
    int z;
  };
  // By 6 s the entrances are over. The tap particle rests far outside the screen, and its not
  // emitting is checked separately below.
  const Rest rests[] = {
      {"title_bg", 384, 512, 1, 0},   {"title_logo", 384, 840, 1, 0},  {"play_button", 366, 192, 1, 10},
      {"sound_button", 700, 68, 1, 10}, {"rate_button", 205, 68, 1, 10}, {"more_button", 68, 68, 1, 10},
      {"doctor", 384, -400, 1, 6},    {"nurse", 100, -100, 1, 6},      {"mom", 358, -250, 1, 6},
      {"tap_particle", 1e8, 1e8, 1, 10},
  };
  for (const Rest& r : rests) {
    SCOPED_TRACE(r.name);
    const std::vector<eng::Json> lines = run.nodes(r.name);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(num(lines[0]["x"]), r.x, 1e-3);
    EXPECT_NEAR(num(lines[0]["y"]), r.y, 1e-3);
    EXPECT_NEAR(num(lines[0]["scale_x"]), r.scale, 1e-3);
    EXPECT_EQ(lines[0]["z"], r.z);
  }
  EXPECT_EQ(run.nodes("tap_particle").at(0)["emitting"], false);
}

TEST(TitleScreen, TheCharactersPlayTheirAnimationsAndTheMotherMovesEveryThreeSeconds) {
  const GameRun run = runGame("frames 1\n dump doctor nurse mom\n wait 3\n dump mom\n", freshDir("data"));
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.nodes("doctor").at(0)["animation"], "Idel");
  EXPECT_EQ(run.nodes("nurse").at(0)["animation"], "Animation_1");
  EXPECT_EQ(run.nodes("nurse").at(0)["queued"], "Animation_2");
  const std::vector<eng::Json> mom = run.nodes("mom");
  ASSERT_EQ(mom.size(), 2u);
  EXPECT_EQ(mom[0]["animation"], "Idel_EB");
  // The seed is fixed, yet any of the nine names passes, so a change in the order of random draws
  // does not break the test.
  const std::set<std::string> idle = {"Down", "Left", "Right", "Oh", "Happy_EB", "Happy", "Pain", "Eye_Close", "Sad"};
  EXPECT_TRUE(idle.count(mom[1]["animation"].get<std::string>())) << mom[1]["animation"];
  EXPECT_TRUE(mom[1]["queued"].is_null());
}

TEST(TitleScreen, ABannerSqueezesTheScreenTowardsItsTopAndTapsStillLand) {
  // 100 pixels of a 1000-pixel frame: the layer keeps nine tenths of the height, from the top.
  const GameRun run = runGame("wait 4.5\n banner 100\n frames 1\n dump main_screen\n"
                          "tap 366 275.2\n"  // the play button's centre, squeezed: 1024 − 0.9·(1024 − 192)
                          "wait 0.5\n",
                          freshDir("data"), {"--frame", "750x1000"});
  ASSERT_EQ(run.status, 0);
  const std::vector<eng::Json> layer = run.nodes("main_screen");
  ASSERT_EQ(layer.size(), 1u);
  EXPECT_NEAR(num(layer[0]["scale_y"]), 0.9, 1e-3);
  const eng::Json box = layer[0]["box"];
  // The box is read as x, y, width, height. Bottom plus height stays at 1024, so the top edge
  // holds still while the height shrinks to 0.9 · 1024 = 921.6.
  EXPECT_NEAR(num(box[1]) + num(box[3]), 1024, 1e-2);
  EXPECT_NEAR(num(box[3]), 921.6, 1e-2);
  EXPECT_EQ(run.effects(kTap).size(), 1u);
  EXPECT_EQ(run.sceneNames(), (std::vector<std::string>{"main_screen", "Level_Screen"}));
}

}  // namespace
}  // namespace game::test
