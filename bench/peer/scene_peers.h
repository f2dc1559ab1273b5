// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite scene drawn by other 2D libraries, each a program of its own (peer_programs.h),
// driven a line at a time over its standard input and output:
//   started with the scene's folder as its one argument (discs.txt, backdrop.png, disc.png,
//   spark.png: writeSceneFolder), it answers "ready RENDERER" with its GL renderer string, or
//   "error WHY" and exits;
//   "scene": reads discs.txt again and starts the scene of its discs afresh; answers "ok";
//   "frames K": steps the scene by 1/60 s, draws it into a kSceneWidth × kSceneHeight target and
//   waits until it is drawn, K times; answers "ms T1 ... TK", each frame's time in milliseconds
//   from the step to the pixels drawn (timed by the peer itself);
//   end of input: exits.
// A peer whose program is missing or fails is reported, never fatal to the benchmark.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/peer/peer_process.h"
#include "bench/peer/peer_programs.h"

namespace bench {

// Writes the scene's folder: discs.txt with discLayouts(count), and with `pictures` the three
// pictures too. False, with `error` set, when a file cannot be written.
bool writeSceneFolder(const std::string& dir, int count, bool pictures, std::string* error);

class ScenePeer {
 public:
  // Starts `program` (a "sprites" one); when it is missing or fails, error() says why.
  explicit ScenePeer(const PeerProgram& program);

  const std::string& title() const { return title_; }  // the library's name, as lines name it
  const std::string& renderer() const { return renderer_; }
  // Why it is not (or no longer) running; "" while it is.
  const std::string& error() const { return error_; }

  // Starts the scene of discs.txt afresh; false (error set) when the peer fails.
  bool scene();
  // K frames' times in milliseconds; empty (error set) when the peer fails.
  std::vector<double> frames(int k);

 private:
  // The peer's answer to `line`, once it begins with `expected` (the rest of it); nullopt, with
  // error set, otherwise.
  std::optional<std::string> ask(const std::string& line, const std::string& expected);
  void fail(const std::string& why);

  std::string title_, renderer_, error_;
  std::unique_ptr<PeerProcess> process_;
};

}  // namespace bench
