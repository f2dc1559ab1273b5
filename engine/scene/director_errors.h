// SPDX-License-Identifier: GPL-3.0-or-later
// The error sink of a backend made before the director that draws through it (the renderer
// comes first: the director is made with it). Each message becomes an "error" event of the
// trace of the director current when it is reported (Director::makeCurrent), stamped with that
// moment's frame; with no director current it is dropped.
#pragma once

#include <string>

#include "engine/base/error_sink.h"
#include "engine/scene/director.h"

namespace eng {

inline ErrorSink currentDirectorErrors() {
  return [](const std::string& message) {
    if (Director* director = Director::current()) director->trace().error(message);
  };
}

}  // namespace eng
