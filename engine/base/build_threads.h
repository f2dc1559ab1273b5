// SPDX-License-Identifier: GPL-3.0-or-later
// Whether this build can start threads at all: the browser build without shared memory cannot,
// and whatever would run on a thread of its own runs on the main thread there instead.
#pragma once

namespace eng {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kBuildHasThreads = false;
#else
inline constexpr bool kBuildHasThreads = true;
#endif

}  // namespace eng
