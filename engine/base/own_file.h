// SPDX-License-Identifier: GPL-3.0-or-later
// OwnFiles: the files a run writes in order to read them back later (the screenshot it shares).
// Reading one gets the very file this run last wrote there, or nothing; never whatever anyone
// has put at its name since (a link to another user's secret, a FIFO, a bigger file).
//
// Contract:
// - write() writes crash-safely below `folder` (writeFileBelow: no link followed) and only
//   when the folder can be trusted with the user's files (untrustedFolderReason): into a
//   folder another user owns or others may write in, nothing is written at all.
// - read() opens the file as safe_read.h does and reads it only when it is the file the last
//   successful write() of that name created (the same device and inode); otherwise nullopt,
//   with `why` said. What was written is remembered for the life of the object (the director
//   keeps one for the run, which the game writes through and the host reads through).
// - Safe to use from several threads at once (the share's capture is written off the main
//   thread while the host may be reading an earlier one).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/safe_read.h"

namespace eng {

class OwnFiles {
 public:
  bool write(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes,
             std::string* why = nullptr);
  std::optional<std::vector<uint8_t>> read(const std::string& folder, const std::string& name, FileKind kind,
                                           std::string* why = nullptr) const;

 private:
  mutable std::mutex mutex_;                     // guards written_
  std::map<std::string, FileIdentity> written_;  // by path
};

}  // namespace eng
