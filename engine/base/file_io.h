// SPDX-License-Identifier: GPL-3.0-or-later
// File output for engine code: crash-safe writes (of a path, or below a folder without following
// links), their stale temporaries, private folders and whether a folder can be trusted with
// them; and plain whole-file reads of the program's own files (capped reads: safe_read.h).
//
// Contract:
// - The app's files are private to the user: writeFileAtomic creates files with mode 0600 and
//   createPrivateDirectories creates folders with mode 0700 (the umask can only narrow these).
//   Modes of folders that already exist are left alone.
// - A crash-safe write is a fixed series of system calls, each made through FileOps: create the
//   temporary file "<path>.tmp.<process id>.<random>" exclusively (O_CREAT|O_EXCL|O_NOFOLLOW, in
//   the target's own folder: whatever already sits at that name, a symlink above all, makes the
//   write fail instead of being followed or reused; each process and each write has its own, so
//   two copies of the game saving the same file at once cannot mix their bytes), write (short
//   writes continue where they stopped), fsync, close, rename over <path>, open the folder,
//   fsync it, close it. The first failing step ends the write at once (no retry; only EINTR is
//   repeated), the temporary file is removed (never a name the write did not create), and the
//   reason names the step and the system's error. A failure before the rename leaves the
//   old file untouched; a failed folder sync comes after the rename, so the new content is in
//   place but may not survive a power cut, and is reported as a failure all the same. Once
//   the folder is synced, the temporaries of earlier writes of the file that were killed
//   midway are removed from it (removeStaleTemporaries; not a step of FileOps, and never a
//   reason to fail).
// - FileOps::system() makes the real calls; tests pass their own to fail or interrupt a step.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/safe_read.h"

namespace eng {

// The system calls behind a crash-safe write. Each returns what the POSIX call returns and
// sets errno on failure.
class FileOps {
 public:
  virtual ~FileOps() = default;
  virtual int open(const std::string& path, int flags, mode_t mode);
  virtual ssize_t write(int fd, const void* bytes, size_t size);
  virtual int fsync(int fd);
  virtual int close(int fd);
  virtual int rename(const std::string& from, const std::string& to);
  virtual int unlink(const std::string& path);

  // The real calls (stateless, shared).
  static FileOps& system();
};

// The whole file, or nullopt when it cannot be opened or read or is no regular file (a FIFO is
// refused without waiting). No cap: for files the program made itself; see safe_read.h.
std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path);

// What every temporary file of a crash-safe write of `path` by this process starts with
// ("<path>.tmp.<process id>."); a random part follows.
std::string temporaryPrefixFor(const std::string& path);

// Removes the temporary files that crash-safe writes of `path` left behind in processes that
// no longer run (killed in the middle of a save), when they are the user's own. Returns how many.
// Every crash-safe write does this for its file once it has succeeded.
int removeStaleTemporaries(const std::string& path);
// The same for every file of the folder `dir` (one of the program's own folders), for the
// files it writes too seldom to count on their next write; run at start.
int removeStaleTemporariesIn(const std::string& dir);

// Why `dir` cannot be trusted with the user's files: another user owns it, or group or others
// may write into it (and so plant files or links there). nullopt when it is fine or missing.
std::optional<std::string> untrustedFolderReason(const std::string& dir);

// Writes `bytes` so that a crash at any moment leaves either the old file or the new one (see
// above). Returns false and, when `why` is given, the failing step and its error; `written`,
// when given, gets which file now stands at `path`.
bool writeFileAtomic(const std::string& path, const void* bytes, size_t size, FileOps& ops = FileOps::system(),
                     std::string* why = nullptr, FileIdentity* written = nullptr);
inline bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  return writeFileAtomic(path, bytes.data(), bytes.size());
}

// The same for the file `relative` below the folder `root` (which must exist, as must the
// folders on the way): no link is followed below `root` (see path_below.h), and every step
// works in the folder opened once, so nothing changed meanwhile can send the write elsewhere.
bool writeFileBelow(const std::string& root, const std::string& relative, const std::vector<uint8_t>& bytes,
                    std::string* why = nullptr, FileIdentity* written = nullptr);

// Writes `bytes` to a new file at `path` (mode 0644: a file for the user to hand on), created
// exclusively (whatever sits at the name, a link above all, makes it fail with EEXIST), written
// whole and synced. False with errno set when it fails; a part-file is removed.
bool createFileExclusive(const std::string& path, const std::vector<uint8_t>& bytes, FileOps& ops = FileOps::system());

// Creates `dir` and any missing parents with mode 0700; true when `dir` is then a folder.
bool createPrivateDirectories(const std::string& dir);

// Joins a folder and a relative file name, with "/" between them on every system.
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace eng
