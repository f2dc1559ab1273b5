// SPDX-License-Identifier: GPL-3.0-or-later
// MomActivity: an activity scene with the mother ("Mom") in it — the feeding and checkup scenes.
// The mother's skeleton, her idle cycle and her one-shot animations are written here once.
//
// Contract:
// - addMom(z) builds `mom`: the skeleton "Mom.json" / "Mom.atlas" at load scale 1, at
//   (W/2, −90·sy), scale (sx, sy), "Idel" looping on track 0, named "mom".
// - startIdleMom() schedules idel_mom() on the scene's idle key every N seconds, N drawn once
//   per call from the scene's idle range (4 or 5 s).
// - idel_mom() draws 1..9 and plays that row of kMomIdleCycle: track 0 cleared, the first
//   animation once, the second queued looping with no delay.
// - playMomOnce(name) is every one-shot animation ("Eat", "Eye_Close", "Oh", "Pain"): the idle
//   schedule is cancelled, all tracks cleared, `name` played once on track 0 with "Idel" queued
//   looping after it, and the idle schedule started again with a newly drawn interval.
#pragma once

#include "game/activities/common/tool_bar_activity.h"

namespace eng {
class SkeletonNode;
}

namespace game {

struct MomIdleRow {
  const char* once;
  const char* then;
};

// The idle cycle, by the number drawn from 1 to 9.
inline constexpr MomIdleRow kMomIdleCycle[9] = {
    {"Down", "Idel"},    {"Down", "Idel_EB"},   {"Right", "Idel"},   {"Happy", "Idel"},   {"Left", "Happy_EB"},
    {"Idel", "Idel_EB"}, {"Eye_Close", "Idel"}, {"Idel", "Idel_EB"}, {"Idel_EB", "Idel"},
};

class MomActivity : public ToolBarActivity {
 public:
  static constexpr const char* kMomJson = "Mom.json";
  static constexpr const char* kMomAtlas = "Mom.atlas";
  static constexpr double kMomLoadScale = 1;
  static constexpr double kMomY = -90;  // design points; x is half the window width
  static constexpr const char* kMomRest = "Idel";

  void idel_mom();

  eng::SkeletonNode* mom = nullptr;

 protected:
  using ToolBarActivity::ToolBarActivity;

  eng::SkeletonNode* addMom(int z);
  void startIdleMom();
  void playMomOnce(const char* animation);
};

}  // namespace game
