// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/trace.h"

#include <cmath>
#include <cstdio>

namespace eng {

// Rounds numbers for trace lines and writes each event as one line of JSON for the sink, with
// standard error as the fallback for errors.
double roundForTrace(double v) {
  if (!std::isfinite(v)) return 0;
  double r = std::round(v * 1000.0) / 1000.0;
  return r == 0 ? 0.0 : r;
}

void Trace::emit(std::string_view ev, const Json& fields) {
  Json line;
  line["t"] = roundForTrace(seconds());
  line["ev"] = ev;
  if (fields.is_object())
    for (const auto& [k, v] : fields.items()) line[k] = v;
  // Invalid UTF-8 in a text is replaced; the default handler would throw.
  if (sink_) sink_(line.dump(-1, ' ', false, Json::error_handler_t::replace));
  if ((ev == "error" && !sink_) || (ev == "log" && echoLogs_))
    std::fprintf(stderr, "%s: %s\n", std::string(ev).c_str(), line["text"].get<std::string>().c_str());
}

}  // namespace eng
