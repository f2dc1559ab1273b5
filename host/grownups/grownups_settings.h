// SPDX-License-Identifier: GPL-3.0-or-later
// GrownupsSettings: what a grown-up has set, as the program runs: the options (the command
// line over the settings file), changed by the grown-ups' page and the game's sound buttons.
//
// - values() gives the page's view, in the settings file's words (host/grownups/settings_file.h); an
//   option never set shows its default.
// - set(key, value) takes a change from the page: the options follow, the sound keys go to the
//   game at once (game_audio.h), and the key is written back to the settings file, when there
//   is one (the window's; headless only with --settings). A new language is chosen at once
//   (game::chooseLanguage from `assetDir`: the next voices and the words of screens built after
//   it); the helping hand and the play time go to the child's input followed (follow(): the
//   pointer switched, a new play period of the new length). Each is traced as it takes effect:
//   `grownups` "apply" with `key` and the `value` now in force (the language chosen). A new
//   display mode shows from the next start (in the browser, from the next touch).
// - values() shows the language spoken, whatever was asked for (a language without voices
//   speaks English).
// - The game's own sound buttons change the mute: listen() has it remembered the same way.
// - keepGateLock() puts the grown-ups gate's lock of an earlier run back (`gate-rounds`,
//   `gate-lock-until` on the wall clock) and writes each change of it to the file.
// - keepPlayTime() keeps the child's play-time period in the file (`play-time-used`,
//   `play-time-used-at`) and puts back the one of an earlier run, unless an hour has passed
//   since (a rest), so that closing and opening the game does not start a new period.
// - A file that cannot be written is one `error` line; the change still holds for this run.
// - setKeptCheck() tells the page whether the settings are kept at all (the browser's storage
//   may refuse them): when it says no, values() holds `unsaved` = "yes".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/trace.h"
#include "game/app/game_audio.h"
#include "host/child/child_input.h"
#include "host/grownups/grownups_page.h"
#include "host/options.h"

namespace eng {
class Director;
}

namespace host {

class GrownupsGate;
class HostOverlay;

class GrownupsSettings {
 public:
  static constexpr double kRestSeconds = 3600;

  // The file is written through `ops` (none: the system's).
  GrownupsSettings(eng::Trace& trace, const Options& options, std::optional<std::string> file, std::string assetDir,
                   eng::FileOps* ops = nullptr);

  const Options& options() const { return options_; }
  // The sound mix the options give.
  game::SoundMix mix() const;
  GrownupsPage::Values values() const;
  void set(const std::string& key, const std::string& value);
  // Hands the mix to the game (heard from its launch on) and hears its sound buttons from now on.
  void listen();
  // Stops hearing them (before this object goes).
  void stopListening();
  // The child's input that the helping hand and the play time change (none: only the options).
  // The period kept (keepPlayTime) goes to it as soon as both are there.
  void follow(ChildInput* child);
  // Puts back the lock `gate` had when the program last ran and keeps it from now on; `now`
  // is the wall clock, seconds since 1970.
  void keepGateLock(GrownupsGate& gate, std::function<double()> now);
  // Puts back the play-time period of an earlier run into the followed child's input (now or
  // once followed) and keeps it from now on; `now` as above.
  void keepPlayTime(std::function<double()> now);
  void setKeptCheck(std::function<bool()> kept) { kept_ = std::move(kept); }
  // The languages the page offers: those with voices.
  std::vector<std::string> languages() const;

 private:
  void remember(const std::string& key, const std::string& value);
  void applied(const std::string& key, const std::string& value);
  void keepChildsPlayTime();

  eng::Trace& trace_;
  Options options_;
  std::optional<std::string> file_;
  std::string assetDir_;
  ChildInput* child_ = nullptr;
  eng::FileOps* ops_;
  std::function<bool()> kept_;
  std::function<double()> now_;  // keepPlayTime's
  bool resumed_ = false;         // the kept period is put back once
};

}  // namespace host
