// SPDX-License-Identifier: GPL-3.0-or-later
// HeadlessHostServices: the host of the scripted runner. Everything is traced; the clock is
// the run's epoch plus the frames run; the script's `banner` lines drive the ad plug-in and
// `--without-host-method` removes methods from the host.
#pragma once

#include "engine/scene/director.h"
#include "host/services/host_services_traced.h"

namespace host {

class HeadlessHostServices : public TracedHostServices {
 public:
  HeadlessHostServices(eng::Director& director, std::string dataDir, double epoch);

  double wallClock() override { return epoch_ + director_.time(); }

  // `banner H`: "home" received and available, H device pixels high.
  void bannerReceived(int height) { setHomeBanner(true, height); }
  // `banner none`: "home" no longer available.
  void bannerWithdrawn() { setHomeBanner(false, 0); }

 private:
  eng::Director& director_;
  double epoch_;
};

}  // namespace host
