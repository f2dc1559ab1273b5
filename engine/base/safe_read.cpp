// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/safe_read.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/open_flags.h"
#include "engine/base/system_files.h"

namespace eng {

namespace {

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_BINARY;

// The caps: each over twenty times the largest file of its kind the game ships (2.3 MB).
constexpr size_t kMaxPictureBytes = 64u << 20;
constexpr size_t kMaxSoundBytes = 64u << 20;
constexpr size_t kMaxFontBytes = 32u << 20;
constexpr size_t kMaxDataBytes = 16u << 20;

std::string tooLarge(size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

std::string errorText(int err) {
  // A link below the folder: said plainly rather than as "too many levels of symbolic links".
  return err == ELOOP ? "it is a link, which is not followed" : std::strerror(err);
}

// Appends what `fd` holds to `out`, refusing it past `maxBytes`; false with `why` said.
template <typename Bytes>
bool readAll(int fd, size_t maxBytes, Bytes& out, std::string& why) {
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::strerror(errno);
      return false;
    }
    if (n == 0) return true;
    if (out.size() + static_cast<size_t>(n) > maxBytes) {
      why = tooLarge(maxBytes);
      return false;
    }
    out.insert(out.end(), buf, buf + n);
  }
}

// Whether the open `fd` may be read: a regular file within the cap. `st` is filled either way
// when fstat answers.
bool checkOpened(int fd, size_t maxBytes, struct stat& st, std::string& why) {
  if (::fstat(fd, &st) != 0) {
    why = std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    why = "not a regular file";
    return false;
  }
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
    why = tooLarge(maxBytes);
    return false;
  }
  return true;
}

// `fd` (just opened, or invalid with errno said) checked; invalid, `why` said, when refused.
UniqueFd checked(UniqueFd fd, FileKind kind, struct stat& st, std::string& why) {
  if (!fd.valid()) {
    why = errorText(errno);
    return fd;
  }
  if (!checkOpened(fd.get(), maxBytesOf(kind), st, why)) return UniqueFd();
  return fd;
}

// What the checked `fd` holds, when it is the `expected` file (when one is).
std::optional<std::vector<uint8_t>> readChecked(const UniqueFd& fd, FileKind kind, const struct stat& st,
                                                const FileIdentity* expected, std::string& why) {
  if (!fd.valid()) return std::nullopt;
  if (expected && !(sys::identityOfOpen(fd.get(), st) == *expected)) {
    why = "not the file this program wrote there";
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(st.st_size));
  if (!readAll(fd.get(), maxBytesOf(kind), bytes, why)) return std::nullopt;
  return bytes;
}

}  // namespace

size_t maxBytesOf(FileKind kind) {
  switch (kind) {
    case FileKind::Picture: return kMaxPictureBytes;
    case FileKind::Sound: return kMaxSoundBytes;
    case FileKind::Font: return kMaxFontBytes;
    case FileKind::Data: return kMaxDataBytes;
  }
  return kMaxDataBytes;
}

BoundedRead readStream(int fd, size_t maxBytes) {
  BoundedRead out;
  std::string text;
  if (readAll(fd, maxBytes, text, out.why)) out.text = std::move(text);
  return out;
}

BoundedRead readRegularFile(const std::string& path, size_t maxBytes) {
  BoundedRead out;
  UniqueFd fd(sys::openForReading(path));
  if (!fd.valid()) {
    out.why = std::strerror(errno);
    return out;
  }
  struct stat st {};
  const bool readable = checkOpened(fd.get(), maxBytes, st, out.why);
  if (readable) out = readStream(fd.get(), maxBytes);
  out.ownedByUser = sys::ownedByUser(fd.get(), st);
  return out;
}

std::optional<std::vector<uint8_t>> readFile(const std::string& path, FileKind kind, std::string* why) {
  std::string reason;
  struct stat st {};
  UniqueFd fd = checked(UniqueFd(sys::openForReading(path)), kind, st, reason);
  std::optional<std::vector<uint8_t>> out = readChecked(fd, kind, st, nullptr, reason);
  if (why) *why = reason;
  return out;
}

UniqueFd openRegularFile(const std::string& path, FileKind kind, std::string* why) {
  std::string reason;
  struct stat st {};
  UniqueFd fd = checked(UniqueFd(sys::openForReading(path)), kind, st, reason);
  // Blocking again: a regular file never waits, and the stream's reader may not expect EAGAIN.
  if (fd.valid() && !sys::makeBlocking(fd.get())) {
    reason = std::strerror(errno);
    fd = UniqueFd();
  }
  if (why) *why = reason;
  return fd;
}

std::optional<std::vector<uint8_t>> readFileBelow(const std::string& folder, const std::string& relative, FileKind kind,
                                                  std::string* why, const FileIdentity* expected) {
  std::string reason;
  struct stat st {};
  UniqueFd fd = checked(openBelow(folder, relative, kReadFlags), kind, st, reason);
  std::optional<std::vector<uint8_t>> out = readChecked(fd, kind, st, expected, reason);
  if (why) *why = reason;
  return out;
}

FileIdentity identityOf(const struct stat& st) {
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

}  // namespace eng
