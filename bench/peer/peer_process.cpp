// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/peer/peer_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

extern char** environ;

namespace bench {

namespace {

// A peer that says nothing for this long is taken for hung.
constexpr int kReplyTimeoutMs = 120000;

// Reads from `fd` into `buffered` until it holds a newline; false on timeout or end of input.
bool readUntilNewline(int fd, std::string& buffered) {
  char chunk[4096];
  while (buffered.find('\n') == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kReplyTimeoutMs) <= 0) return false;
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffered.append(chunk, static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            posix_spawn_file_actions_t* actions) {
  std::vector<std::string> envStrings(env);
  for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  return posix_spawn(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) == 0 ? pid : -1;
}

std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

PeerProcess::PeerProcess(const std::vector<std::string>& args, const std::vector<std::string>& env) {
  // A peer that dies must show as a failed write, not end the benchmark.
  signal(SIGPIPE, SIG_IGN);
  // Every pipe is close-on-exec (a child's copy on its 0 or 1 is not), so that no other peer
  // holds this one's input open after it is closed here.
  int toChild[2], fromChild[2];
  if (pipe2(toChild, O_CLOEXEC) != 0) return;
  if (pipe2(fromChild, O_CLOEXEC) != 0) {
    close(toChild[0]), close(toChild[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  pid_ = spawn(args, env, &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  close(fromChild[1]);
  in_ = toChild[1];
  out_ = fromChild[0];
}

PeerProcess::~PeerProcess() {
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
  // Its input closed, a peer exits; one that does not within a few seconds is stopped.
  int status = 0;
  for (int tries = 0; pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0; ++tries) {
    if (tries == 50) kill(pid_, SIGKILL);
    usleep(100000);
  }
}

bool PeerProcess::send(const std::string& line) {
  const std::string text = line + "\n";
  size_t done = 0;
  while (pid_ > 0 && done < text.size()) {
    const ssize_t n = write(in_, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return pid_ > 0;
}

std::optional<std::string> PeerProcess::readLine() {
  if (pid_ <= 0 || !readUntilNewline(out_, buffered_)) return std::nullopt;
  const size_t end = buffered_.find('\n');
  std::string line = buffered_.substr(0, end);
  buffered_.erase(0, end + 1);
  return line;
}

XServer::XServer() {
  const std::string xvfb = findProgram("Xvfb");
  if (xvfb.empty()) {
    error_ = "Xvfb not found (Debian package xvfb)";
    return;
  }
  // Xvfb picks a free display itself and writes its number on fd 3 once it takes connections.
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
  pid_ = spawn({xvfb, "-displayfd", "3", "-screen", "0", "1024x1280x24", "-nolisten", "tcp"}, {}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  close(ready[1]);
  std::string number;
  if (pid_ > 0 && readUntilNewline(ready[0], number))
    display_ = "DISPLAY=:" + number.substr(0, number.find('\n'));
  else
    error_ = "Xvfb did not start";
  close(ready[0]);
}

XServer::~XServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

}  // namespace bench
