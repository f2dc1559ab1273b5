// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/own_file.h"

#include "engine/base/file_io.h"

namespace eng {

// Writing records the identity of the file it created under its joined path, and reading looks
// that identity up and hands it to the file reader to check against.
bool OwnFiles::write(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes,
                     std::string* why) {
  if (std::optional<std::string> unsafe = untrustedFolderReason(folder)) {
    if (why) *why = "the folder " + folder + " is not safe to write in (" + *unsafe + ")";
    return false;
  }
  FileIdentity id;
  if (!writeFileBelow(folder, name, bytes, why, &id)) return false;
  // Locked only once the file is written, so disk work never holds up other threads; a failed
  // write returns earlier and leaves any previous entry as it was.
  const std::lock_guard<std::mutex> lock(mutex_);
  written_[joinPath(folder, name)] = id;
  return true;
}

std::optional<std::vector<uint8_t>> OwnFiles::read(const std::string& folder, const std::string& name, FileKind kind,
                                                   std::string* why) const {
  FileIdentity id;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    auto it = written_.find(joinPath(folder, name));
    if (it == written_.end()) {
      if (why) *why = "this program has written no " + name + " there";
      return std::nullopt;
    }
    // Copied out because the entry may be overwritten by another write() once the lock is
    // released, before the file is read.
    id = it->second;
  }
  return readFileBelow(folder, name, kind, why, &id);
}

}  // namespace eng
