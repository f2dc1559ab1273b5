// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/base/system_files.h"

namespace eng::sys {

// Without O_NONBLOCK, opening a FIFO that has no writer would hang here. The descriptor stays
// non-blocking until makeBlocking() clears the flag.
int openForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); }

bool makeBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  // Clears one bit and keeps the other status flags; if they could not be read, nothing is set.
  return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

bool ownedByUser(int, const struct stat& st) { return st.st_uid == ::geteuid(); }

FileIdentity identityOfOpen(int, const struct stat& st) { return identityOf(st); }

uint64_t processId() { return static_cast<uint64_t>(::getpid()); }

// Still running (or running as another user, EPERM): not ended.
bool processEnded(uint64_t id) { return ::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH; }

// An existing name counts as success, so repeated calls work.
bool makePrivateFolder(const std::string& dir) { return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST; }

}  // namespace eng::sys
