// SPDX-License-Identifier: GPL-3.0-or-later
// FramePacer: how many fixed 1/60 s steps the window loop runs for the real time that has
// passed, so that the game keeps to real time without stutter.
//
// - The first frame is due at once (the title shows without waiting a frame).
// - Real time a little short of a step still counts as one (up to kSlack, paid back later):
//   presenting with vsync on a 60 Hz screen takes 16.7 ms give or take a millisecond, and
//   without the slack a turn that came early would step nothing, skip drawing and leave the
//   next one to step twice: a visible hitch.
// - A stall (a slow disk, the debugger) is not raced back: at most kMaxCatchUp of game time
//   is stepped at once.
// - After a pause (the app in the background) time starts again from the moment of return.
#pragma once

#include <algorithm>

namespace host {

class FramePacer {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  static constexpr double kSlack = 0.002;
  static constexpr double kMaxCatchUp = 0.25;

  // The steps to run now that `elapsed` seconds of real time have passed since the last call.
  int stepsFor(double elapsed) {
    due_ = std::min(due_ + std::max(0.0, elapsed), kMaxCatchUp);
    int steps = 0;
    for (; due_ >= kStep - kSlack; due_ -= kStep) ++steps;
    return steps;
  }
  // Seconds until the next step is due (0 when one is due now): how long to sleep when there
  // is no vsync to wait on.
  double untilNext() const { return std::max(0.0, kStep - kSlack - due_); }
  // The loop starts again after a pause: nothing is owed for the time away, and the next frame
  // is due at once.
  void restart() { due_ = kStep; }

 private:
  double due_ = kStep;  // seconds of game time owed to real time
};

}  // namespace host
