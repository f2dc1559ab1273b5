// SPDX-License-Identifier: GPL-3.0-or-later
// The headless runner: the real game, frame by frame at 1/60 s, with no window and no sound
// device, driven by a script and writing a JSON Lines trace.
//
// Everything is checked before the game starts (the script is parsed whole, the trace file and
// the data folder are opened): a bad command line or script line gives one message naming the
// line and exit status 2, and nothing runs. Nothing is drawn unless the script asks for a
// `shot`, so a run goes as fast as the game's logic allows; pictures go into the --shots folder
// (default: the script's own). A trace write that fails stops the run: one message, status 1.
//
// Time only moves with `wait`, `frames`, `tap` and `drag`:
//   tap X Y    down, one frame, up, one frame;
//   drag S ... down at the first point and one frame; then round(S·60) frames (at least one),
//              each with one move along the polyline at constant speed, the last one at its
//              end; then up at the last point and one frame.
// While the app is in the background (`background` until `foreground`) the frame loop is
// stopped: time stands still and touches and keys are dropped, as on a device.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "host/game_hooks.h"
#include "host/options.h"
#include "host/script.h"

namespace host {

// Runs the headless program; messages for the user go to `err`. Returns the exit status.
int runHeadless(const Options& options, const GameHooks& game, std::ostream& err);

// The points of one move per frame along `polyline` at constant speed over `frames` frames:
// point i (1-based) lies at the fraction i / frames of the path's length.
std::vector<eng::Vec2> dragPath(const std::vector<eng::Vec2>& polyline, long frames);

}  // namespace host
