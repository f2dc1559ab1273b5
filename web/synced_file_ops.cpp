// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/synced_file_ops.h"

#include <emscripten.h>

namespace web {

int SyncedFileOps::rename(const std::string& from, const std::string& to) {
  int rc = eng::FileOps::rename(from, to);
  // A failed rename starts no sync; the caller gets only the rename's result, not the sync's.
  if (rc == 0) EM_ASM({ Module.quillSyncData(); });  // web/pre.js
  return rc;
}

}  // namespace web
