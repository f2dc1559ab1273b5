// SPDX-License-Identifier: GPL-3.0-or-later
// SyncedFileOps: the store's file operations in the browser. Each write ends with a rename
// (see engine/base/file_io.h); once one has succeeded, the data folder is copied to the
// browser's storage. A sync asked for while one is running runs again when it ends, so the
// storage always ends up with the last write.
#pragma once

#include <string>

#include "engine/base/file_io.h"

namespace web {

class SyncedFileOps : public eng::FileOps {
 public:
  int rename(const std::string& from, const std::string& to) override;
};

}  // namespace web
