// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace eng {

// Reads files whole or up to a cap, replaces files so that a crash leaves the old or the new
// content, and prepares and checks the folders they sit in. A write goes through AtomicWrite,
// which makes its system calls through FileOps so a caller can substitute them; the readers and
// folder helpers call the system directly. temporaryPrefixFor and removeStaleTemporaries depend on
// one naming scheme: the first names the files of a write, the second recognises those left by
// dead processes.
int FileOps::open(const std::string& path, int flags, mode_t mode) { return ::open(path.c_str(), flags, mode); }
// The leading :: selects the system's function; without it the name would find this member and
// call itself.
ssize_t FileOps::write(int fd, const void* bytes, size_t size) { return ::write(fd, bytes, size); }
int FileOps::fsync(int fd) { return ::fsync(fd); }
int FileOps::close(int fd) { return ::close(fd); }
int FileOps::rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }
int FileOps::unlink(const std::string& path) { return ::unlink(path.c_str()); }

FileOps& FileOps::system() {
  static FileOps real;  // no state: every call goes straight to the system
  return real;
}

std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<uint8_t> out;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  // fread returns 0 both at the end and on an error, and only ferror tells them apart; partial
  // content is dropped.
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) return std::nullopt;
  return out;
}

namespace {

constexpr mode_t kPrivateFile = 0600;
constexpr mode_t kPrivateDir = 0700;

// The steps of a write, each with what it reports when it fails.
class AtomicWrite {
 public:
  AtomicWrite(FileOps& ops, std::string* why) : ops_(ops), why_(why) {}

  // Returns false so that a caller can report and give up in one expression. The error number is
  // passed in because the string work here could change errno.
  bool fail(const char* step, const std::string& path, int err) {
    if (why_) *why_ = std::string(step) + " " + path + ": " + (err ? std::strerror(err) : "no progress");
    return false;
  }

  bool run(const std::string& path, const uint8_t* p, size_t n) {
    const std::string tmp = temporaryPrefixFor(path) + randomSuffix();
    int fd = ops_.open(tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFile);
    // No unlink on this path: the name was not created here and may be someone else's file.
    if (fd < 0) return fail("cannot create", tmp, errno);
    bool ok = writeAll(fd, p, n, tmp);
    // The content must be on disk before the rename, or a power cut could leave the new name on an
    // incomplete file.
    if (ok && ops_.fsync(fd) != 0) ok = fail("cannot sync", tmp, errno);
    // A failing close can be the first report of a lost write (network file systems).
    if (ops_.close(fd) != 0 && ok) ok = fail("cannot close", tmp, errno);
    if (ok && ops_.rename(tmp, path) != 0) ok = fail("cannot rename", tmp, errno);
    if (!ok) {
      ops_.unlink(tmp);
      return false;
    }
    return syncDirectoryOf(path);
  }

 private:
  static std::string randomSuffix() {
    std::random_device device;
    const uint64_t r = (static_cast<uint64_t>(device()) << 32) ^ device();
    // 16 hex digits and the terminator. removeStaleTemporaries accepts lower-case hex only, so the
    // two must change together.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(r));
    return hex;
  }

  bool writeAll(int fd, const uint8_t* p, size_t n, const std::string& tmp) {
    while (n > 0) {
      ssize_t w = ops_.write(fd, p, n);
      // An interrupted call wrote nothing, so the same bytes are offered again.
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return fail("cannot write", tmp, errno);
      // A write that makes no progress would loop for ever; the disk is as good as full.
      if (w == 0) return fail("cannot write", tmp, ENOSPC);
      // After 60 of 100 bytes the next call gets the remaining 40.
      p += w;
      n -= static_cast<size_t>(w);
    }
    return true;
  }

  // The rename is a change to the folder, so the folder itself has to be synced for the new entry
  // to last.
  bool syncDirectoryOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent part; its folder is the current one.
    if (dir.empty()) dir = ".";
    int fd = ops_.open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return fail("cannot open the folder", dir, errno);
    bool ok = ops_.fsync(fd) == 0 || fail("cannot sync the folder", dir, errno);
    ops_.close(fd);
    return ok;
  }

  FileOps& ops_;
  std::string* why_;
};

}  // namespace

// Keeps the temporary file in the target's folder, as a rename cannot cross file systems.
std::string temporaryPrefixFor(const std::string& path) {
  return path + ".tmp." + std::to_string(::getpid()) + ".";
}

