// SPDX-License-Identifier: GPL-3.0-or-later
// DesktopHostServices: the host of the window program.
//
// - The ad plug-in never reports anything available (no ads for children); a replayed
//   script's `banner` lines can still simulate one.
// - Everything that leaves the game waits for the grown-ups gate (host/grownups/grownups_gate.h):
//   the exit request ("popup1") then ends the program; sharing ("ShareImageAndroidJNI")
//   copies the picture from the data folder into the pictures folder and shows a toast of
//   where it went (traced as `share` with `file`, or `error`); a web address and the rating
//   prompt (the rating page, a setting of the build) open in the user's browser; the game's
//   own about page (their default) is a file beside the assets (host/services/page_address.h). Every
//   call is traced first, whatever the gate then says.
// - The wall clock the game reads is the session's start plus the frames run, so a replay
//   with the same --epoch sees the same times.
#pragma once

#include <functional>

#include "engine/scene/director.h"
#include "host/grownups/host_overlay.h"
#include "host/services/host_services_traced.h"

namespace host {

class DesktopHostServices : public TracedHostServices {
 public:
  struct Setup {
    std::string dataDir;
    std::string picturesDir;
    std::string rateUrl;
    // Where the game's own pages are (host/services/page_address.h); empty: their addresses as they are.
    std::string pagesDir;
    double epoch = 0;  // the wall clock at launch
    // Opens a web address; false when it cannot (tests pass their own).
    std::function<bool(const std::string&)> browser;
    // The real time, for the names of shared pictures.
    std::function<double()> now;
  };
  DesktopHostServices(eng::Director& director, HostOverlay& overlay, Setup setup);

  double wallClock() override { return setup_.epoch + director_.time(); }
  // The game has asked to exit and a grown-up agreed: the window loop ends after this frame.
  bool exitRequested() const { return exitRequested_; }
  // The window's close button (or a quit key) with the kid-lock on: ask a grown-up first.
  void requestQuit();

  // A replayed script's `banner H` / `banner none`.
  void bannerReceived(int height) { setHomeBanner(true, height); }
  void bannerWithdrawn() { setHomeBanner(false, 0); }

 protected:
  void performHostMethod(const std::string& method, const std::vector<std::string>& args) override;
  void performOpenUrl(const std::string& url) override;
  void performRateShow() override;
  // Shares `file` (a name the game gives in the data folder) once a grown-up has agreed: the
  // desktop copies it into the pictures folder; another host (the web page) hands it on its way.
  virtual void share(const std::string& file);

 private:
  void browse(const std::string& url);

  eng::Director& director_;
  HostOverlay& overlay_;
  Setup setup_;
  bool exitRequested_ = false;
};

}  // namespace host
