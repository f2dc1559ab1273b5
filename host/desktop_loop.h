// The desktop program: the game in its window, one fixed step of 1/60 s per frame.
//
// Frames are stepped from real time (as many as have come due, but never more than a quarter
// second's worth at once, so a stall does not make the game race to catch up), then drawn and
// presented with vsync. Minimising stops the frame loop (the game's background handler runs,
// no frames step or draw, the program sleeps until the window comes back); restoring calls
// the foreground handler and starts the loop from that moment.
#pragma once

#include <iosfwd>

#include "host/game_hooks.h"
#include "host/options.h"

namespace host {

// Runs the window program until it is closed. With no display, one line on `err` says how to
// run headless or under a virtual display, and the status is 2.
int runDesktop(const Options& options, const GameHooks& game, std::ostream& err);

}  // namespace host
