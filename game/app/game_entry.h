// SPDX-License-Identifier: GPL-3.0-or-later
// The game's entry points, called by the host: launch once, then the life-cycle handlers.
// Starting and stopping the frame loop is the host's job; the handlers are what the game
// itself does when the app leaves or returns to the screen.
#pragma once

namespace eng {
class Director;
}

namespace game {

class HostServices;

// Runs the launch sequence: the first scene, with no transition. `director` is current.
void launch(eng::Director& director, HostServices& host);
// The app has left the screen (the frame loop is already stopped).
void enterBackground();
// The app is back on the screen (the frame loop starts again after this).
void enterForeground();

}  // namespace game
