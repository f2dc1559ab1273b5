// SPDX-License-Identifier: GPL-3.0-or-later
// Toddlers mashing the grown-ups gate's pad, each for up to two days without a pause: how often
// a random answer passes, and how long it takes half of them to get through the growing lock.
// The figures are printed for docs/DESIGN.md.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/base/random.h"
#include "host/grownups/grownups_gate.h"
#include "tests/host/session_rig.h"

namespace host {
namespace {

using namespace host::test;
using eng::TouchPhase;

struct Mashing {
  long answers = 0, passes = 0;
  long passedLocked = 0;           // passes by a tap made while the pad was locked
  std::vector<double> hoursToPass;  // of those who got through
  int stillOut = 0;                 // toddlers still shut out at the end
};

// Each toddler taps a key picked at random twice a second, on and on; the card is put back up
// at once whenever it closes (the corner pressed again), so every tap lands on the pad.
Mashing mash(int toddlers, double mostHours) {
  constexpr double kTapSeconds = 0.5;
  Stage stage;
  stage.director.trace().setSink(nullptr);  // millions of taps: the lines are not needed
  Mashing m;
  for (int toddler = 0; toddler < toddlers; ++toddler) {
    GrownupsGate gate(stage.director.trace(), 1000 + static_cast<uint64_t>(toddler));
    eng::Random hands(77 + static_cast<uint64_t>(toddler));
    bool passed = false;
    double clock = 0;
    while (!passed && clock < mostHours * 3600) {
      if (!gate.isOpen()) gate.open("settings", [&] { passed = true; });
      const bool locked = gate.isLocked();
      const bool answers = !locked && gate.entry().size() + 1 == std::to_string(gate.sum().answer()).size();
      const eng::Vec2 key = centre(GrownupsGate::keyBox(hands.intInRange(0, 9)));
      gate.touch(TouchPhase::Began, key);
      gate.touch(TouchPhase::Ended, key);
      m.answers += answers;
      m.passedLocked += passed && locked;
      gate.update(kTapSeconds);
      clock += kTapSeconds;
    }
    if (passed) {
      ++m.passes;
      m.hoursToPass.push_back(clock / 3600);
    } else {
      ++m.stillOut;
    }
  }
  return m;
}

// The median of the toddlers' hours, counting those still shut out as longer than any.
double medianHours(const Mashing& m, int toddlers) {
  std::vector<double> hours = m.hoursToPass;
  hours.resize(static_cast<size_t>(toddlers), 1e9);
  std::sort(hours.begin(), hours.end());
  return hours[hours.size() / 2];
}

TEST(GateMashing, HalfTheToddlersMashForHoursAndNoneGetsThroughALock) {
  constexpr int kToddlers = 200;
  constexpr double kMostHours = 48;
  const Mashing m = mash(kToddlers, kMostHours);
  const double perAnswer = static_cast<double>(m.passes) / static_cast<double>(m.answers);
  const double median = medianHours(m, kToddlers);
  const auto within = [&](double hours) {
    return std::count_if(m.hoursToPass.begin(), m.hoursToPass.end(), [&](double h) { return h <= hours; });
  };
  std::printf("gate mashing: %d toddlers at 2 taps a second for up to %.0f h: %ld answers, %ld passes "
              "(1 in %.0f); median %.1f h; through within 1 h: %ld, 2 h: %ld, 24 h: %ld; fastest %.0f s; "
              "still out: %d\n",
              kToddlers, kMostHours, m.answers, m.passes, 1 / perAnswer, median, within(1), within(2), within(24),
              m.hoursToPass.empty() ? 0.0 : 3600 * *std::min_element(m.hoursToPass.begin(), m.hoursToPass.end()),
              m.stillOut);

  EXPECT_EQ(m.passedLocked, 0);
  // Two digits picked at random: one answer in a hundred, whatever the lock.
  EXPECT_GT(perAnswer, 1 / 160.0);
  EXPECT_LT(perAnswer, 1 / 60.0);
  // With a lock of 15 minutes from the fifth failed round on, half of them need hours (about
  // 7.7 by the sum: a round of two answers passes one time in 50), where the old fixed lock of
  // 30 s let half through in 18 minutes.
  EXPECT_GT(median, 4.0);
  EXPECT_LT(within(1), kToddlers / 4) << "too many through within the first hour";
}

}  // namespace
}  // namespace host
