// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own process, by system: its file, and what it sets up before anything else:
// - POSIX (process_start_posix.cpp): a reader that goes away (a trace piped into `head`) is a
//   failed write the program reports with its status, not a signal that ends it without a word.
// - Windows (process_start_windows.cpp): the program is a window program, which has no console
//   of its own; started from one, its standard output and error go there (so --help and the
//   headless runner's lines show). Both are binary, so lines end in "\n" as on every system.
#pragma once

#include <string>

namespace host {

void startProcess();

// The running program's own file (its absolute path); "" when the system cannot say.
std::string programFile();

}  // namespace host
