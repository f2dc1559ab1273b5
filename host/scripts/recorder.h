// SPDX-License-Identifier: GPL-3.0-or-later
// Recorder: writes the input of a window session as a script for the runner, so a parent can
// send "this happened" and a developer can replay it (headless, or in a window in real time).
//
// - The header comments give the seed and the wall clock the session started with, and the
//   options that change what the input does (`play`: the assisted pointer, the play time), as
//   the command line to replay it, and as a `#@` line for tests/e2e.
// - Each touch, each back key (on its release, which is when the game hears it) and each
//   trip to the background and back is written when it is handed to the game or the gate,
//   with `frames N` for the steps between, so a replay delivers every event before the same
//   step as the session did. Points are design points with three decimals.
// - The file is flushed after every line, so a session that ends badly is still on disk up
//   to its last input; finish() writes the steps run after the last input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/base/vec2.h"
#include "engine/input/event_dispatcher.h"
#include "host/scripts/script.h"

namespace host {

class Recorder {
 public:
  // Opens `path` for writing; null with `error` set when it cannot.
  static std::unique_ptr<Recorder> open(const std::string& path, uint64_t seed, double epoch, std::string* error,
                                        const std::string& play = "");
  ~Recorder();

  // `frame`: the number of steps run so far (the next step delivers the event).
  void touch(long frame, eng::TouchPhase phase, eng::Vec2 point);
  void backKey(long frame);
  void accessKey(long frame, AccessKey k);  // `key right`, ..., `switch`
  void background(long frame);
  void foreground(long frame);
  // The session ended after `frame` steps.
  void finish(long frame);

  // The header and lines for a session, without a file (what open() writes).
  static std::string header(uint64_t seed, double epoch, const std::string& play = "");

 private:
  explicit Recorder(std::FILE* file) : file_(file) {}
  void line(long frame, const std::string& text);
  void catchUp(long frame);

  std::FILE* file_;
  long written_ = 0;  // steps already accounted for in the file
};

}  // namespace host
