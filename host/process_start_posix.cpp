// SPDX-License-Identifier: GPL-3.0-or-later
#include <csignal>

#include "host/process_start.h"

namespace host {

void startProcess() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace host
