// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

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
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<uint8_t> out;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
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

  bool fail(const char* step, const std::string& path, int err) {
    if (why_) *why_ = std::string(step) + " " + path + ": " + (err ? std::strerror(err) : "no progress");
    return false;
  }

  bool run(const std::string& path, const uint8_t* p, size_t n) {
    const std::string tmp = temporaryPathFor(path);
    int fd = ops_.open(tmp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kPrivateFile);
    if (fd < 0) return fail("cannot create", tmp, errno);
    bool ok = writeAll(fd, p, n, tmp);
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
    ops_.close(fd);
    return ok;
  }

  FileOps& ops_;
  std::string* why_;
};

}  // namespace

std::string temporaryPathFor(const std::string& path) { return path + ".tmp." + std::to_string(::getpid()); }

bool writeFileAtomic(const std::string& path, const void* bytes, size_t size, FileOps& ops, std::string* why) {
  return AtomicWrite(ops, why).run(path, static_cast<const uint8_t*>(bytes), size);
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
