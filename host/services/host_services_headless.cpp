// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/services/host_services_headless.h"

namespace host {

// Gives the base the director's trace and keeps the director and epoch that wallClock adds up.
HeadlessHostServices::HeadlessHostServices(eng::Director& director, std::string dataDir, double epoch)
    : TracedHostServices(director.trace(), std::move(dataDir)), director_(director), epoch_(epoch) {}

}  // namespace host
