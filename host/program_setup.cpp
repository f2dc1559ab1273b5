// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/program_setup.h"

#include <chrono>
#include <filesystem>
#include <ostream>
#include <random>
#include <system_error>

#include "engine/base/message_text.h"
#include "engine/store/store.h"
#include "game/app/app_delegate.h"
#include "game/app/language.h"
#include "host/grownups/host_overlay.h"
#include "host/grownups/settings_file.h"
#include "host/services/host_services_traced.h"
#include "host/startup_words.h"

namespace host {

namespace {

// Puts the page of `overlay` on `settings` (its values, its changes, and "reset progress" on
// the director's store: game/app/app_delegate.h), lets the game ask for it through `services`
// (the panel's grown-ups button) and has the game hear the settings.
void connectGrownupsPage(HostOverlay& overlay, GrownupsSettings& settings, eng::Director& director,
                         TracedHostServices& services) {
  // The callbacks set here capture by reference, so the overlay, settings, director and services
  // must stay alive for as long as any of them can be called.
  services.setGrownupsPage([&overlay] { overlay.openGrownupsPage(); });
  overlay.setPageSource([&settings] { return settings.values(); });
  overlay.page().setHandlers(
      {[&settings](const std::string& key, const std::string& value) { settings.set(key, value); },
       [&director] {
         // Without a store there is no progress to reset, and the button does nothing.
         if (eng::Store* store = director.store()) game::resetProgress(*store);
       },
       [&settings] { return settings.languages(); }});
  settings.listen();
  // The lock's end is kept in seconds since 1970 for the next start, so it needs the wall clock; a
  // steady clock's count would mean nothing after a restart.
  settings.keepGateLock(overlay.gate(), [&services] { return services.wallClock(); });
  settings.keepPlayTime([&services] { return services.wallClock(); });
}

uint64_t clockSeed() {
  auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  // The clock's ticks fill the low half and 32 random bits are mixed into the high half, so two
  // starts at the same tick still differ. The cast comes before the shift because shifting a
  // 32-bit value by 32 is undefined.
  return static_cast<uint64_t>(now) ^ (static_cast<uint64_t>(std::random_device{}()) << 32);
}

bool isFolder(const std::string& path) {
  // The error_code form makes an unreadable path count as no folder instead of throwing.
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

}  // namespace

// seed_ reads options_, not the moved-from parameter, so options_ must be declared before it.
// value_or() takes a ready value, so clockSeed() runs even when a seed was given.
ProgramSetup::ProgramSetup(Options options, ProgramHost host, std::optional<std::string> script, std::string assets,
                           bool assetsFound, DataFolder dataDir)
    : options_(std::move(options)),
      host_(std::move(host)),
      script_(std::move(script)),
      assets_(std::move(assets)),
      assetsFound_(assetsFound),
      dataDir_(std::move(dataDir)),
      seed_(options_.seed.value_or(clockSeed())) {}

// Settings are applied first because the script, asset and data folder choices below read the
// options they may fill in. Each failure writes its message to `err` and gives nullopt; the data
// folder is settled only once no check is left that can fail.
std::optional<ProgramSetup> ProgramSetup::check(Options options, ProgramHost host, std::ostream& err,
                                                std::string* advice) {
  if (host.settingsFile) {
    std::vector<std::string> skipped;
    // With skipBadSettings the refused lines are collected and reported below while the start goes
    // on; an error returned here ends it in either mode.
    if (std::optional<std::string> error =
            applySettingsFile(*host.settingsFile, options, host.skipBadSettings ? &skipped : nullptr)) {
      err << kProgramPrefix << *error << "\n";
      return std::nullopt;
    }
    for (const std::string& line : skipped) err << kProgramPrefix << line << " (skipped)\n";
  }
  std::optional<std::string> script;
  if (options.script && !(script = loadScript(*options.script, kProgramPrefix, err))) return std::nullopt;
  std::string assets = options.assets.value_or(host.defaultAssets);
  const bool assetsFound = isFolder(assets);
  // A folder named in the options must exist. A missing default one stops the start only when the
  // host needs assets; otherwise assetsFound carries the fact on to readied(), which reports it in
  // the trace.
  if (options.assets && !assetsFound) {
    err << kProgramPrefix << "no asset folder at " << eng::quoteForMessage(assets, eng::kQuotedPathBytes) << "\n";
    return std::nullopt;
  }
  if (!options.assets && !assetsFound && host.needsAssets) {
    std::string places;
    // Two places A and B read "at A nor at B"; an empty list falls back to the one default folder.
    for (const std::string& place : host.assetPlaces.empty() ? std::vector<std::string>{assets} : host.assetPlaces)
      places += (places.empty() ? "" : " nor at ") + eng::quoteForMessage(place, eng::kQuotedPathBytes);
    err << kProgramPrefix << "no pictures and sounds at " << places
        << ": install Quillabee again, or start it with --assets FOLDER (in a source tree: make build)\n";
    if (advice) *advice = kMissingAssetsAdvice;
    return std::nullopt;
  }
  DataFolder dataDir = DataFolder::settle(options.dataDir ? options.dataDir : host.defaultDataDir);
  // What writes killed midway left behind (a screenshot, the settings) goes at each start, not
  // only at the next write of the same file, which may never come. A folder others may write
  // in is left alone, as the store leaves it.
  if (dataDir.unsaved().empty() && !eng::untrustedFolderReason(dataDir.path()))
    eng::removeStaleTemporariesIn(dataDir.path());
  // Done apart from the data folder, since the settings file has its own path and may lie
  // elsewhere.
  if (host.settingsFile) eng::removeStaleTemporaries(*host.settingsFile);
  return ProgramSetup(std::move(options), std::move(host), std::move(script), std::move(assets), assetsFound,
                      std::move(dataDir));
}

namespace {

// Step 4: what the director is given before the services are plugged in.
eng::Director& readied(eng::Director& director, const std::string& assets, bool assetsFound, const std::string& hint,
                       const DataFolder& data, uint64_t seed) {
  director.textures().setAssetDir(assets);
  if (!assetsFound)
    director.trace().error("no asset folder at " + eng::quoteForMessage(assets, eng::kQuotedPathBytes) + hint);
  if (!data.unsaved().empty()) director.trace().error(data.unsaved());
  director.random().seed(seed);
  return director;
}

}  // namespace

// readied() runs inside the initialiser of director_ so that the asset folder and the seed are set
// before engine_ is built, which holds only while director_ is declared first. A language in the
// options replaces the host's list instead of leading it.
ProgramSetup::Started::Started(const ProgramSetup& setup, eng::Director& director)
    : director_(readied(director, setup.assets_, setup.assetsFound_, setup.host_.missingAssetsHint, setup.dataDir_,
                        setup.seed_)),
      engine_(director, setup.assets_, setup.dataDir_.path(), setup.host_.headless,
              setup.host_.storeOps ? *setup.host_.storeOps : eng::FileOps::system()),
      settings_(director.trace(), setup.options_, setup.host_.settingsFile, setup.assets_, setup.host_.storeOps),
      languages_(setup.options_.language ? std::vector<std::string>{*setup.options_.language} : setup.host_.languages),
      saving_(setup.dataDir_.unsaved().empty()) {}

// The game is launched last, when the page, its handlers and the language are already in place.
// chooseLanguage() relies on the asset folder readied() gave the director.
void ProgramSetup::Started::launch(const GameHooks& game, HostOverlay& overlay, TracedHostServices& services) {
  connectGrownupsPage(overlay, settings_, director_, services);
  overlay.page().setSaving(saving_);
  game::chooseLanguage(languages_, director_.textures().assetDir());
  game.launch(director_, services);
}

// The sink is detached second, so a line traced while the settings stop listening can still reach
// it.
void ProgramSetup::Started::stop() {
  settings_.stopListening();
  director_.trace().setSink(nullptr);
}

}  // namespace host
