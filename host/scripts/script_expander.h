// SPDX-License-Identifier: GPL-3.0-or-later
// ScriptExpander: a script's commands spelled out as what reaches the game, in order: touches
// and keys queued for the next step, steps of one frame or more, and the rest (the app leaving
// and returning, the banner, dumps, pictures). The headless runner, the replay's timeline
// (host/scripts/replay.h, which the window and the web page play) and the benchmark world all take
// their timing from here, so a script means the same frames wherever it runs.
//
//   tap X Y    down, one frame, up, one frame;
//   drag S ... down at the first point and one frame; then the command's frames (at least one),
//              each with one move along the polyline at constant speed (dragPath), the last one
//              at its end; then up at the last point and one frame.
// While the app is in the background (`background` until `foreground`) the frame loop is
// stopped: no frame is stepped and touches and keys are dropped; a second `background` (or a
// `foreground` while in front) is no change and is not passed on. `banner`, `dump` and `shot`
// are passed on wherever the app is.
#pragma once

#include <string>
#include <vector>

#include "engine/base/vec2.h"
#include "engine/input/event_dispatcher.h"
#include "host/scripts/script.h"

namespace host {

// What a script does, step by step; each player says what each step means to it.
class ScriptSteps {
 public:
  virtual ~ScriptSteps() = default;
  virtual void touch(eng::TouchPhase phase, eng::Vec2 point) = 0;
  virtual void frames(long n) = 0;
  virtual void keyBack() = 0;
  // A key or switch of the keyboard and switch play; a player without that play ignores it.
  virtual void accessKey(AccessKey) {}
  virtual void background() = 0;
  virtual void foreground() = 0;
  virtual void banner(int height) = 0;
  virtual void bannerNone() = 0;
  virtual void dump(const std::vector<std::string>& names) = 0;
  virtual void shot(const std::string& file) = 0;
};

class ScriptExpander {
 public:
  // Plays `c` into `steps`; false for `quit`, which plays nothing.
  bool play(const Command& c, ScriptSteps& steps);

 private:
  bool background_ = false;
};

// The points of one move per frame along `polyline` at constant speed over `frames` frames:
// point i (1-based) lies at the fraction i / frames of the path's length.
std::vector<eng::Vec2> dragPath(const std::vector<eng::Vec2>& polyline, long frames);

}  // namespace host
