// SPDX-License-Identifier: GPL-3.0-or-later
// What running another program as a benchmark peer needs: finding it on PATH, talking to it a
// line at a time over its standard input and output, and a virtual X display for the peers that
// can only make a GL context on one (the process's own is left alone: each peer is given it in
// its environment).
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace bench {

// Spawns `args` with `env` ahead of this process's environment (so that it wins) and
// `actions` (its pipes); -1 when it cannot be started.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            posix_spawn_file_actions_t* actions);

// The full path of `name` found on PATH, or "" when there is none.
std::string findProgram(const std::string& name);

// A child process whose standard input and output are pipes to this one (its standard error
// passes through). It inherits this process's environment, `env` added, and its CPU affinity,
// so that it runs on the benchmark's core. Destroying it closes its input and waits for it.
class PeerProcess {
 public:
  PeerProcess(const std::vector<std::string>& args, const std::vector<std::string>& env);
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // False when the process has gone.
  bool send(const std::string& line);
  // The next line it writes, without its newline; nullopt once it has closed its output.
  std::optional<std::string> readLine();

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffered_;
};

// A virtual X server (Xvfb) started for the peers and stopped with this object.
class XServer {
 public:
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // "DISPLAY=:N" for a peer's environment; "" when Xvfb is missing or did not start, and then
  // error() says why.
  const std::string& displayEnv() const { return display_; }
  const std::string& error() const { return error_; }

 private:
  pid_t pid_ = -1;
  std::string display_, error_;
};

}  // namespace bench
