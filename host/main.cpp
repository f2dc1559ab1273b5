// SPDX-License-Identifier: GPL-3.0-or-later
// quillabee: the game in a window, or headless from a script (see --help).
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "host/desktop_loop.h"
#include "host/game_hooks.h"
#include "host/headless_runner.h"
#include "host/options.h"
#include "host/process_start.h"
#include "host/program_setup.h"
#include "host/startup_error.h"

int main(int argc, char** argv) {
  host::startProcess();
  std::vector<std::string> args(argv + 1, argv + argc);
  host::ParsedOptions parsed = host::parseOptions(args);
  if (!parsed.options) {
    const std::string line = host::kProgramPrefix + parsed.error + "\n";
    std::cerr << line;
    if (std::find(args.begin(), args.end(), "--headless") == args.end())
      host::reportStartupError(line, host::StartupErrorReport::system());
    return 2;
  }
  host::Options& options = *parsed.options;
  if (options.help || options.version) {
    std::cout << (options.version ? host::versionText() : host::usage(options.helpAll));
    return 0;
  }
  host::GameHooks game = host::GameHooks::quillabee();
  if (options.headless) return host::runHeadless(options, game, std::cerr);
  // The window program: what stops it from starting is also shown to a player with no terminal.
  host::TeeStream err(std::cerr);
  std::string advice;
  const int status = host::runDesktop(options, game, err, &advice);
  if (status != 0) {
    host::StartupErrorReport report = host::StartupErrorReport::system();
    if (options.language) report.languages.insert(report.languages.begin(), *options.language);
    host::reportStartupError(err.text(), report, advice);
  }
  return status;
}
