// SPDX-License-Identifier: GPL-3.0-or-later
// Where the trace's errors and the game's debug lines go when nothing collects the trace (the
// window without --trace): errors to standard error, debug lines only when asked, and
// nothing ever to standard output.
#include <gtest/gtest.h>

#include "engine/base/trace.h"

namespace eng::test {
namespace {

struct Printed {
  std::string out, err;
};

Printed emitBoth(Trace& trace) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  trace.error("no picture \"x.png\"");
  trace.log("Share Image Android");
  trace.emit("scene", {{"name", "main_screen"}});
  Printed p;
  p.out = ::testing::internal::GetCapturedStdout();
  p.err = ::testing::internal::GetCapturedStderr();
  return p;
}

TEST(TraceConsole, ErrorsAlwaysReachStandardErrorAndDebugLinesOnlyWhenAsked) {
  struct Case {
    bool sink, echo;
    const char* err;
  };
  const Case cases[] = {
      {false, false, "error: no picture \"x.png\"\n"},
      {false, true, "error: no picture \"x.png\"\nlog: Share Image Android\n"},
      {true, false, ""},  // the sink has both
      {true, true, "log: Share Image Android\n"},
  };
  for (const Case& c : cases) {
    Trace trace;
    std::vector<std::string> lines;
    if (c.sink) trace.setSink([&](const std::string& line) { lines.push_back(line); });
    trace.echoLogs(c.echo);
    const Printed p = emitBoth(trace);
    EXPECT_EQ(p.out, "") << c.sink << c.echo;
    EXPECT_EQ(p.err, c.err) << c.sink << c.echo;
    EXPECT_EQ(lines.size(), c.sink ? 3u : 0u);
  }
}

}  // namespace
}  // namespace eng::test
