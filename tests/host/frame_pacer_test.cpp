// SPDX-License-Identifier: GPL-3.0-or-later
// The window loop's pacing: steps for the real time that has passed, with no hitch from vsync
// jitter, no race after a stall, and the first frame at once.
#include "host/frame_pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

int stepsOver(FramePacer& pacer, const std::vector<double>& turnsMs) {
  int steps = 0;
  for (double ms : turnsMs) steps += pacer.stepsFor(ms / 1000);
  return steps;
}

TEST(FramePacerTest, TheFirstFrameIsDueAtOnce) {
  FramePacer pacer;
  EXPECT_EQ(pacer.stepsFor(0), 1);
  EXPECT_EQ(pacer.stepsFor(0), 0);
  EXPECT_GT(pacer.untilNext(), 0.014);
}

TEST(FramePacerTest, VsyncJitterStepsOncePerPresent) {
  // A 60 Hz screen's presents, a millisecond early or late in turn: one step each, never
  // none then two.
  FramePacer pacer;
  pacer.stepsFor(0);
  for (double ms : {15.7, 17.6, 15.9, 17.4, 16.2, 16.9, 15.8, 17.5, 16.6, 16.8})
    EXPECT_EQ(pacer.stepsFor(ms / 1000), 1) << ms;
}

TEST(FramePacerTest, KeepsToRealTimeOverALongRun) {
  // A 59.9 Hz screen for a minute: the game's clock stays within a frame of real time.
  FramePacer pacer;
  pacer.stepsFor(0);
  std::vector<double> turns(3594, 1000.0 / 59.9);
  EXPECT_NEAR(stepsOver(pacer, turns), 3594 * (60 / 59.9), 1.5);
}

TEST(FramePacerTest, AFastScreenStepsEveryOtherTurn) {
  FramePacer pacer;
  pacer.stepsFor(0);
  std::vector<double> turns(240, 1000.0 / 120);
  EXPECT_NEAR(stepsOver(pacer, turns), 120, 1);
}

TEST(FramePacerTest, AStallIsNotRacedBack) {
  FramePacer pacer;
  pacer.stepsFor(0);
  EXPECT_EQ(pacer.stepsFor(2.0), 15);  // a quarter second at most
  EXPECT_EQ(pacer.stepsFor(1.0 / 60), 1);
}

TEST(FramePacerTest, WithNoVsyncTheSleepEndsWhenTheNextStepIsDue) {
  FramePacer pacer;
  pacer.stepsFor(0);
  double slept = 0;
  int steps = 0;
  while (steps == 0) {
    double nap = pacer.untilNext();
    slept += nap;
    steps = pacer.stepsFor(nap);
  }
  EXPECT_EQ(steps, 1);
  EXPECT_NEAR(slept, FramePacer::kStep, FramePacer::kSlack + 1e-9);
}

TEST(FramePacerTest, RestartOwesNothingForTheTimeAway) {
  FramePacer pacer;
  pacer.stepsFor(0);
  pacer.stepsFor(0.01);
  pacer.restart();
  EXPECT_EQ(pacer.stepsFor(0), 1);
  EXPECT_EQ(pacer.stepsFor(0.005), 0);
}

}  // namespace
}  // namespace host
