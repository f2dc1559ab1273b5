// SPDX-License-Identifier: GPL-3.0-or-later
// The headless runner: the real game, frame by frame at 1/60 s, with no window and no sound
// device, driven by a script and writing a JSON Lines trace.
//
// Everything is checked before the game starts (the start is host/program_setup.h, as the
// window's: the settings file, the asset and data folders; then the script is parsed whole and
// the trace file opened): a bad command line or script line gives one message naming the
// line and exit status 2, and nothing runs. Nothing is drawn unless the script asks for a
// `shot`, so a run goes as fast as the game's logic allows; pictures go into the --shots folder
// (default: the script's own). A trace write that fails stops the run: one message, status 1.
//
// Time only moves with `wait`, `frames`, `tap` and `drag`, laid out into frames by the script
// expander (host/scripts/script_expander.h). While the app is in the background (`background` until
// `foreground`) the frame loop is stopped: time stands still and touches and keys are dropped,
// as on a device.
#pragma once

#include <iosfwd>
#include <string>

#include "host/game_hooks.h"
#include "host/options.h"
#include "host/scripts/script.h"

namespace host {

// Runs the headless program; messages for the user go to `err`. Returns the exit status.
int runHeadless(const Options& options, const GameHooks& game, std::ostream& err);

}  // namespace host
