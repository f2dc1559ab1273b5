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
#include "host/grownups/settings_file.h"
#include "host/startup_error.h"

namespace {

// The window program: what stops it from starting is also shown to a player with no terminal.
int runWindow(host::Options& options, const host::GameHooks& game, host::TeeStream& err) {
  if (auto error = host::applySettingsFile(host::settingsFilePath(), options)) {
    err << "quillabee: " << *error << "\n";
    return 2;
  }
  return host::runDesktop(options, game, err);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  host::ParsedOptions parsed = host::parseOptions(args);
  if (!parsed.options) {
    std::cerr << "quillabee: " << parsed.error << "\n";
    if (std::find(args.begin(), args.end(), "--headless") == args.end())
      host::reportStartupError("quillabee: " + parsed.error + "\n", host::StartupErrorReport::system());
    return 2;
  }
  host::Options& options = *parsed.options;
  if (options.help || options.version) {
    std::cout << (options.version ? host::versionText() : host::usage(options.helpAll));
    return 0;
  }
  host::GameHooks game = host::GameHooks::quillabee();
  if (options.headless) return host::runHeadless(options, game, std::cerr);
  host::TeeStream err(std::cerr);
  const int status = runWindow(options, game, err);
  if (status != 0) host::reportStartupError(err.text(), host::StartupErrorReport::system());
  return status;
}
