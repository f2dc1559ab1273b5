// SPDX-License-Identifier: GPL-3.0-or-later
// A file the program writes in order to read it back later (the screenshot it shares): reading
// it gets the very file this process last wrote there, or nothing; never whatever anyone has
// put at its name since (a link to another user's secret, a FIFO, a bigger file).
//
// Contract:
// - writeOwnFile writes crash-safely below `folder` (writeFileBelow: no link followed) and
//   only when the folder can be trusted with the user's files (untrustedFolderReason): into a
//   folder another user owns or others may write in, nothing is written at all.
// - readOwnFile opens the file as safe_read.h does and reads it only when it is the file the
//   last successful writeOwnFile of that name in this process created (the same device and
//   inode); otherwise nullopt, with `why` said.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/safe_read.h"

namespace eng {

bool writeOwnFile(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes,
                  std::string* why = nullptr);

std::optional<std::vector<uint8_t>> readOwnFile(const std::string& folder, const std::string& name, FileKind kind,
                                                std::string* why = nullptr);

}  // namespace eng
