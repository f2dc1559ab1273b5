// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/own_file.h"

#include <map>
#include <mutex>

#include "engine/base/file_io.h"

namespace eng {

namespace {

// Which file each writeOwnFile left at each name, for the life of the process.
struct Written {
  std::mutex mutex;
  std::map<std::string, FileIdentity> byPath;
};

Written& written() {
  static Written w;
  return w;
}

}  // namespace

bool writeOwnFile(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes,
                  std::string* why) {
  if (std::optional<std::string> unsafe = untrustedFolderReason(folder)) {
    if (why) *why = "the folder " + folder + " is not safe to write in (" + *unsafe + ")";
    return false;
  }
  FileIdentity id;
  if (!writeFileBelow(folder, name, bytes, why, &id)) return false;
  std::lock_guard<std::mutex> lock(written().mutex);
  written().byPath[joinPath(folder, name)] = id;
  return true;
}

std::optional<std::vector<uint8_t>> readOwnFile(const std::string& folder, const std::string& name, FileKind kind,
                                                std::string* why) {
  std::optional<FileIdentity> id;
  {
    std::lock_guard<std::mutex> lock(written().mutex);
    auto it = written().byPath.find(joinPath(folder, name));
    if (it != written().byPath.end()) id = it->second;
  }
  if (!id) {
    if (why) *why = "this program has written no " + name + " there";
    return std::nullopt;
  }
  return readFileBelow(folder, name, kind, why, &*id);
}

}  // namespace eng
