// SPDX-License-Identifier: GPL-3.0-or-later
// CaptureWriter: encodes and writes the share's captures away from the frame that took them.
// A capture is drawn on the main thread (it needs the renderer); turning it into a PNG and
// writing it crash-safely takes as long again, so that part runs on a thread of its own and
// the share, handed over a moment later, waits for its result.
//
// Contract:
// - write() returns at once; the result says, once ready, whether the file was written
//   (nullopt) or why not. Writes run one after another in the order they were asked for, so
//   two quick shares of one file end with the later capture on disk and the file identity
//   OwnFiles remembers being the later one's. Read a file only after finish(): a read while a
//   later write replaces it would find a file other than the one remembered.
// - Destroying the writer (or the last copy of a result) waits for the write under way: no
//   capture is cut off half-written by the scene that took it going away.
#pragma once

#include <future>
#include <optional>
#include <string>

#include "engine/base/image.h"
#include "engine/base/own_file.h"

namespace game {

class CaptureWriter {
 public:
  using Result = std::optional<std::string>;  // nullopt: written; otherwise why not

  std::shared_future<Result> write(eng::OwnFiles& files, std::string folder, std::string name, eng::Image picture);
  // Waits until every write asked for so far has ended, so that what is on disk is the latest
  // capture and no write is renaming a file while it is read.
  void finish() const;

 private:
  std::shared_future<Result> last_;
};

}  // namespace game
