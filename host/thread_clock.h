// SPDX-License-Identifier: GPL-3.0-or-later
// The CPU time the calling thread has used, in seconds: a piece of work timed on it leaves out
// the time other programs kept the thread off its core (and the work of other threads).
#pragma once

#include <time.h>

namespace host {

inline double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace host
