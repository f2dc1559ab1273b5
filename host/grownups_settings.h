// SPDX-License-Identifier: GPL-3.0-or-later
// GrownupsSettings: what a grown-up has set, as the program runs: the options (the command
// line over the settings file), changed by the grown-ups' page and the game's sound buttons.
//
// - values() gives the page's view, in the settings file's words (host/settings_file.h); an
//   option never set shows its default.
// - set(key, value) takes a change from the page: the options follow, the sound keys go to the
//   game at once (game_audio.h), and the key is written back to the settings file, when there
//   is one (the window's; headless only with --settings). Display mode, play time, language
//   and the helping hand take the new value into the options for whoever reads them; a new
//   display mode shows from the next start.
// - The game's own sound buttons change the mute: listen() has it remembered the same way.
// - A file that cannot be written is one `error` line; the change still holds for this run.
#pragma once

#include <optional>
#include <string>

#include "engine/base/trace.h"
#include "game/app/game_audio.h"
#include "host/grownups_page.h"
#include "host/options.h"

namespace eng {
class Director;
}

namespace host {

class HostOverlay;
class TracedHostServices;

class GrownupsSettings {
 public:
  GrownupsSettings(eng::Trace& trace, const Options& options, std::optional<std::string> file);

  const Options& options() const { return options_; }
  // The sound mix the options give.
  game::SoundMix mix() const;
  GrownupsPage::Values values() const;
  void set(const std::string& key, const std::string& value);
  // Hands the mix to the game (heard from its launch on) and hears its sound buttons from now on.
  void listen();
  // Stops hearing them (before this object goes).
  void stopListening();

 private:
  void remember(const std::string& key, const std::string& value);

  eng::Trace& trace_;
  Options options_;
  std::optional<std::string> file_;
};

// Puts the page of `overlay` on `settings` (its values, its changes, and "reset progress" on
// the director's store: game/app/app_delegate.h), lets the game ask for it through `services`
// (the panel's grown-ups button) and has the game hear the settings.
void connectGrownupsPage(HostOverlay& overlay, GrownupsSettings& settings, eng::Director& director,
                         TracedHostServices& services);

}  // namespace host
