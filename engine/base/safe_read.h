// SPDX-License-Identifier: GPL-3.0-or-later
// Reading files whose names others may have had a hand in (the assets, a file the user hands in,
// a picture read back) without being stalled, exhausted or sent elsewhere by what sits there.
//
// Contract:
// - Regular files only: every open is non-blocking (a FIFO returns at once instead of waiting
//   for a writer) and the file is refused once fstat says it is anything else (a FIFO, a
//   device such as /dev/zero, a socket, a folder).
// - A cap on the size, checked on what fstat reports before anything is read, and again while
//   reading (a file that grows meanwhile past the cap is refused, never read on for ever).
//   The game's own files have a cap by kind (FileKind), far above every file it ships.
// - Files read back from a folder others might have had a hand in (the data folder) are opened
//   through path_below.h: no link is followed below the folder. The assets and the files the
//   user hands in are taken by the name given, links included: installers link asset files in
//   (a font shared with the system), and what a link leads to still has to be a regular file
//   within the cap.
// - On failure `why` says what is wrong in a few words (the system's error or the refusal).
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/path_below.h"

namespace eng {

// The kinds of files the game reads, each with its own size cap.
enum class FileKind { Picture, Sound, Font, Data };
size_t maxBytesOf(FileKind kind);

// A file read whole with a cap. `ownedByUser` tells whether the file belongs to the user
// running the program.
struct BoundedRead {
  std::optional<std::string> text;
  std::string why;
  bool ownedByUser = false;
};

// The regular file at `path`, at most `maxBytes`.
BoundedRead readRegularFile(const std::string& path, size_t maxBytes);
// The same for an open descriptor (standard input): a pipe or a terminal is read up to the cap.
BoundedRead readStream(int fd, size_t maxBytes);

// Which file on disk: its device and inode, which a rename keeps.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};
FileIdentity identityOf(const struct stat& st);

// The bytes of the regular file `relative` below `folder`, at most maxBytesOf(kind). With
// `expected`, only that very file is read: any other at the name is refused.
std::optional<std::vector<uint8_t>> readFileBelow(const std::string& folder, const std::string& relative, FileKind kind,
                                                  std::string* why = nullptr, const FileIdentity* expected = nullptr);

// The bytes of the regular file at `path` (an asset), at most maxBytesOf(kind).
std::optional<std::vector<uint8_t>> readFile(const std::string& path, FileKind kind, std::string* why = nullptr);

// The regular file at `path`, checked as readFile does and opened for reading (blocking again)
// to be streamed by whoever takes it. Invalid, with `why` said, when it is refused.
UniqueFd openRegularFile(const std::string& path, FileKind kind, std::string* why = nullptr);

}  // namespace eng
