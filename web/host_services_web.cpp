// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/host_services_web.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/file_io.h"
#include "game/app/captions.h"
#include "host/services/share_desktop.h"

namespace web {

namespace {

// Adapts the desktop host to a browser page that may lose its network. The constructor wraps the
// setup's browser function before the base class receives it, so an address opened through it
// meets the offline test first. share() checks the file name, hands the picture to the page's
// JavaScript, and picks the trace line and the toast from the answer.
constexpr const char* kOfflinePage = "No internet just now:\nthis page opens once you are back online";
constexpr const char* kOfflineShare = "No internet just now:\nsending the picture may wait until you are back online";

bool online() {
  return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

// Whether `url` is on another site than the page's.
bool elsewhere(const std::string& url) {
  // A relative address resolves against the page and so counts as the same site; one that cannot
  // be parsed counts as another.
  return EM_ASM_INT({
    try {
      return new URL(UTF8ToString($0), location.href).origin !== location.origin ? 1 : 0;
    } catch (e) {
      return 1;
    }
  }, url.c_str()) != 0;
}

}  // namespace

// The base is built first, from a copy of `setup`, so moving `now` out afterwards takes nothing
// from it.
WebHostServices::WebHostServices(eng::Director& director, host::HostOverlay& overlay, Setup setup)
    : DesktopHostServices(director, overlay, offlineAware(setup, this)), overlay_(overlay), now_(std::move(setup.now)) {}

WebHostServices::Setup WebHostServices::offlineAware(Setup setup, WebHostServices* self) {
  setup.browser = [self, open = std::move(setup.browser)](const std::string& url) {
    if (!elsewhere(url) || online()) return open && open(url);
    self->trace_.emit("offline", {{"url", url}});
    self->overlay_.toast(game::caption(kOfflinePage));
    return true;  // told: not a failure to report again
  };
  return setup;
}

void WebHostServices::share(const std::string& file) {
  // The game names a file of its own folder; nothing else leaves it.
  const std::filesystem::path path(file);
  std::string error;
  std::string via;
  const std::string name = host::sharedPictureName(now_ ? now_() : wallClock());
  // "." and ".." have no parent path, so they need tests of their own.
  if (file.empty() || path.has_parent_path() || file == "." || file == "..") {
    error = "\"" + file + "\" is not a file of the data folder";
  } else {
    const std::string source = eng::joinPath(dataDir(), file);
    // web/pre.js: "share", "download", or "" when the file cannot be read.
    char* how = reinterpret_cast<char*>(EM_ASM_INT(
        { return stringToNewUTF8(Module.quillSharePicture(UTF8ToString($0), UTF8ToString($1))); }, source.c_str(),
        name.c_str()));
    // stringToNewUTF8 allocates with malloc, so the answer is copied before it is freed.
    via = how;
    std::free(how);
    if (via.empty()) error = "cannot read " + source;
  }
  if (!error.empty()) {
    trace_.emit("share", {{"error", error}});
    std::fprintf(stderr, "quillabee: could not share the picture: %s\n", error.c_str());
    overlay_.toast(game::caption("Could not share the picture"));
    return;
  }
  const bool offline = !online();
  trace_.emit("share", {{"file", name}, {"via", via}, {"offline", offline}});
  // A download shows its own toast even when offline; the notice about waiting is for the share
  // sheet.
  if (via == "download") overlay_.toast(game::caption("Picture downloaded") + "\n" + name);
  else if (offline) overlay_.toast(game::caption(kOfflineShare));
}

}  // namespace web
