// SPDX-License-Identifier: GPL-3.0-or-later
// Command line of the `quillabee` program: the desktop window by default, `--headless` for the
// scripted runner. Parsing never runs anything: a bad command line gives one message (exit
// status 2); `--help` (or `-h`) the usage text of the options a player or a parent uses,
// `--help-all` that and the test runner's; `--version` the version. The window also reads the settings file
// (host/grownups/settings_file.h) for what the command line leaves unset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/child/input_mode.h"

namespace host {

// How the window shows: a window; the whole screen; or the whole screen locked for a child
// (the close button and the system's quit keys go through the grown-ups gate, no cursor).
enum class Display { Windowed, Fullscreen, Kiosk };

// Where the window was last, in screen points: its size and its top-left corner. In the
// settings file "WIDTHxHEIGHT+X+Y" (X and Y may be negative: "+-20"), as windowPlaceText writes it.
struct WindowPlace {
  int width = 0, height = 0, x = 0, y = 0;
  bool operator==(const WindowPlace&) const = default;
};
std::optional<WindowPlace> parseWindowPlace(const std::string& s);
std::string windowPlaceText(const WindowPlace& p);

// The largest device frame side in pixels (a frame is drawn into memory for each `shot`), and
// the latest wall clock at start (the end of the year 9999, in seconds since 1970).
inline constexpr uint64_t kMaxFrameSide = 4096;
inline constexpr double kMaxEpoch = 253402300799.0;

struct Options {
  bool help = false;
  bool helpAll = false;  // --help-all: the runner's options too
  bool version = false;
  bool verbose = false;     // the game's debug lines on standard error
  bool fullRedraw = false;  // window: every frame drawn whole and presented, changed or not
  bool headless = false;
  std::optional<Display> display;          // default: windowed
  std::optional<std::string> record;       // window: write the session's input there as a script
  std::optional<std::string> picturesDir;  // window: where shared pictures go (default: see share_desktop.h)
  std::optional<std::string> script;       // "-" = standard input
  std::optional<std::string> trace;        // "-" = standard output (the headless default)
  std::optional<std::string> shotsDir;     // headless: where `shot` pictures go (default: the script's folder)
  std::optional<std::string> dataDir;      // default: see defaultDataDir()
  std::optional<std::string> assets;       // default: the `assets` folder beside the program
  std::optional<std::string>
      language;                  // [a-z]{2,3}(_[A-Z]{2})?; window default: the system's locale, headless: English
  std::optional<uint64_t> seed;  // default: from the clock
  double epoch = 0;
  bool epochGiven = false;  // the window keeps the real clock unless --epoch is given
  int frameWidth = 768, frameHeight = 1024;
  std::vector<std::string> withoutHostMethods;
  std::optional<long> monkey;               // headless: this many random input events instead of a script
  bool rules = false;                       // headless: check host/scripts/monkey_rules.h after every frame
  unsigned checkDamage = 0;                 // headless: every N-th frame drawn tracked and whole, compared
  std::optional<std::string> monkeyScript;  // headless: write the monkey's events there as a script
  long monkeyExpectCompletions = 0;         // headless: the monkey fails unless each activity completes this often
  std::optional<std::string> settingsFile;  // headless: the settings file to read and write (none by default)
  std::optional<long> playTimeFrames;       // headless, for tests: a play period lasts this many frames
  // A grown-up's settings (also keys of the settings file and controls of the grown-ups' page).
  std::optional<double> musicVolume, effectsVolume, voiceVolume;  // 0..1 (default 0.2, 1, 1)
  std::optional<bool> mute;                                       // the game's sound buttons, remembered (default off)
  std::optional<int> playTimeMinutes;                             // 0 = off, 10, 20 or 30
  std::optional<int> awakeMinutes;  // the screen kept awake this long after the last touch (browser; default 5)
  std::optional<bool> assistedPointer;
  std::optional<InputMode> input;            // "Play with": touch (default), keyboard, one or two switches
  std::optional<int> scanSeconds;            // one switch: seconds the focus rests on an item, 1..5 (default 2)
  std::optional<SwitchSource> switchSource;  // what counts as the switch (default: a key or a tap)
  // The grown-ups gate's lock, kept for the next start (settings file only): failed rounds in a
  // row, and the wall clock (seconds since 1970) when the last lock ends.
  std::optional<int> gateRounds;
  std::optional<int64_t> gateLockUntil;
  // The window's size and place at its last close (settings file only, written by the window).
  std::optional<WindowPlace> windowPlace;
  // The play-time limit's period so far, in seconds, and the wall clock when it was kept
  // (settings file only).
  std::optional<int64_t> playTimeUsed, playTimeUsedAt;
};

// Checks of the values a grown-up may set, shared by the command line, the settings file and
// the grown-ups' page: each gives the value, or nothing when it is not one (a language code:
// game::isLanguageCode).
std::optional<double> parseVolume(const std::string& s);  // a fraction 0..1
std::optional<int> parsePlayTime(const std::string& s);   // off | 10 | 20 | 30 (off = 0)
inline constexpr int kAwakeMinutes[] = {2, 5, 10, 30}, kDefaultAwakeMinutes = 5;
std::optional<int> parseAwakeMinutes(const std::string& s);             // one of kAwakeMinutes
std::optional<bool> parseOnOff(const std::string& s);                   // on | off
std::optional<int64_t> parseWhole(const std::string& s, int64_t most);  // digits only, 0..most

struct ParsedOptions {
  std::optional<Options> options;
  std::string error;  // set when `options` is empty
};

// Parses argv[1..]. Values follow their option as the next argument or after '='.
ParsedOptions parseOptions(const std::vector<std::string>& args);

// The usage text: the options a player or a parent uses, and with `all` the test runner's too.
std::string usage(bool all = false);
// "quillabee VERSION" and the licence, for --version.
std::string versionText();

// $XDG_DATA_HOME/quillabee, or ~/.local/share/quillabee; nullopt when there is neither
// (host/xdg_folders.h).
std::optional<std::string> defaultDataDir();
// Where the running program looks for its asset folder, in order: `assets` beside it (the build
// tree), then the installed one relative to it (`../share/quillabee/assets` from `bin/`), so a
// moved prefix still works.
std::vector<std::string> assetPlaces(const char* argv0);
// The first of assetPlaces that is a folder, else the first place.
std::string defaultAssetDir(const char* argv0);

}  // namespace host