int removeStaleTemporaries(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string lead = target.filename().string() + ".tmp.";
  int removed = 0;
  std::error_code ec;
  // With an error code given, a folder that cannot be opened yields no entries and the result is
  // 0.
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(lead, 0) != 0) continue;
    // "<pid>" (older builds) or "<pid>.<random hex>".
    const std::string rest = name.substr(lead.size());
    const size_t dot = rest.find('.');
    const std::string pidText = rest.substr(0, dot);
    // At most 9 digits keeps the number within the range of stol and a 32-bit pid_t.
    if (pidText.empty() || pidText.size() > 9 || pidText.find_first_not_of("0123456789") != std::string::npos) continue;
    // Spares files that only look similar: "save.tmp.12.bak" is skipped because k is no hex digit.
    if (dot != std::string::npos && rest.find_first_not_of("0123456789abcdef", dot + 1) != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(pidText));
    // Still running (or running as another user, EPERM): its save may be in progress.
    if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    // lstat looks at a link itself and not at its target, which matches what unlink removes.
    if (::lstat(entry.path().c_str(), &st) != 0 || st.st_uid != ::geteuid()) continue;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
    if (::unlink(entry.path().c_str()) == 0) ++removed;
  }
  return removed;
}

std::optional<std::string> untrustedFolderReason(const std::string& dir) {
#ifdef __EMSCRIPTEN__
  // The page's file system has one user, and its mount points are made writable by all.
  (void)dir;
  return std::nullopt;
#else
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return std::nullopt;
  if (st.st_uid != ::geteuid())
    return "it belongs to another user (uid " + std::to_string(st.st_uid) + ", you are " +
           std::to_string(::geteuid()) + ")";
  // Mode 0775 has the group write bit and is reported; 0755 passes.
  if (st.st_mode & (S_IWGRP | S_IWOTH)) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return std::string("group or others may write into it (mode ") + mode + ")";
  }
  return std::nullopt;
#endif
}

// Leaves `fd` open for the caller to close. Text is set only once the end is reached, so a failure
// gives no partial content, while empty input gives an empty string.
BoundedRead readStream(int fd, size_t maxBytes) {
  BoundedRead out;
  std::string text;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.why = std::strerror(errno);
      return out;
    }
    if (n == 0) break;
    // Checked before appending: with a cap of 10, 10 bytes pass and an 11th fails.
    if (text.size() + static_cast<size_t>(n) > maxBytes) {
      out.why = "larger than " + std::to_string(maxBytes) + " bytes";
      return out;
    }
    text.append(buf, static_cast<size_t>(n));
  }
  out.text = std::move(text);
  return out;
}

BoundedRead readRegularFile(const std::string& path, size_t maxBytes) {
  BoundedRead out;
  // Non-blocking, so that opening a FIFO returns at once; the type is checked before reading.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    out.why = std::strerror(errno);
    return out;
  }
  struct stat st {};
  // The open descriptor is examined, not the path, so the file checked is the file read even if
  // the name is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    out.why = std::strerror(errno);
    ::close(fd);
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.why = "not a regular file";
  } else if (static_cast<uintmax_t>(st.st_size) > maxBytes) {
    out.why = "larger than " + std::to_string(maxBytes) + " bytes";
  } else {
    // The cap applies again while reading, since the file can grow after its size was taken.
    out = readStream(fd, maxBytes);
  }
  // Has to follow the read, which replaces the whole of `out`; it is set for refused files too.
  out.ownedByUser = st.st_uid == ::geteuid();
  ::close(fd);
  return out;
}

bool writeFileAtomic(const std::string& path, const void* bytes, size_t size, FileOps& ops, std::string* why) {
  return AtomicWrite(ops, why).run(path, static_cast<const uint8_t*>(bytes), size);
}

bool createPrivateDirectories(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (dir.empty()) return false;
  if (fs::is_directory(dir, ec)) return true;
  fs::path parent = fs::path(dir).parent_path();
  // Parents come first. The recursion stops at an existing folder, at an empty parent, or at the
  // root, which is its own parent.
  if (!parent.empty() && parent != fs::path(dir) && !createPrivateDirectories(parent.string())) return false;
  // EEXIST may mean that another process was quicker, or that a file has the name; the last check
  // decides which.
  if (::mkdir(dir.c_str(), kPrivateDir) != 0 && errno != EEXIST) return false;
  return fs::is_directory(dir, ec);
}

std::string joinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  // An absolute `name` would replace `dir` altogether, so it has to be relative.
  return (std::filesystem::path(dir) / name).string();
}

}  // namespace eng
