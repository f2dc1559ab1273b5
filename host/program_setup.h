// SPDX-License-Identifier: GPL-3.0-or-later
// ProgramSetup: how the program starts, one way for the window (host/desktop_loop.h), the
// headless runner (host/headless_runner.h) and the browser (web/web_main.cpp), in this order:
//   1. options: the command line (host/options.h; the browser's are its page address's);
//   2. settings: the settings file under them, for what the command line leaves unset (the
//      window reads its own, the runner only one given with --settings, the browser none);
//      then the script they name (--script), read and every line checked (host/scripts/script.h),
//      which the runner plays and the window replays;
//   3. assets: the asset folder (--assets or the file's `assets`, else the host's default), and
//      the data folder (host/data_folder.h), made private when missing. A settings file or a
//      script that is wrong, or an asset folder asked for that is not there, is one line on the
//      error stream, and nothing opens or is made past it (status 2); the window only skips a
//      bad settings line, naming it. A missing default asset folder stops the window the same
//      way (the line names every place looked in, and the player is told what to do:
//      host/startup_words.h), while for the runner and the browser it is one `error` line in
//      the trace once the director is there; a data folder that cannot be had (the game then
//      runs without saving) is such a line too, and the game runs all the same;
//   4. director: the host makes it on its renderer and gives it its trace's sink, then the
//      set-up gives it the asset folder and the random seed (--seed, else the clock);
//   5. services: the sound, the store and the fonts plugged into it (host/engine_services.h:
//      a sound device that fails leaves the game silent, a font that cannot be opened is one
//      `error` line);
//   6. first scene: the grown-ups' settings and page, the language (the option, else the ones
//      the host's system asks for) and the game's launch through host/game_hooks.h.
// Each host adds only what is its own between them: the window its window, pacer, recorder,
// replay and sharing; the runner the trace file, the monkey, the rules, the script's player
// and the shots; the browser its page's services and main loop. Every message quoting outside
// text (a path, a setting's value, a script line) goes through eng::quoteForMessage, so the
// three say the same.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/scene/director.h"
#include "host/data_folder.h"
#include "host/engine_services.h"
#include "host/game_hooks.h"
#include "host/grownups/grownups_settings.h"
#include "host/options.h"
#include "host/scripts/script.h"

namespace host {

class HostOverlay;
class TracedHostServices;

// How every message of the program's starts.
inline constexpr const char* kProgramPrefix = "quillabee: ";

// What a host says of its own start.
struct ProgramHost {
  std::optional<std::string> settingsFile;    // read under the options, and written back by the grown-ups' page
  bool skipBadSettings = false;               // a bad line of it is one line on the error stream, not a stop
  std::string defaultAssets;                  // when neither the options nor the settings name one
  std::vector<std::string> assetPlaces;       // where defaultAssets was looked for, named when none is there
  bool needsAssets = false;                   // without the default assets nothing starts (the window)
  std::optional<std::string> defaultDataDir;  // none: the game runs without saving
  std::string missingAssetsHint;              // after the trace's `error` for a missing default asset folder
  bool headless = false;                      // the silent sound backend on the frame clock
  eng::FileOps* storeOps = nullptr;           // the store's file operations (none: the system's)
  std::vector<std::string> languages;         // asked for, most wanted first, when no language is set
};

class ProgramSetup {
 public:
  // Steps 1 to 3. Nothing has opened when it fails: one line on `err`, and no set-up; `advice`
  // (when given) gets what to tell the player, an English key of host/startup_words.h, when
  // the program knows it.
  static std::optional<ProgramSetup> check(Options options, ProgramHost host, std::ostream& err,
                                           std::string* advice = nullptr);

  // The options with the settings file under them.
  const Options& options() const { return options_; }
  const std::string& assets() const { return assets_; }
  const std::string& dataDir() const { return dataDir_.path(); }
  uint64_t seed() const { return seed_; }
  // The text of the script the options name, every line checked, when they name one.
  const std::optional<std::string>& script() const { return script_; }

  // Steps 4 to 6 on the host's director, which outlives it; the host sets the director's trace
  // sink before making it, since its lines start here.
  class Started {
   public:
    Started(const ProgramSetup& setup, eng::Director& director);
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    // The grown-ups' settings (the host has them follow the child's input).
    GrownupsSettings& settings() { return settings_; }
    // The grown-ups' page on `overlay`, reached through `services`; the language; the game's
    // first scene.
    void launch(const GameHooks& game, HostOverlay& overlay, TracedHostServices& services);
    // Hears the game no more and lets go of the trace's sink, before the host's things go.
    void stop();

   private:
    eng::Director& director_;
    EngineServices engine_;
    GrownupsSettings settings_;
    std::vector<std::string> languages_;
    bool saving_;
  };

 private:
  ProgramSetup(Options options, ProgramHost host, std::optional<std::string> script, std::string assets,
               bool assetsFound, DataFolder dataDir);

  Options options_;
  ProgramHost host_;
  std::optional<std::string> script_;
  std::string assets_;
  bool assetsFound_;
  DataFolder dataDir_;
  uint64_t seed_;
};

}  // namespace host
