// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/app/globals.h"

#include "game/app/host_services.h"

namespace game {

std::string levelKey(int activity) { return "islevel" + std::to_string(activity); }

// The range test must come before the array read: it keeps the index within 2..5. Activity 4, for
// example, is done when entry 5 is true, and activity 0 or 5 gives false without touching the
// array.
bool activityDone(int n) { return n >= 1 && n <= kActivityCount && islevelOpen[n + 1]; }

int32_t isWhichLevel = 1;
int32_t isSound = 1;
// Indexed by activity number, not from zero. All false until the completion keys are copied in.
bool islevelOpen[kLevelOpenSize] = {};

bool isFoodView = false;
bool ischeckViews = false;
bool isbathView = false;
bool isJuicePop = false;
bool issleepView = false;

float heightY = 0;
bool adShown = false;

int32_t juice_color = 0;
int32_t is_juice_done = 0;

const char* const AppActivityClassName = kHostActivityClass;

setting_panel* food_setting = nullptr;
setting_panel* checkup_setting = nullptr;
setting_panel* bath_setting = nullptr;
setting_panel* juice_setting = nullptr;
setting_panel* sleeping_setting = nullptr;

Hand_Indication* food_hint = nullptr;
Hand_Indication* checkup_hint = nullptr;
Hand_Indication* bath_hint = nullptr;
Hand_Indication* juice_hint = nullptr;
Hand_Indication* sleeping_hint = nullptr;

}  // namespace game
