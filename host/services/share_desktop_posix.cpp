// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures folder and the browser on a POSIX desktop: xdg-user-dir and xdg-open.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "host/services/share_desktop.h"

// Finds the pictures folder by running a helper program, shortens paths for display and starts the
// browser. defaultPicturesDir waits for its helper and reads the answer through outputOf, while
// openInBrowser leaves its program running behind a short-lived child. Neither uses a shell, so
// arguments reach the programs unaltered. An unset or empty HOME becomes an empty string, which
// the callers take as no home.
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
  // Close-on-exec keeps the two pipe ends out of the started program. Its standard output is a
  // duplicate without that flag, so it stays open.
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
  // The parent must close its own write end before reading, or the read below would never see the
  // end of the output.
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
  // Collects the child even when its output is of no use, so no zombie is left; a signal only
  // restarts the wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

}  // namespace

std::string defaultPicturesDir() {
  const std::string h = home();
  if (auto out = outputOf({"xdg-user-dir", "PICTURES"})) {
    std::string dir = *out;
    while (!dir.empty() && (dir.back() == '\n' || dir.back() == '\r')) dir.pop_back();
    auto same = [](const std::string& a, const std::string& b) {
      // Joining an empty name adds a final slash, so "/home/a" and "/home/a/" both become
      // "/home/a/" and compare equal.
      return (fs::path(a) / "").lexically_normal() == (fs::path(b) / "").lexically_normal();
    };
    if (!dir.empty() && fs::path(dir).is_absolute() && !same(dir, h)) return dir;
  }
  return (fs::path(h.empty() ? "." : h) / "Pictures").string();
}

std::string friendlyPath(const std::string& path) {
  const std::string h = home();
  // The slash in the prefix keeps neighbours apart: with the home "/home/a", "/home/a/x.png"
  // becomes "~/x.png" but "/home/ab/x.png" stays whole.
  if (!h.empty() && h != "/" && path.rfind(h + "/", 0) == 0) return "~" + path.substr(h.size());
  return path;
}

bool openInBrowser(const std::string& url) {
  // Started twice removed, so the browser is nobody's child to wait for.
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // A new session detaches the browser from the game's terminal.
    setsid();
    pid_t grandchild = fork();
    if (grandchild == 0) {
      int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
      }
      execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
      // Reached only when the exec failed. _exit skips the exit handlers and stream buffers copied
      // from the game, which must not run or be flushed twice.
      _exit(127);
    }
    // Leaving at once orphans the grandchild, so the system adopts it and the game's wait below is
    // short.
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace host
