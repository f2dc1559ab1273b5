// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/services/host_services_desktop.h"

#include <cstdio>
#include <filesystem>

#include "game/app/bridge_class.h"
#include "game/app/captions.h"
#include "host/services/page_address.h"
#include "host/services/share_desktop.h"

namespace host {

DesktopHostServices::DesktopHostServices(eng::Director& director, HostOverlay& overlay, Setup setup)
    : TracedHostServices(director.trace(), setup.dataDir),
      director_(director),
      overlay_(overlay),
      setup_(std::move(setup)) {}

// Ends in the same flag as "popup1", but writes no `host_call`, since the request does not pass
// through callHostMethod.
void DesktopHostServices::requestQuit() {
  overlay_.gate().open("quit", [this] { exitRequested_ = true; });
}

void DesktopHostServices::performHostMethod(const std::string& method, const std::vector<std::string>& args) {
  if (method == "popup1") {
    overlay_.gate().open(method, [this] { exitRequested_ = true; });
  } else if (method == "ShareImageAndroidJNI" && args.size() == 1) {
    // The lambda needs its own copy: `args` is a reference and may be gone by the time the gate is
    // answered.
    std::string file = args[0];
    overlay_.gate().open(method, [this, file] { share(file); });
  }
}

void DesktopHostServices::performOpenUrl(const std::string& url) {
  // Only the game's own built-in page leaves the game; any other address is refused.
  if (url != game::BridgeClass::moreGamesUrl()) {
    std::fprintf(stderr, "quillabee: not opening %s: it is not one of the game's own pages\n", url.c_str());
    return;
  }
  overlay_.gate().open("open_url", [this, url] { browse(url); });
}

void DesktopHostServices::performRateShow() {
  overlay_.gate().open("rate", [this] { browse(setup_.rateUrl); });
}

void DesktopHostServices::browse(const std::string& url) {
  const std::string address = pageAddress(url, setup_.pagesDir);
  // pageFile is empty for anything but a file address, so only local pages are looked up on disk;
  // a missing one is reported here and never reaches the browser.
  if (const std::string file = pageFile(address); !file.empty() && !std::filesystem::is_regular_file(file)) {
    std::fprintf(stderr, "quillabee: cannot open %s: the game's page is not installed\n", address.c_str());
    overlay_.toast(game::caption("Could not open the web page"));
  } else if (!setup_.browser || !setup_.browser(address)) {
    std::fprintf(stderr, "quillabee: cannot open %s in a browser (is xdg-open installed?)\n", address.c_str());
    overlay_.toast(game::caption("Could not open the web page"));
  }
}

void DesktopHostServices::share(const std::string& file) {
  // The game names a file of its own folder; nothing else leaves it.
  const std::filesystem::path name(file);
  ShareResult r;
  // "pic.png" passes, while "a/pic.png" and "/pic.png" have a parent path. "." and ".." have none,
  // so they are named separately.
  if (file.empty() || name.has_parent_path() || file == "." || file == "..") {
    r.error = "\"" + file + "\" is not a file of the data folder";
  } else {
    // Without a `now` function the session's clock dates the picture.
    r = sharePicture(director_.ownFiles(), dataDir(), file, setup_.picturesDir,
                     setup_.now ? setup_.now() : wallClock());
  }
  if (r.ok) {
    trace_.emit("share", {{"file", r.path}});
    const std::filesystem::path where(friendlyPath(r.path));
    overlay_.toast(game::caption("Picture saved in") + " " + where.parent_path().string() + "\n" +
                   where.filename().string());
  } else {
    trace_.emit("share", {{"error", r.error}});
    std::fprintf(stderr, "quillabee: could not share the picture: %s\n", r.error.c_str());
    overlay_.toast(game::caption("Could not save the picture"));
  }
}

}  // namespace host
