// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/file_io.h"

#include <dirent.h>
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

int FileOps::open(const std::string& path, int flags, mode_t mode) { return ::open(path.c_str(), flags, mode); }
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
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::vector<uint8_t> out;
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

// The process that made `name`, a temporary file of a crash-safe write of `file` ("" for any
// file): "<file>.tmp.<pid>" (older builds) or "<file>.tmp.<pid>.<random hex>"; 0 otherwise.
pid_t temporaryWriter(const std::string& name, const std::string& file) {
  const size_t at = file.empty() ? name.rfind(".tmp.") : file.size();
  if (at == std::string::npos || at == 0 || name.size() <= at + 5 || name.compare(at, 5, ".tmp.") != 0) return 0;
  if (!file.empty() && name.compare(0, at, file) != 0) return 0;
  const std::string rest = name.substr(at + 5);
  const size_t dot = rest.find('.');
  const std::string pidText = rest.substr(0, dot);
  if (pidText.empty() || pidText.size() > 9 || pidText.find_first_not_of("0123456789") != std::string::npos) return 0;
  if (dot != std::string::npos && rest.find_first_not_of("0123456789abcdef", dot + 1) != std::string::npos) return 0;
  return static_cast<pid_t>(std::stol(pidText));
}

// removeStaleTemporaries for the folder open at `dirFd`; "" for every file of it.
int removeStaleTemporariesAt(int dirFd, const std::string& file) {
  const int listing = ::dup(dirFd);  // fdopendir takes the descriptor it is given
  DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
  if (!dir) {
    if (listing >= 0) ::close(listing);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const pid_t pid = temporaryWriter(name, file);
    // Still running (or running as another user, EPERM): its save may be in progress.
    if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != ::geteuid()) continue;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
    if (::unlinkat(dirFd, name.c_str(), 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}
constexpr mode_t kPrivateDir = 0700;

// The steps of a write, each with what it reports when it fails.
class AtomicWrite {
 public:
  AtomicWrite(FileOps& ops, std::string* why, FileIdentity* written) : ops_(ops), why_(why), written_(written) {}

  bool fail(const char* step, const std::string& path, int err) {
    if (why_) *why_ = std::string(step) + " " + path + ": " + (err ? std::strerror(err) : "no progress");
    return false;
  }

  bool run(const std::string& path, const uint8_t* p, size_t n) {
    const std::string tmp = temporaryPrefixFor(path) + randomSuffix();
    int fd = ops_.open(tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateFile);
    if (fd < 0) return fail("cannot create", tmp, errno);
    bool ok = writeAll(fd, p, n, tmp);
    // Which file it is, kept by the rename: what a reader of this very file checks for.
    struct stat st {};
    if (written_ && ok && ::fstat(fd, &st) == 0) *written_ = identityOf(st);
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
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(r));
    return hex;
  }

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
    if (dir.empty()) dir = ".";
    int fd = ops_.open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return fail("cannot open the folder", dir, errno);
    bool ok = ops_.fsync(fd) == 0 || fail("cannot sync the folder", dir, errno);
    // The leftovers of earlier writes of this file killed midway, in the folder just synced.
    if (ok) removeStaleTemporariesAt(fd, std::filesystem::path(path).filename().string());
    ops_.close(fd);
    return ok;
  }

  FileOps& ops_;
  std::string* why_;
  FileIdentity* written_;
};

// The calls of a write in one folder opened beforehand: each path of that folder goes to the
// *at() call on its descriptor, so the folder cannot be swapped under the write.
class FolderOps : public FileOps {
 public:
  FolderOps(int dirFd, std::string dir) : dirFd_(dirFd), dir_(std::move(dir)) {}

  int open(const std::string& path, int flags, mode_t mode) override {
    if (path == dir_) return ::openat(dirFd_, ".", flags, mode);
    const char* name = nameIn(path);
    return name ? ::openat(dirFd_, name, flags, mode) : -1;
  }
  int rename(const std::string& from, const std::string& to) override {
    const char* a = nameIn(from);
    const char* b = a ? nameIn(to) : nullptr;
    return b ? ::renameat(dirFd_, a, dirFd_, b) : -1;
  }
  int unlink(const std::string& path) override {
    const char* name = nameIn(path);
    return name ? ::unlinkat(dirFd_, name, 0) : -1;
  }

 private:
  // The name of `path` in the folder, or nullptr (errno EXDEV) when it lies elsewhere.
  const char* nameIn(const std::string& path) const {
    const std::filesystem::path p(path);
    if (p.parent_path().string() != dir_) {
      errno = EXDEV;
      return nullptr;
    }
    return path.c_str() + (path.size() - p.filename().string().size());
  }

  int dirFd_;
  std::string dir_;
};

}  // namespace

std::string temporaryPrefixFor(const std::string& path) { return path + ".tmp." + std::to_string(::getpid()) + "."; }

int removeStaleTemporaries(const std::string& path) {
  const std::filesystem::path target(path);
  UniqueFd dir(
      ::open(target.has_parent_path() ? target.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.valid() ? removeStaleTemporariesAt(dir.get(), target.filename().string()) : 0;
}

int removeStaleTemporariesIn(const std::string& dir) {
  UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.valid() ? removeStaleTemporariesAt(fd.get(), std::string()) : 0;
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
    return "it belongs to another user (uid " + std::to_string(st.st_uid) + ", you are " + std::to_string(::geteuid()) +
           ")";
  if (st.st_mode & (S_IWGRP | S_IWOTH)) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return std::string("group or others may write into it (mode ") + mode + ")";
  }
  return std::nullopt;
#endif
}

bool writeFileAtomic(const std::string& path, const void* bytes, size_t size, FileOps& ops, std::string* why,
                     FileIdentity* written) {
  return AtomicWrite(ops, why, written).run(path, static_cast<const uint8_t*>(bytes), size);
}

bool writeFileBelow(const std::string& root, const std::string& relative, const std::vector<uint8_t>& bytes,
                    std::string* why, FileIdentity* written) {
  std::string folder, name;
  UniqueFd dir;
  if (splitBelow(relative, &folder, &name)) dir = openFolderBelow(root, folder);
  if (!dir.valid()) {
    const int err = errno;
    if (why)
      *why = "cannot open the folder of " + joinPath(root, relative) + ": " +
             (err == ELOOP ? "a link is on the way, which is not followed" : std::strerror(err));
    return false;
  }
  const std::string path = joinPath(root, relative);
  FolderOps ops(dir.get(), std::filesystem::path(path).parent_path().string());
  return writeFileAtomic(path, bytes.data(), bytes.size(), ops, why, written);
}

bool createPrivateDirectories(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (dir.empty()) return false;
  if (fs::is_directory(dir, ec)) return true;
  fs::path parent = fs::path(dir).parent_path();
  if (!parent.empty() && parent != fs::path(dir) && !createPrivateDirectories(parent.string())) return false;
  if (::mkdir(dir.c_str(), kPrivateDir) != 0 && errno != EEXIST) return false;
  return fs::is_directory(dir, ec);
}

std::string joinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return (std::filesystem::path(dir) / name).string();
}

}  // namespace eng
