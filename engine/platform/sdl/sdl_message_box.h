// SPDX-License-Identifier: GPL-3.0-or-later
// A small error box of the desktop's own, for a program started from a menu with no terminal
// to show its standard error. Works before (and without) any window or SDL subsystem; false
// when there is no display to show it on.
#pragma once

#include <string>

namespace eng::sdl {

bool showErrorBox(const std::string& title, const std::string& text);

}  // namespace eng::sdl
