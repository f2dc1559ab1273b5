// SPDX-License-Identifier: GPL-3.0-or-later
// Replaying a script in the window: the script's commands laid out on the frames they act
// before, so the window can run them in real time with exactly the headless runner's timing.
//
// Frame f means "before the f-th step after launch" (counting from 0): `down`, `move`, `up`
// `key back` and the other keys and switches are queued then and delivered by that step, as headless. `wait` and
// `frames` move the count on; `tap` is a down before f and an up before f + 1, and moves the
// count on by two; `drag` is laid out as headless (host/scripts/script_expander.h). `dump`, `shot`,
// `banner` and `quit` act before their frame's step. While the script has the app in the
// background, time stands still and touches and keys are dropped, as headless.
#pragma once

#include <string>
#include <vector>

#include "engine/base/vec2.h"
#include "engine/input/event_dispatcher.h"
#include "host/scripts/script.h"

namespace host {

struct TimedInput {
  enum class Kind { Touch, BackKey, Access, Background, Foreground, Banner, BannerNone, Dump, Shot, Quit };
  long frame = 0;
  Kind kind = Kind::Quit;
  eng::TouchPhase phase = eng::TouchPhase::Began;  // Touch
  eng::Vec2 point;                                 // Touch
  int bannerHeight = 0;                            // Banner
  std::vector<std::string> names;                  // Dump
  std::string file;                                // Shot
  AccessKey key = AccessKey::Enter;                // Access
};

struct Timeline {
  std::vector<TimedInput> inputs;  // in order of frame, then of the script
  long frames = 0;                 // steps the whole script runs (ends before a `quit`)
};

Timeline layOut(const std::vector<Command>& commands);

}  // namespace host
