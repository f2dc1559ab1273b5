// DesktopHostServices: the host of the window program. The ad plug-in never reports anything
// available (no ads for children). The exit request ("popup1") ends the program. Leaving the
// game otherwise (opening a web page, the rating prompt, sharing) waits for a grown-ups gate:
// until then each is only reported on standard error, and traced like every call.
#pragma once

#include "host/host_services_traced.h"

namespace host {

class DesktopHostServices : public TracedHostServices {
 public:
  DesktopHostServices(eng::Trace& trace, std::string dataDir) : TracedHostServices(trace, std::move(dataDir)) {}

  double wallClock() override;
  // The game has asked to exit: the window loop ends after this frame.
  bool exitRequested() const { return exitRequested_; }

 protected:
  void performHostMethod(const std::string& method, const std::vector<std::string>& args) override;
  void performOpenUrl(const std::string& url) override;
  void performRateShow() override;

 private:
  bool exitRequested_ = false;
};

}  // namespace host
