// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts of the headless runner: one command a line, `#` starts a comment, blank lines are
// skipped; coordinates are design points. The whole script is parsed before anything runs, so
// a bad line stops the run before it starts (the message names the line).
//
// Scripts are shared as replays and bug reports, so they are read as untrusted input: at most
// kMaxScriptBytes, kMaxScriptLines lines of at most kMaxLineBytes each, from a regular file or
// standard input only; what a message quotes of them is cut and escaped; and a `shot` names a
// file inside the folder the runner writes pictures to (a relative path without ".."). A point is
// at most kMaxCoordinate from the origin either way. A byte-order mark at the start is skipped.
// A run reads its commands one at a time as it plays them (ScriptReader), so it holds the text
// and one command, not a parsed copy of every line (a `dump` of seven names took 350 bytes).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/vec2.h"

namespace host {

// The keys and switches a child plays with instead of touching (host/child/switch_access.h).
enum class AccessKey { Right, Left, Up, Down, Tab, ShiftTab, Enter, Space, Switch, SwitchMove, SwitchPress };
// The script word of each, in the enum's order ("key right", ..., "switch", "switch move").
const char* accessKeyWord(AccessKey k);

struct Command {
  enum class Type {
    Wait,
    Frames,
    Down,
    Move,
    Up,
    Tap,
    Drag,
    KeyBack,
    Access,
    Background,
    Foreground,
    Banner,
    BannerNone,
    Dump,
    Shot,
    Quit
  };
  Type type = Type::Quit;
  int line = 0;
  long frames = 0;                   // Wait (rounded to whole frames), Frames, Drag
  std::vector<eng::Vec2> points;     // Down, Move, Up, Tap: one; Drag: two or more
  int bannerHeight = 0;              // Banner: device pixels
  std::vector<std::string> names;    // Dump: only these (empty: every named node)
  std::string file;                  // Shot: relative to the pictures folder
  AccessKey key = AccessKey::Enter;  // Access
};

struct ParsedScript {
  std::vector<Command> commands;
  std::optional<std::string> error;  // "line N: ..." for the first bad line
  int errorLine = 0;                 // its N
};

inline constexpr size_t kMaxScriptBytes = 64u << 20;  // a million monkey events take about 31 MB
inline constexpr int kMaxScriptLines = 4000000;
inline constexpr size_t kMaxLineBytes = 4096;
// Design points either way of the origin: far past any frame (the design one is 768 × 1024),
// near enough that a drag's steps between two points stay finite.
inline constexpr double kMaxCoordinate = 100000;

// The commands of a script's text one at a time, in order, each parsed as it is asked for.
class ScriptReader {
 public:
  // `text` must outlive the reader.
  explicit ScriptReader(std::string_view text);
  // The next command; nullopt at the end, or at the first bad line (then error() says why).
  std::optional<Command> next();
  // "line N: ..." for the bad line, and its N.
  const std::optional<std::string>& error() const { return error_; }
  int errorLine() const { return errorLine_; }

 private:
  std::optional<Command> fail(const std::string& why);

  std::string_view text_;
  size_t at_ = 0;
  int number_ = 0;
  std::optional<std::string> error_;
  int errorLine_ = 0;
};

// Every command of `text`, or none and the first bad line's error.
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

// The script at `path` read (as readScript) and every line of it checked: its text, for a
// ScriptReader to play, or nullopt once one line saying why, after `program` (the start of the
// program's messages), is on `err`.
std::optional<std::string> loadScript(const std::string& path, std::string_view program, std::ostream& err);

// The folder a script's `shot` pictures go into: `shots` when one is given, else the script's
// own folder ("." for standard input or a script in the working folder).
std::string shotsFolder(const std::optional<std::string>& shots, const std::string& scriptPath);

// Frames in `seconds`, rounded to the nearest whole frame at 60 per second.
long framesFor(double seconds);

}  // namespace host
