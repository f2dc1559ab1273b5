// SPDX-License-Identifier: GPL-3.0-or-later
// WebHostServices: the page's host. As the desktop's (host/services/host_services_desktop.h) in all
// but sharing: the same grown-ups gate before anything leaves the game, only the game's own
// pages opened (the page passes a new tab as the browser), the exit request leaving the page.
//
// Sharing (the share hook of the desktop's services, run once a grown-up has agreed): the
// picture from the data folder is offered to the browser's share sheet where it takes files
// (the Web Share API: on a tablet or phone, to send it or keep it in the photos), and is
// otherwise downloaded as "Quillabee YYYY-MM-DD HH.MM.SS.png" (the desktop's name for it); a
// share sheet that fails (rather than being closed by the grown-up) falls back to the download. Traced as `share` with `file` (the
// picture's name) and `via` ("share" or "download"), or with `error`; a download ends with a
// toast of the picture's name.
//
// Offline (the browser says it has no network), past the gate: a web page of another site is
// not opened, and a toast says that it opens once the device is back online; a picture handed
// to the share sheet still goes (keeping it in the photos needs no network), with a toast that
// sending it may wait for the network. Traced as `offline` with `url`, and as `share` with
// `offline` true. The page's own pages (same site) open as ever: they are kept offline.
#pragma once

#include <functional>
#include <string>

#include "host/services/host_services_desktop.h"

namespace web {

class WebHostServices : public host::DesktopHostServices {
 public:
  WebHostServices(eng::Director& director, host::HostOverlay& overlay, Setup setup);

 protected:
  void share(const std::string& file) override;

 private:
  // The setup's browser, made to stop at other sites while offline (it tells `self`).
  static Setup offlineAware(Setup setup, WebHostServices* self);

  host::HostOverlay& overlay_;
  std::function<double()> now_;
};

}  // namespace web
