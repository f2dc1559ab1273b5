// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file of the window program: $XDG_CONFIG_HOME/quillabee/quillabee.conf (or
// ~/.config/quillabee/quillabee.conf; none without a home, host/xdg_folders.h), so a parent can
// set the game up once.
//
// Format: one `key = value` a line; `#` starts a comment line; blank lines are skipped; spaces
// around the key and the value do not count. Keys:
//   display      = windowed | fullscreen | kiosk
//   data-dir     = DIR   the writable folder (store, screenshot)
//   assets       = DIR   the asset folder
//   pictures-dir = DIR   where shared pictures go
//   music-volume     = F  the music's level, a fraction 0..1 (0.2 unless set)
//   effects-volume   = F  the sound effects' level, 0..1 (1 unless set)
//   voice-volume     = F  the voices' level (praise, the title's voice), 0..1 (1 unless set)
//   mute             = on | off   the game's sound buttons, remembered (off unless set)
//   play-time        = off | 10 | 20 | 30   minutes of play before the game asks for a rest
//   assisted-pointer = on | off
//   stay-awake       = 2 | 5 | 10 | 30   minutes the browser keeps the screen awake after the
//                      last touch (5 unless set)
//   language         = CODE  the language the game speaks and shows, such as en, es, pt_BR
//                      ([a-z]{2,3}, then _ and two capitals; unless set: the system's)
//   window           = WIDTHxHEIGHT+X+Y  the window's size and place when it was last closed,
//                      kept by the window program (not when it closed full screen)
//   gate-rounds      = N  the grown-ups gate's failed rounds in a row, kept by the program
//   gate-lock-until  = SECONDS  the wall clock (since 1970) when its lock ends, kept by the
//                      program; read back, a lock is never longer than the step of gate-rounds
//                      (a clock set back), and an hour after the lock began forgets the rounds
//   play-time-used    = SECONDS  the play-time limit's period so far, kept by the program, so
//                      that closing the game does not start a new one
//   play-time-used-at = SECONDS  the wall clock (since 1970) when it was kept; an hour away
//                      (either way) is a rest, and the next start plays a new period
// A leading "~/" in a folder means the home folder (an error when there is none). A UTF-8
// byte-order mark at the file's start is skipped, and kept when the file is written back.
// The command line wins over the file. The file's path is quoted in messages. An
// unknown key, a bad value, a key given twice or a line without '=' is an error naming the
// file and the line. The window skips such a line (one line on the error stream names it, the
// rest of the file is used, and a file it cannot read at all is skipped the same way), so a
// typo never keeps a child from playing; the headless runner stops on it (exit status 2), so a
// test's settings are exactly what it says. A missing file is no error. The file must be a regular one of at most kMaxSettingsBytes and
// kMaxSettingsLines lines (a link to a device or a FIFO is refused without reading it), and
// its lines are quoted in a message only when the file is the user's own. Headless runs read
// none unless given one (--settings FILE), so scripts give the same trace on every machine.
//
// What a grown-up changes on the grown-ups' page (and the game's sound buttons) is written
// back: the key's line gets the new value, every other line (comments, blank lines, the
// order) stays as it was, and a key not in the file yet is added at its end. The file is
// replaced atomically, so a crash leaves the old or the new one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/file_io.h"
#include "host/options.h"

namespace host {

// Where the settings file is looked for; nullopt when there is no such folder.
std::optional<std::string> settingsFilePath();

inline constexpr size_t kMaxSettingsBytes = 64 * 1024;
inline constexpr int kMaxSettingsLines = 1000;

// Applies the settings in `text` to the options the command line left unset. Returns an error
// ("LINE: ...", the line number first; what the line holds only when `quotable`) or nullopt
// when every line is good; on error `options` is left as it was. Given `skipped`, a bad line
// is added to it in the same words and passed over, the good ones applied, and nullopt returned.
std::optional<std::string> applySettings(const std::string& text, Options& options, bool quotable = true,
                                         std::vector<std::string>* skipped = nullptr);

// `text` with `key` set to `value`, every other line kept.
std::string withSetting(const std::string& text, const std::string& key, const std::string& value);
// Sets `key` to `value` in the file at `path` (made, with its folder, when missing); an error
// message prefixed with the path, or nullopt.
// The write goes through `ops` (the browser's syncs its storage after it).
std::optional<std::string> writeSetting(const std::string& path, const std::string& key, const std::string& value,
                                        eng::FileOps& ops = eng::FileOps::system());

// Reads the file at `path` (when it exists) and applies it; errors are prefixed with the path.
// Given `skipped`, as applySettings (a file that cannot be read is one skipped entry).
std::optional<std::string> applySettingsFile(const std::string& path, Options& options,
                                             std::vector<std::string>* skipped = nullptr);

}  // namespace host
