// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/path_below.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

int openRetrying(int at, const char* name, int flags, mode_t mode) {
  int fd;
  do fd = ::openat(at, name, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// After a failed open of `name` in the folder `at`: a link there is reported as ELOOP, whatever
// the system said (a link to a folder opened as a folder fails with ENOTDIR).
void failedOn(int at, const std::string& name) {
  const int err = errno;
  struct stat st {};
  errno = (err == ENOTDIR || err == ELOOP) && ::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                  S_ISLNK(st.st_mode)
              ? ELOOP
              : err;
}

// Walks `relative` folder by folder from `root`; the descriptor of the last folder reached.
UniqueFd walk(const std::string& root, const std::string& relative) {
  if (!relative.empty() && relative.front() == '/') {
    errno = EINVAL;
    return UniqueFd();
  }
  // The chosen folder itself may be named through a link: only what lies below it is checked.
  UniqueFd at(openRetrying(AT_FDCWD, root.empty() ? "." : root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  for (size_t begin = 0; at.valid() && begin < relative.size();) {
    size_t end = relative.find('/', begin);
    if (end == std::string::npos) end = relative.size();
    const std::string part = relative.substr(begin, end - begin);
    begin = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      errno = EINVAL;
      return UniqueFd();
    }
    UniqueFd next(openRetrying(at.get(), part.c_str(), kFolderFlags, 0));
    if (!next.valid()) failedOn(at.get(), part);
    at = std::move(next);
  }
  return at;
}

}  // namespace

UniqueFd openFolderBelow(const std::string& root, const std::string& relative) { return walk(root, relative); }

UniqueFd openBelow(const std::string& root, const std::string& relative, int flags, mode_t mode) {
  std::string folder, name;
  if (!splitBelow(relative, &folder, &name)) {
    errno = EINVAL;
    return UniqueFd();
  }
  UniqueFd at = walk(root, folder);
  if (!at.valid()) return at;
  UniqueFd file(openRetrying(at.get(), name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
  if (!file.valid()) failedOn(at.get(), name);
  return file;
}

}  // namespace eng
