// SPDX-License-Identifier: GPL-3.0-or-later
// The few file calls whose form differs by system, for the portable file code (file_io.cpp,
// safe_read.cpp): system_files_posix.cpp and system_files_windows.cpp, one of them built.
//
// Contract:
// - Names are UTF-8 on every system (Windows' wide-character calls are used there).
// - Descriptors are the C library's (read, close, fstat work on them), binary, not inherited
//   by child processes.
// - Failures return -1 / false with errno set.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "engine/base/safe_read.h"

namespace eng::sys {

// The file `path` (links followed: the name is the caller's), opened for reading without
// waiting on it (a FIFO returns at once).
int openForReading(const std::string& path);
// Reading from `fd` blocks again (a regular file never waits; a stream's reader may not
// expect EAGAIN). True when it does.
bool makeBlocking(int fd);
// Whether the file open at `fd` (its fstat in `st`) belongs to the user running the program.
bool ownedByUser(int fd, const struct stat& st);
// Which file is open at `fd` (its fstat in `st`), kept by a rename.
FileIdentity identityOfOpen(int fd, const struct stat& st);

// This process's id, and whether the process `id` has ended (false while it runs, or when it
// cannot be told, as for another user's process).
uint64_t processId();
bool processEnded(uint64_t id);

// The process that made `name`, a temporary file of a crash-safe write of `file` ("" for any
// file): "<file>.tmp.<pid>" (older builds) or "<file>.tmp.<pid>.<random hex>"; 0 otherwise.
// The same on every system (file_io.cpp).
uint64_t temporaryWriter(const std::string& name, const std::string& file);
// removeStaleTemporaries for the folder `dir`, open at `dirFd`; `file` "" for every file of it.
int removeStaleTemporariesAt(int dirFd, const std::string& dir, const std::string& file);

// Creates the folder `dir` (its parent exists) private to the user; true when it was made or
// is already there.
bool makePrivateFolder(const std::string& dir);

}  // namespace eng::sys
