// SPDX-License-Identifier: GPL-3.0-or-later
// The POSIX forms of file_io.h's system calls and of what works through folder descriptors.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/base/file_io.h"
#include "engine/base/system_files.h"

namespace eng {

int FileOps::open(const std::string& path, int flags, mode_t mode) { return ::open(path.c_str(), flags, mode); }
ssize_t FileOps::write(int fd, const void* bytes, size_t size) { return ::write(fd, bytes, size); }
int FileOps::fsync(int fd) { return ::fsync(fd); }
int FileOps::close(int fd) { return ::close(fd); }
int FileOps::rename(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()); }
int FileOps::unlink(const std::string& path) { return ::unlink(path.c_str()); }

namespace {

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

int sys::removeStaleTemporariesAt(int dirFd, const std::string&, const std::string& file) {
  const int listing = ::dup(dirFd);  // fdopendir takes the descriptor it is given
  DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
  if (!dir) {
    if (listing >= 0) ::close(listing);
    return 0;
  }
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const uint64_t pid = sys::temporaryWriter(name, file);
    // Still running (or running as another user): its save may be in progress.
    if (pid == 0 || pid == sys::processId() || !sys::processEnded(pid)) continue;
    struct stat st {};
    if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != ::geteuid()) continue;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
    if (::unlinkat(dirFd, name.c_str(), 0) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}
int removeStaleTemporaries(const std::string& path) {
  const std::filesystem::path target(path);
  UniqueFd dir(
      ::open(target.has_parent_path() ? target.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.valid() ? sys::removeStaleTemporariesAt(dir.get(), target.parent_path().string(), target.filename().string()) : 0;
}

int removeStaleTemporariesIn(const std::string& dir) {
  UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.valid() ? sys::removeStaleTemporariesAt(fd.get(), dir, std::string()) : 0;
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

}  // namespace eng
