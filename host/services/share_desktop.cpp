// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/services/share_desktop.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/own_file.h"

extern char** environ;

namespace host {

namespace fs = std::filesystem;

namespace {

std::string home() {
  const char* h = std::getenv("HOME");
  return h && *h ? h : "";
}

// Runs `argv` (looked up on PATH, no shell) and returns its standard output, or nullopt when
// it cannot be started or does not exit with status 0.
std::optional<std::string> outputOf(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  std::string out;
  if (rc == 0) {
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
  }
  close(fds[0]);
  if (rc != 0) return std::nullopt;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

// Writes all of `bytes` to a new file at `path`; false with errno set when the file exists or
// cannot be written (a part-file is removed).
bool createExclusive(const std::string& path, const std::vector<uint8_t>& bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (ok && fsync(fd) != 0) ok = false;
  int saved = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    unlink(path.c_str());
    errno = saved;
  }
  return ok;
}

}  // namespace

std::string defaultPicturesDir() {
  const std::string h = home();
  if (auto out = outputOf({"xdg-user-dir", "PICTURES"})) {
    std::string dir = *out;
    while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) dir.pop_back();
    auto same = [](const std::string& a, const std::string& b) {
      return (fs::path(a) / "").lexically_normal() == (fs::path(b) / "").lexically_normal();
    };
    if (!dir.empty() && fs::path(dir).is_absolute() && !same(dir, h)) return dir;
  }
  return (fs::path(h.empty() ? "." : h) / "Pictures").string();
}

std::string sharedPictureName(double seconds) {
  std::time_t t = static_cast<std::time_t>(std::floor(seconds));
  std::tm local{};
  localtime_r(&t, &local);
  char buf[64];
  std::strftime(buf, sizeof buf, "Quillabee %Y-%m-%d %H.%M.%S.png", &local);
  return buf;
}

ShareResult sharePicture(const eng::OwnFiles& written, const std::string& dataDir, const std::string& file,
                         const std::string& dir, double seconds) {
  ShareResult r;
  std::string why;
  auto bytes = written.read(dataDir, file, eng::FileKind::Picture, &why);
  if (!bytes || bytes->empty()) {
    const std::string source = eng::joinPath(dataDir, file);
    r.error = "there is no picture to share at \"" + source + "\"" + (why.empty() ? "" : " (" + why + ")");
    return r;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    r.error = "cannot make the folder \"" + dir + "\"";
    return r;
  }
  const std::string name = sharedPictureName(seconds);
  const std::string stem = name.substr(0, name.size() - 4);
  for (int n = 1; n < 1000; ++n) {
    std::string file = n == 1 ? name : stem + " (" + std::to_string(n) + ").png";
    std::string path = (fs::path(dir) / file).string();
    if (createExclusive(path, *bytes)) {
      r.ok = true;
      r.path = path;
      return r;
    }
    if (errno != EEXIST) {
      r.error = "cannot write \"" + path + "\": " + std::strerror(errno);
      return r;
    }
  }
  r.error = "too many pictures named \"" + stem + "\" in \"" + dir + "\"";
  return r;
}

std::string friendlyPath(const std::string& path) {
  const std::string h = home();
  if (!h.empty() && h != "/" && path.rfind(h + "/", 0) == 0) return "~" + path.substr(h.size());
  return path;
}

bool openInBrowser(const std::string& url) {
  // Started twice removed, so the browser is nobody's child to wait for.
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    setsid();
    pid_t grandchild = fork();
    if (grandchild == 0) {
      int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
      }
      execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace host
