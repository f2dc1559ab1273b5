// SPDX-License-Identifier: GPL-3.0-or-later
// The scene registry: every activity scene, by its number and its name, and how it is made.
// The screens that open an activity (the selection screen, a finished activity opening the
// next one, the feeding and juice scenes handing over to each other) ask here, so none of them
// includes another activity's header, and an activity is added in its own folder plus one line
// of the table in scene_registry.cpp.
//
// - Numbers are the activity numbers of game/app/globals.h (1..kActivityCount, in the order
//   the selection screen shows them and their completions open them); a side scene that the
//   selection screen does not show (the juice) has number 0 and is found by name only.
// - An unknown number or name makes no scene (nullptr): the caller then stays where it is.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/scene.h"

namespace game {

// The scene of activity `number`, or of the scene called `name`; nullptr when there is none.
std::unique_ptr<eng::Scene> createActivityScene(int number);
std::unique_ptr<eng::Scene> createActivityScene(std::string_view name);

// Finishing activity `finished` opens the next one on the selection screen: the completion key
// after the activity's own is written (when there is a store; after the last activity, key
// kCompletionKeys) and its `islevelOpen` entry set, so the activity shows as done; and the
// selection screen will show the next activity (`isWhichLevel`; after the last, the first).
void openNextActivity(std::string_view finished);

}  // namespace game
