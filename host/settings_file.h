// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file of the window program: $XDG_CONFIG_HOME/quillabee/quillabee.conf (or
// ~/.config/quillabee/quillabee.conf), so a parent can set the game up once.
//
// Format: one `key = value` a line; `#` starts a comment line; blank lines are skipped; spaces
// around the key and the value do not count. Keys:
//   display      = windowed | fullscreen | kiosk
//   data-dir     = DIR   the writable folder (store, screenshot)
//   assets       = DIR   the asset folder
//   pictures-dir = DIR   where shared pictures go
//   language     = CODE  the language the game speaks (es, pt_BR, ...; default: the system's)
// A leading "~/" in a folder means the home folder. The command line wins over the file. An
// unknown key, a bad value, a key given twice or a line without '=' is an error naming the
// file and the line; the program then stops before opening a window (exit status 2). A
// missing file is no error. The file must be a regular one of at most kMaxSettingsBytes and
// kMaxSettingsLines lines (a link to a device or a FIFO is refused without reading it), and
// its lines are quoted in a message only when the file is the user's own. Headless runs never
// read it, so scripts give the same trace on every machine.
#pragma once

#include <optional>
#include <string>

#include "host/options.h"

namespace host {

// Where the settings file is looked for.
std::string settingsFilePath();

inline constexpr size_t kMaxSettingsBytes = 64 * 1024;
inline constexpr int kMaxSettingsLines = 1000;

// Applies the settings in `text` to the options the command line left unset. Returns an error
// ("LINE: ...", the line number first; what the line holds only when `quotable`) or nullopt
// when every line is good; on error `options` is left as it was.
std::optional<std::string> applySettings(const std::string& text, Options& options, bool quotable = true);

// Reads the file at `path` (when it exists) and applies it; errors are prefixed with the path.
std::optional<std::string> applySettingsFile(const std::string& path, Options& options);

}  // namespace host
