// SPDX-License-Identifier: GPL-3.0-or-later
// What opening below a folder does alike on every system; the walk itself is the system's
// (path_below_posix.cpp, path_below_windows.cpp).
#include "engine/base/path_below.h"

#include <unistd.h>

namespace eng {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

bool splitBelow(const std::string& relative, std::string* folder, std::string* name) {
  const size_t slash = relative.rfind('/');
  *folder = slash == std::string::npos ? std::string() : relative.substr(0, slash);
  *name = slash == std::string::npos ? relative : relative.substr(slash + 1);
  return !name->empty() && *name != "." && *name != ".." && (relative.empty() || relative.front() != '/');
}

}  // namespace eng
