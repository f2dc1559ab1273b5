// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/menus/capture_writer.h"

#include <utility>

#include "engine/base/build_threads.h"

namespace game {

std::shared_future<CaptureWriter::Result> CaptureWriter::write(eng::OwnFiles& files, std::string folder,
                                                               std::string name, eng::Image picture) {
  // Without threads (the browser build) the write runs when the hand-over waits for it.
  constexpr std::launch kWhen = eng::kBuildHasThreads ? std::launch::async : std::launch::deferred;
  last_ = std::async(kWhen, [&files, before = last_, folder = std::move(folder), name = std::move(name),
                                          picture = std::move(picture)]() -> Result {
            // Each write holds the future of the one before, which keeps them in order. wait()
            // ignores that result, so a failed write does not stop the next. `files` is held by
            // reference and must outlive the write.
            if (before.valid()) before.wait();
            std::string why;
            if (files.write(folder, name, eng::encodePng(picture), &why)) return std::nullopt;
            return why;
          }).share();
  return last_;
}

void CaptureWriter::finish() const {
  // Waiting for the last write covers the earlier ones, and before the first write there is
  // nothing to wait for.
  if (last_.valid()) last_.wait();
}

}  // namespace game
