// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts of the headless runner: one command a line, `#` starts a comment, blank lines are
// skipped; coordinates are design points. The whole script is parsed before anything runs, so
// a bad line stops the run before it starts (the message names the line).
//
// Scripts are shared as replays and bug reports, so they are read as untrusted input: at most
// kMaxScriptBytes, kMaxScriptLines lines of at most kMaxLineBytes each, from a regular file or
// standard input only; what a message quotes of them is cut and escaped; and a `shot` names a
// file inside the folder the runner writes pictures to (a relative path without "..").
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/vec2.h"

namespace host {

struct Command {
  enum class Type { Wait, Frames, Down, Move, Up, Tap, Drag, KeyBack, Background, Foreground,
                    Banner, BannerNone, Dump, Shot, Quit };
  Type type = Type::Quit;
  int line = 0;
  long frames = 0;                  // Wait (rounded to whole frames), Frames, Drag
  std::vector<eng::Vec2> points;    // Down, Move, Up, Tap: one; Drag: two or more
  int bannerHeight = 0;             // Banner: device pixels
  std::vector<std::string> names;   // Dump: only these (empty: every named node)
  std::string file;                 // Shot: relative to the pictures folder
};

struct ParsedScript {
  std::vector<Command> commands;
  std::optional<std::string> error;  // "line N: ..." for the first bad line
  int errorLine = 0;                 // its N
};

inline constexpr size_t kMaxScriptBytes = 64u << 20;  // a million monkey events take about 31 MB
inline constexpr int kMaxScriptLines = 4000000;
inline constexpr size_t kMaxLineBytes = 4096;

ParsedScript parseScript(std::string_view text);

// The script at `path` ("-": standard input) within the caps above, or nullopt with `error`
// set ("cannot read the script ...: why"). `quotable` tells whether messages may quote its
// lines: not when the file belongs to another user (it could be a link to their secrets).
struct ScriptText {
  std::optional<std::string> text;
  std::string error;
  bool quotable = true;
};
ScriptText readScript(const std::string& path);

// The script at `path` read (as readScript) and parsed: its commands, or nullopt once one line
// saying why, after `program` (the start of the program's messages), is on `err`.
std::optional<std::vector<Command>> loadScript(const std::string& path, std::string_view program, std::ostream& err);

// The folder a script's `shot` pictures go into: `shots` when one is given, else the script's
// own folder ("." for standard input or a script in the working folder).
std::string shotsFolder(const std::optional<std::string>& shots, const std::string& scriptPath);

// Frames in `seconds`, rounded to the nearest whole frame at 60 per second.
long framesFor(double seconds);

}  // namespace host
