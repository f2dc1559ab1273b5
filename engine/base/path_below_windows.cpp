// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows form of the walk below a folder: each name below the root is opened as itself
// (FILE_FLAG_OPEN_REPARSE_POINT) and refused when it is a link, a junction or any other
// reparse point, or when it is no folder where one is needed. The folders on the way stay
// open until the last name is opened.
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <vector>

#include "engine/base/path_below.h"
#include "engine/base/wide_path.h"

namespace eng {

namespace {

// The folders of `relative` below `root`, opened one after another; the last one's handle
// (invalid on failure, errno said). `held` keeps those on the way open.
UniqueFd walk(const std::string& root, const std::string& relative, std::vector<UniqueFd>& held) {
  if (!relative.empty() && (relative.front() == '/' || relative.front() == '\\' || relative.find(':') != std::string::npos)) {
    errno = EINVAL;
    return UniqueFd();
  }
  // The chosen folder itself may be named through a link: only what lies below it is checked.
  std::string path = root.empty() ? "." : root;
  UniqueFd at(sys::openWithFlags(path, O_RDONLY, true));
  if (at.valid() && !sys::isFolder(at.get())) {
    errno = ENOTDIR;
    return UniqueFd();
  }
  for (size_t begin = 0; at.valid() && begin < relative.size();) {
    size_t end = relative.find_first_of("/\\", begin);
    if (end == std::string::npos) end = relative.size();
    const std::string part = relative.substr(begin, end - begin);
    begin = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      errno = EINVAL;
      return UniqueFd();
    }
    path += "\\" + part;
    UniqueFd next(sys::openWithFlags(path, O_RDONLY, false));
    if (next.valid() && !sys::isFolder(next.get())) {
      errno = ENOTDIR;
      next = UniqueFd();
    }
    held.push_back(std::move(at));
    at = std::move(next);
  }
  return at;
}

}  // namespace

UniqueFd openFolderBelow(const std::string& root, const std::string& relative) {
  std::vector<UniqueFd> held;
  return walk(root, relative, held);
}

UniqueFd openBelow(const std::string& root, const std::string& relative, int flags, mode_t) {
  std::string folder, name;
  if (!splitBelow(relative, &folder, &name) || name.find('\\') != std::string::npos) {
    errno = EINVAL;
    return UniqueFd();
  }
  std::vector<UniqueFd> held;
  UniqueFd at = walk(root, folder, held);
  if (!at.valid()) return at;
  std::string path = root.empty() ? "." : root;
  if (!folder.empty()) path += "\\" + folder;
  return UniqueFd(sys::openWithFlags(path + "\\" + name, flags, false));
}

}  // namespace eng
