// SPDX-License-Identifier: GPL-3.0-or-later
// MonkeyKeys: the monkey's hands on a keyboard or switches, for a run that plays that way
// (`--monkey N --input keyboard`, one-switch, two-switches): bursts of the keys and switch
// presses a child gives (host/child/switch_access.h), mostly presses and moves, now and then a
// flurry of them with no pause, each burst followed by a short wait. Chosen from the monkey's
// own generator, so a seed gives the same presses everywhere.
#pragma once

#include <vector>

#include "engine/base/random.h"
#include "host/scripts/script.h"

namespace host {

inline constexpr double kKeyEventShare = 0.35;  // of the monkey's random events, in such a run

// The commands of one burst of presses.
std::vector<Command> monkeyKeyBurst(eng::Random& random);

}  // namespace host
