/*
 * Answers the game's host calls with either a flag or a line on standard error. An exit request
 * only sets the flag and returns to the game as usual; the window loop learns of it by asking
 * exitRequested(). The other requests change no state here.
 */
#include "host/host_services_desktop.h"

#include <chrono>
#include <cstdio>

namespace host {

double DesktopHostServices::wallClock() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

void DesktopHostServices::performHostMethod(const std::string& method, const std::vector<std::string>& args) {
  if (method == "popup1") {
    exitRequested_ = true;
    return;
  }
  std::string list;
  // The separator is left out before the first argument, so a and b print as "a", "b".
  for (const std::string& a : args) list += (list.empty() ? "" : ", ") + ("\"" + a + "\"");
  std::fprintf(stderr, "quillabee: host method %s(%s) is not offered on the desktop yet\n", method.c_str(),
               list.c_str());
}

void DesktopHostServices::performOpenUrl(const std::string& url) {
  std::fprintf(stderr, "quillabee: would open %s (behind a grown-ups gate, not there yet)\n", url.c_str());
}

void DesktopHostServices::performRateShow() {
  std::fprintf(stderr, "quillabee: would show the rating prompt (behind a grown-ups gate, not there yet)\n");
}

}  // namespace host
