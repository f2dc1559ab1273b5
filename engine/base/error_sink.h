// SPDX-License-Identifier: GPL-3.0-or-later
// ErrorSink: where a backend reports what goes wrong (a renderer that cannot start, a picture
// that cannot be uploaded). Backends are given one when they are made and call it with the
// message alone, never fatally; whoever makes them decides where it goes (the host: the trace
// of the director it runs). reportError() sends a message to a sink that is empty to standard
// error, as the trace does with an error it has nowhere to write.
#pragma once

#include <functional>
#include <string>

namespace eng {

using ErrorSink = std::function<void(const std::string& message)>;

void reportError(const ErrorSink& sink, const std::string& message);

}  // namespace eng
