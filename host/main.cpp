// quillabee: the game in a window, or headless from a script (see --help).
#include <iostream>
#include <string>
#include <vector>

#include "host/desktop_loop.h"
#include "host/game_hooks.h"
#include "host/headless_runner.h"
#include "host/options.h"
#include "host/settings_file.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  host::ParsedOptions parsed = host::parseOptions(args);
  if (!parsed.options) {
    std::cerr << "quillabee: " << parsed.error << "\n";
    return 2;
  }
  host::Options& options = *parsed.options;
  if (options.help) {
    std::cout << host::usage();
    return 0;
  }
  if (!options.headless) {
    if (auto error = host::applySettingsFile(host::settingsFilePath(), options)) {
      std::cerr << "quillabee: " << *error << "\n";
      return 2;
    }
  }
  host::GameHooks game = host::GameHooks::quillabee();
  return options.headless ? host::runHeadless(options, game, std::cerr) : host::runDesktop(options, game, std::cerr);
}
