// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts of the headless runner: one command a line, `#` starts a comment, blank lines are
// skipped; coordinates are design points. The whole script is parsed before anything runs, so
// a bad line stops the run before it starts (the message names the line).
#pragma once

#include <optional>
#include <string>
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
  std::string file;                 // Shot
};

struct ParsedScript {
  std::vector<Command> commands;
  std::optional<std::string> error;  // "line N: ..." for the first bad line
};

ParsedScript parseScript(const std::string& text);

// Frames in `seconds`, rounded to the nearest whole frame at 60 per second.
long framesFor(double seconds);

}  // namespace host
