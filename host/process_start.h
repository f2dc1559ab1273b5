// SPDX-License-Identifier: GPL-3.0-or-later
// What the program sets up in its process before anything else, by system:
// - POSIX (process_start_posix.cpp): a reader that goes away (a trace piped into `head`) is a
//   failed write the program reports with its status, not a signal that ends it without a word.
// - Windows (process_start_windows.cpp): the program is a window program, which has no console
//   of its own; started from one, its standard output and error go there (so --help and the
//   headless runner's lines show). Both are binary, so lines end in "\n" as on every system.
#pragma once

namespace host {

void startProcess();

}  // namespace host
