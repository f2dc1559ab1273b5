// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "engine/base/open_flags.h"
#include "engine/base/system_files.h"

namespace eng {

// Reads whole files and replaces them through a temporary file that is synced and then renamed
// over the target. writeFileAtomic passes its arguments to an AtomicWrite, whose steps go through
// FileOps and stop at the first failure. temporaryPrefixFor builds the temporary's name and
// sys::temporaryWriter reads the process id back out of such a name, so the two have to change
// together. createFileExclusive writes straight to the final name instead, and removes it again on
// failure.
FileOps& FileOps::system() {
  static FileOps real;  // no state: every call goes straight to the system
  return real;
}

std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path) {
  UniqueFd fd(sys::openForReading(path));
  struct stat st {};
  // Checked on the open descriptor, so the file tested is the very one read below.
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::vector<uint8_t> out;
  // The size is only a hint; the loop reads until read returns 0, so a file that grows meanwhile
  // is still taken in full.
  out.reserve(static_cast<size_t>(st.st_size));
  uint8_t buf[65536];
  for (ssize_t n; (n = ::read(fd.get(), buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    out.insert(out.end(), buf, buf + n);
  }
  return out;
}

namespace {

constexpr mode_t kPrivateFile = 0600;

// The steps of a write, each with what it reports when it fails.
class AtomicWrite {
 public:
  AtomicWrite(FileOps& ops, std::string* why, FileIdentity* written) : ops_(ops), why_(why), written_(written) {}

  // Returns false in every case, so that a caller can report and give up in one expression.
  bool fail(const char* step, const std::string& path, int err) {
    if (why_) *why_ = std::string(step) + " " + path + ": " + (err ? std::strerror(err) : "no progress");
    return false;
  }

  // ok carries the first failure through: later steps are skipped, but the descriptor is still
  // closed and the temporary removed.
  bool run(const std::string& path, const uint8_t* p, size_t n) {
    const std::string tmp = temporaryPrefixFor(path) + randomSuffix();
    int fd = ops_.open(tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_BINARY, kPrivateFile);
    if (fd < 0) return fail("cannot create", tmp, errno);
    bool ok = writeAll(fd, p, n, tmp);
    // Which file it is, kept by the rename: what a reader of this very file checks for.
    struct stat st {};
    // Filled in before the rename, so it describes the file at path only if the whole write
    // succeeds. A failing fstat does not fail the write.
    if (written_ && ok && ::fstat(fd, &st) == 0) *written_ = sys::identityOfOpen(fd, st);
    // The content has to be on disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
    if (ok && ops_.fsync(fd) != 0) ok = fail("cannot sync", tmp, errno);
    // A failing close can be the first report of a lost write (network file systems).
    if (ops_.close(fd) != 0 && ok) ok = fail("cannot close", tmp, errno);
    if (ok && ops_.rename(tmp, path) != 0) ok = fail("cannot rename", tmp, errno);
    if (!ok) {
      ops_.unlink(tmp);
      return false;
    }
    // The temporary's name is gone after the rename, so a failure from here on has nothing to
    // unlink.
    return syncDirectoryOf(path);
  }

 private:
  static std::string randomSuffix() {
    std::random_device device;
    const uint64_t r = (static_cast<uint64_t>(device()) << 32) ^ device();
    // 16 hex digits and the terminator. They are lower case because temporaryWriter accepts no
    // capitals.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(r));
    return hex;
  }

  // If 4 of 10 bytes are taken, p moves on by 4 and the next call offers the remaining 6.
  bool writeAll(int fd, const uint8_t* p, size_t n, const std::string& tmp) {
    while (n > 0) {
      ssize_t w = ops_.write(fd, p, n);
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return fail("cannot write", tmp, errno);
      // A write that makes no progress would loop for ever; the disk is as good as full.
      if (w == 0) return fail("cannot write", tmp, ENOSPC);
      p += w;
      n -= static_cast<size_t>(w);
    }
    return true;
  }

  bool syncDirectoryOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent path; its folder is the current one.
    if (dir.empty()) dir = ".";
    int fd = ops_.open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return fail("cannot open the folder", dir, errno);
    bool ok = ops_.fsync(fd) == 0 || fail("cannot sync the folder", dir, errno);
    // The leftovers of earlier writes of this file killed midway, in the folder just synced.
    if (ok) sys::removeStaleTemporariesAt(fd, dir, std::filesystem::path(path).filename().string());
    ops_.close(fd);
    return ok;
  }

  FileOps& ops_;
  std::string* why_;
  FileIdentity* written_;
};

}  // namespace

// Returns the process id in a temporary's name, or 0 if the name does not fit: "a.dat.tmp.123.0f"
// gives 123. With `file` given, the name has to start with exactly that; otherwise the last
// ".tmp." is taken, with something before it.
uint64_t sys::temporaryWriter(const std::string& name, const std::string& file) {
  const size_t at = file.empty() ? name.rfind(".tmp.") : file.size();
  if (at == std::string::npos || at == 0 || name.size() <= at + 5 || name.compare(at, 5, ".tmp.") != 0) return 0;
  if (!file.empty() && name.compare(0, at, file) != 0) return 0;
  const std::string rest = name.substr(at + 5);
  const size_t dot = rest.find('.');
  const std::string pidText = rest.substr(0, dot);
  // Digits only, and at most nine, so stoull below can neither throw nor overflow.
  if (pidText.empty() || pidText.size() > 9 || pidText.find_first_not_of("0123456789") != std::string::npos) return 0;
  if (dot != std::string::npos && rest.find_first_not_of("0123456789abcdef", dot + 1) != std::string::npos) return 0;
  return std::stoull(pidText);
}

// The closing dot ends the process id, so the prefix for 12 does not match a name made by 123.
std::string temporaryPrefixFor(const std::string& path) { return path + ".tmp." + std::to_string(sys::processId()) + "."; }

bool writeFileAtomic(const std::string& path, const void* bytes, size_t size, FileOps& ops, std::string* why,
                     FileIdentity* written) {
  return AtomicWrite(ops, why, written).run(path, static_cast<const uint8_t*>(bytes), size);
}

bool createFileExclusive(const std::string& path, const std::vector<uint8_t>& bytes, FileOps& ops) {
  int fd = ops.open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_BINARY, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    ssize_t n = ops.write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (ok && ops.fsync(fd) != 0) ok = false;
  // Saved because close and unlink may overwrite errno, which the caller reads for the reason.
  int saved = errno;
  if (ops.close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    ops.unlink(path);
    errno = saved;
  }
  return ok;
}

bool createPrivateDirectories(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (dir.empty()) return false;
  if (fs::is_directory(dir, ec)) return true;
  fs::path parent = fs::path(dir).parent_path();
  // Parents are made first, from the outermost missing one inwards. The recursion ends at a folder
  // that exists, at an empty parent (a relative path) or at a root, which is its own parent.
  if (!parent.empty() && parent != fs::path(dir) && !createPrivateDirectories(parent.string())) return false;
  if (!sys::makePrivateFolder(dir)) return false;
  return fs::is_directory(dir, ec);
}

// An absolute `name` replaces `dir` altogether, as the path operator / does.
std::string joinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  // With '/' on every system (Windows takes it too): names made from it, such as a texture's,
  // are the same everywhere.
  return (std::filesystem::path(dir) / name).generic_string();
}

}  // namespace eng
