// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/host_services_web.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/file_io.h"
#include "host/share_desktop.h"

namespace web {

namespace {

constexpr const char* kShareMethod = "ShareImageAndroidJNI";

}  // namespace

WebHostServices::WebHostServices(eng::Director& director, host::HostOverlay& overlay, Setup setup)
    : DesktopHostServices(director, overlay, setup), overlay_(overlay), now_(std::move(setup.now)) {}

void WebHostServices::performHostMethod(const std::string& method, const std::vector<std::string>& args) {
  if (method == kShareMethod && args.size() == 1) {
    std::string file = args[0];
    overlay_.gate().open(method, [this, file] { share(file); });
    return;
  }
  DesktopHostServices::performHostMethod(method, args);
}

void WebHostServices::share(const std::string& file) {
  // The game names a file of its own folder; nothing else leaves it.
  const std::filesystem::path path(file);
  std::string error;
  std::string via;
  const std::string name = host::sharedPictureName(now_ ? now_() : wallClock());
  if (file.empty() || path.has_parent_path() || file == "." || file == "..") {
    error = "\"" + file + "\" is not a file of the data folder";
  } else {
    const std::string source = eng::joinPath(dataDir(), file);
    // web/pre.js: "share", "download", or "" when the file cannot be read.
    char* how = reinterpret_cast<char*>(EM_ASM_INT(
        { return stringToNewUTF8(Module.quillSharePicture(UTF8ToString($0), UTF8ToString($1))); }, source.c_str(),
        name.c_str()));
    via = how;
    std::free(how);
    if (via.empty()) error = "cannot read " + source;
  }
  if (!error.empty()) {
    trace_.emit("share", {{"error", error}});
    std::fprintf(stderr, "quillabee: could not share the picture: %s\n", error.c_str());
    overlay_.toast("Could not share the picture");
    return;
  }
  trace_.emit("share", {{"file", name}, {"via", via}});
  if (via == "download") overlay_.toast("Picture downloaded\n" + name);
}

}  // namespace web
