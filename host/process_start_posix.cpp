// SPDX-License-Identifier: GPL-3.0-or-later
#include <csignal>
#include <filesystem>
#include <system_error>

#include "host/process_start.h"

namespace host {

// Makes writes to a closed pipe fail with EPIPE, and finds the program through its /proc link, ""
// on error.
void startProcess() { std::signal(SIGPIPE, SIG_IGN); }

std::string programFile() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.string();
}

}  // namespace host
