// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps its files on the desktop, by the XDG base-folder rules: the folder a
// variable names ($XDG_DATA_HOME, $XDG_CONFIG_HOME, $XDG_STATE_HOME) when it holds an absolute
// path, a relative one being ignored as the rules ask; else its place under the home folder;
// else none. The home folder is $HOME when it is an absolute path: with no home the program
// keeps nothing of its own (no settings file is read, there is no data folder and the game
// runs without saving, no error file is kept), rather than filling the working folder.
#pragma once

#include <optional>
#include <string>

namespace host {

// $HOME, when it is an absolute path.
std::optional<std::string> homeFolder();

// The program's folder in the XDG base folder `variable` names, or in `underHome` under the home
// folder: "<base>/quillabee", or nullopt when there is neither.
std::optional<std::string> programFolder(const char* variable, const char* underHome);

}  // namespace host
