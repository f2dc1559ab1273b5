// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/error_sink.h"

#include <cstdio>

namespace eng {

// Calls the sink when it holds a function, otherwise prints one line to stderr.
void reportError(const ErrorSink& sink, const std::string& message) {
  if (sink)
    sink(message);
  else
    std::fprintf(stderr, "error: %s\n", message.c_str());
}

}  // namespace eng
