// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a file or a folder below a chosen folder without following any link on the way, so
// that whoever can change what lies below it cannot send a read or a write anywhere else.
//
// Contract:
// - The chosen folder `root` is opened as it is named (a link in its own name is the chooser's).
//   Each component of `relative` is then opened from the folder before it with
//   openat(O_NOFOLLOW): a link anywhere below `root` makes the open fail (ELOOP), whatever it
//   points at, and a component that is not a folder where one is needed fails with ENOTDIR.
// - `relative` must stay below `root`: an absolute name, a ".." component or a last component
//   that is empty or "." is refused with EINVAL; inner "." and empty components are skipped.
// - Every descriptor is close-on-exec and owned by a UniqueFd, which closes it when it goes.
// - Failures return an invalid UniqueFd with errno set; nothing is created on the way.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>

namespace eng {

// An open descriptor, closed on destruction; -1 when none.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Hands the descriptor over: the caller closes it.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

// The folder `relative` below `root` ("" or "." is `root` itself), opened for reading.
UniqueFd openFolderBelow(const std::string& root, const std::string& relative);

// The file `relative` below `root`, opened with `flags` (O_NOFOLLOW and O_CLOEXEC are added)
// and, when it is created, `mode`.
UniqueFd openBelow(const std::string& root, const std::string& relative, int flags, mode_t mode = 0);

// `relative` split into its folder part and its last name ("a/b/c.png": "a/b", "c.png"); false
// when it names no file below a folder (see above).
bool splitBelow(const std::string& relative, std::string* folder, std::string* name);

}  // namespace eng
