// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program: the game in its window, one fixed step of 1/60 s per frame.
//
// Frames are stepped from real time as host/frame_pacer.h counts them (the first at once, a
// turn that comes a little early still stepping one, never more than a quarter second's worth
// at once), then drawn and presented with vsync, or, with no step due, the loop sleeps until
// the next one. Only what changed is drawn, and a frame where nothing did presents nothing
// (with --full-redraw every frame is drawn whole and presented). Minimising or hiding the window stops the frame loop
// (the game's background handler runs, every sound pauses, no frames step or draw, the program sleeps until the window
// comes back); restoring resumes the sound, calls the foreground handler and starts the loop from that moment.
//
// The start is host/program_setup.h (the settings file under the options, the asset and data
// folders checked, the engine services, the first scene), as for the runner and the browser.
// The game session itself (input to the grown-ups gate or the game, recording, replaying a
// script in real time) is host/play_session.h; the window adds the display mode (a
// window, fullscreen, or kiosk: fullscreen, no cursor, and closing asks a grown-up), the
// real-time pacing and the pictures of a replay's `shot` (the host's layer included).
#pragma once

#include <iosfwd>
#include <string>

#include "host/game_hooks.h"
#include "host/options.h"

namespace host {

// Runs the window program until it is closed. What stops it from starting is one line on `err`
// and status 2; with no display, that line says how to run headless or under a virtual display.
// `advice` (when given) gets what to tell the player then, as ProgramSetup::check says.
int runDesktop(const Options& options, const GameHooks& game, std::ostream& err, std::string* advice = nullptr);

}  // namespace host
