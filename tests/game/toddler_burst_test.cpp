// SPDX-License-Identifier: GPL-3.0-or-later
// A toddler's burst of quick taps, 0.1 to 0.25 s apart, on what is not a step of the screen
// (its background, its characters, a button or tool that is not for now): every tap is answered
// where it lands within 0.3 s, on the title, the selection screen and in an activity, played
// through the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "menus_run_util.h"

namespace game::test {
namespace {

constexpr double kAnswerWithin = 0.3;
constexpr double kGaps[] = {0.1, 0.15, 0.2, 0.25, 0.12, 0.1};

struct BurstCase {
  const char* screen;
  const char* before;  // the script that brings the screen up and lets it settle
  std::vector<eng::Vec2> taps;
};

int framesOf(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }

// Counts the frames of `before` (only `wait` and `tap` lines are used there).
int framesOfScript(const std::string& script) {
  int frames = 0;
  std::istringstream in(script);
  for (std::string word; in >> word;) {
    if (word == "wait") {
      double s = 0;
      in >> s;
      frames += framesOf(s);
    } else if (word == "tap") {
      double x = 0, y = 0;
      in >> x >> y;
      frames += 2;
    }
  }
  return frames;
}

TEST(ToddlerBurst, EveryTapIsAnsweredWhereItLandsWithinAFewFrames) {
  const BurstCase cases[] = {
      {"title", "wait 5\n",
       {{50, 900}, {384, 840}, {384, 840}, {574, 650}, {574, 650}, {300, 400}, {300, 400}, {150, 300},
        {150, 300}, {720, 850}, {720, 850}, {40, 600}}},
      {"selection", "wait 5\n tap 366 192\n wait 3\n",
       {{200, 850}, {200, 850}, {45, 512}, {45, 512}, {600, 200}, {384, 660}, {700, 900}, {700, 900}}},
      {"bath", "wait 5\n tap 366 192\n wait 3\n tap 384 550\n wait 3\n",
       {{120, 600}, {120, 600}, {401, 480}, {401, 480}, {260, 73}, {260, 73}, {600, 850}, {401, 480}}},
  };
  for (const BurstCase& c : cases) {
    SCOPED_TRACE(c.screen);
    std::string script = c.before;
    int frame = framesOfScript(c.before);
    std::vector<std::pair<double, eng::Vec2>> downs;
    for (size_t i = 0; i < c.taps.size(); ++i) {
      if (i > 0) {
        const double gap = kGaps[i % std::size(kGaps)];
        script += "wait " + std::to_string(gap - 2.0 / 60) + "\n";
        frame += framesOf(gap - 2.0 / 60);
      }
      downs.push_back({(frame + 1) / 60.0, c.taps[i]});
      script += "tap " + std::to_string(c.taps[i].x) + " " + std::to_string(c.taps[i].y) + "\n";
      frame += 2;
    }
    script += "wait 1\n";
    const GameRun run = runGame(script, freshDir(std::string("burst_") + c.screen));
    ASSERT_EQ(run.status, 0);
    // Each tap's answer comes before the next tap: a feedback line where it landed, or the
    // screen's own answer (a sound, a scene change). Trace times have three decimals.
    for (size_t i = 0; i < downs.size(); ++i) {
      const auto [t, at] = downs[i];
      const double until = std::min(t + kAnswerWithin, i + 1 < downs.size() ? downs[i + 1].first : 1e9);
      bool answered = false;
      for (const eng::Json& a : run.lines) {
        const double when = a.contains("t") ? num(a["t"]) : -1;
        if (when < t - 1e-3 || when >= until - 1e-3) continue;
        if (a["ev"] == "feedback")
          answered = answered || (std::abs(num(a["x"]) - at.x) < 0.5 && std::abs(num(a["y"]) - at.y) < 0.5);
        else
          answered = answered || a["ev"] == "effect" || a["ev"] == "scene";
      }
      EXPECT_TRUE(answered) << "the tap at (" << at.x << ", " << at.y << ") at t " << t << " got no answer";
    }
  }
}

}  // namespace
}  // namespace game::test
