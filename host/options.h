// Command line of the `quillabee` program: the desktop window by default, `--headless` for the
// scripted runner. Parsing never runs anything: a bad command line gives one message (exit
// status 2), `--help` the usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
  bool help = false;
  bool headless = false;
  bool fullscreen = false;
  std::optional<std::string> script;   // "-" = standard input
  std::optional<std::string> trace;    // "-" = standard output (the headless default)
  std::optional<std::string> dataDir;  // default: see defaultDataDir()
  std::optional<std::string> assets;   // default: the `assets` folder beside the program
  std::optional<uint64_t> seed;        // default: from the clock
  double epoch = 0;
  int frameWidth = 768, frameHeight = 1024;
  std::vector<std::string> withoutHostMethods;
};

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;  // set when `options` is empty
};

// Parses argv[1..]. Values follow their option as the next argument or after '='.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// The usage text listing every option.
std::string usage();

// $XDG_DATA_HOME/quillabee, or ~/.local/share/quillabee.
std::string defaultDataDir();
// The `assets` folder beside the running program.
std::string defaultAssetDir(const char* argv0);

}  // namespace host
