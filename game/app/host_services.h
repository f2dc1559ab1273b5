// SPDX-License-Identifier: GPL-3.0-or-later
// HostServices: everything the game asks of the program that runs it, and nothing else. The
// game never includes SDL or host code; the desktop program and the headless runner each
// implement this interface (host/host_services_*.h).
//
// - Host methods: static methods of the host's activity class, looked up by class, name and
//   type signature; a missing one is skipped silently (the call is still traced, with
//   `found` false). No result is returned.
// - Web addresses: asking the platform to open one outside the game.
// - Ad plug-in: initialise once, register the one listener (a later registration replaces
//   it), show a placement, and two cheap queries made every frame (availability of a
//   placement, height in device pixels of the banner shown).
// - Rating plug-in: initialise once, show the prompt.
// - The grown-ups' settings page: the host draws it (behind its grown-ups gate); the game only
//   asks for it.
// - The wall clock in seconds since 1970 (headless: the run's epoch plus the frames run), and
//   the app's writable folder (persisted store, screenshot).
// Every call but the two ad queries, the clock, the folder and the grown-ups' page (whose gate
// traces it) is recorded in the trace.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

// The class path of the host activity, in the slash-separated form of the native interface.
inline constexpr const char* kHostActivityClass = "org/quillabee/app/AppActivity";

class HostServices {
 public:
  // The ad-received event: the placement an ad has been received for, and whether it can be
  // shown now.
  using AdReceived = std::function<void(const std::string& placement, bool available)>;

  virtual ~HostServices() = default;

  virtual void callHostMethod(const std::string& className, const std::string& method, const std::string& signature,
                              const std::vector<std::string>& args) = 0;
  virtual void openUrl(const std::string& url) = 0;

  virtual void adInit() = 0;
  virtual void adSetListener(AdReceived onReceived) = 0;
  virtual void adShow(const std::string& placement) = 0;
  virtual bool adIsAvailable(const std::string& placement) = 0;
  virtual int adBannerHeight(const std::string& placement) = 0;

  virtual void rateInit() = 0;
  virtual void rateShow(bool force) = 0;

  virtual void openGrownupsPage() = 0;

  virtual double wallClock() = 0;
  virtual std::string dataDir() const = 0;
};

}  // namespace game
