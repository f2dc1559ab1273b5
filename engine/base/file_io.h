// SPDX-License-Identifier: GPL-3.0-or-later
// File input and output for engine code: whole-file reads, crash-safe writes, private folders.
//
// Contract:
// - The app's files are private to the user: writeFileAtomic creates files with mode 0600 and
//   createPrivateDirectories creates folders with mode 0700 (the umask can only narrow these).
//   Modes of folders that already exist are left alone.
// - A crash-safe write is a fixed series of system calls, each made through FileOps: open the
//   temporary file temporaryPathFor(path) ("<path>.tmp.<process id>": each process its own, so
//   two copies of the game saving the same file at once cannot mix their bytes), write (short writes continue where they stopped), fsync,
//   close, rename over <path>, open the folder, fsync it, close it. The first failing step ends
//   the write at once (no retry; only EINTR is repeated), the temporary file is removed, and
//   the reason names the step and the system's error. A failure before the rename leaves the
//   old file untouched; a failed folder sync comes after the rename, so the new content is in
//   place but may not survive a power cut, and is reported as a failure all the same.
// - FileOps::system() makes the real calls; tests pass their own to fail or interrupt a step.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// The whole file, or nullopt when it cannot be opened or read.
std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path);

// The temporary file a crash-safe write of `path` goes through before it is renamed.
std::string temporaryPathFor(const std::string& path);

// Writes `bytes` so that a crash at any moment leaves either the old file or the new one (see
// above). Returns false and, when `why` is given, the failing step and its error.
bool writeFileAtomic(const std::string& path, const void* bytes, size_t size, FileOps& ops = FileOps::system(),
                     std::string* why = nullptr);
inline bool writeFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  return writeFileAtomic(path, bytes.data(), bytes.size());
}

// Creates `dir` and any missing parents with mode 0700; true when `dir` is then a folder.
bool createPrivateDirectories(const std::string& dir);

// Joins a folder and a relative file name.
std::string joinPath(const std::string& dir, const std::string& name);

}  // namespace eng
