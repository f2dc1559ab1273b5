// SPDX-License-Identifier: GPL-3.0-or-later
// The game's shared state: the few process-wide variables through which scenes talk to each
// other. Everything here is read and written on the main thread only and outlives every scene.
//
// - Activity numbers: 1 feeding, 2 checkup, 3 bath, 4 bedtime (`isWhichLevel`, the keys below).
// - Persisted keys (booleans, a missing key reads false): "isFirst", and the completion key of
//   activity n, formed with `levelKey(n)` ("islevel1".."islevel4"), written true when the
//   activity before it is finished, and "islevel5", written when the last one (bedtime) is.
//   Whoever writes true to the key n sets `islevelOpen[n]` in the same step. So activity n has
//   been played to its end when key n + 1 is true (`activityDone`).
// - The panel and hint pointers do not own their objects (the scene graph does); they are valid
//   only while their scene runs and are overwritten by the next scene of the same kind.
// - At most one of the five view flags is true: the activity scene created most recently. A new
//   overlay panel clears all five; its scene then sets its own.
#pragma once

#include <cstdint>
#include <string>

namespace game {

class setting_panel;
class Hand_Indication;

inline constexpr int kActivityCount = 4;
inline constexpr int kCompletionKeys = kActivityCount + 1;  // "islevel1".."islevel5"
inline constexpr int kLevelOpenSize = 20;
inline constexpr const char* kFirstRunKey = "isFirst";

// "islevel%d" with the activity number.
std::string levelKey(int activity);

extern int32_t isWhichLevel;                   // 1: the activity shown on the selection screen
extern int32_t isSound;                        // 1: sound on; the mute of game_audio.h (the host remembers it)
extern bool islevelOpen[kLevelOpenSize];       // entries 1..5: copies of the completion keys

// Activity n (1..kActivityCount) has been finished: the key after its own is true.
bool activityDone(int n);

extern bool isFoodView;
extern bool ischeckViews;
extern bool isbathView;
extern bool isJuicePop;
extern bool issleepView;

extern float heightY;                          // the picture's height in device pixels, taken at launch
extern bool adShown;                           // the bottom banner has been told to show

extern int32_t juice_color;                    // colour picked by the juice scene
extern int32_t is_juice_done;                  // 1 once a juice has been made

// The host activity's class, on which every host method is called.
extern const char* const AppActivityClassName;

extern setting_panel* food_setting;
extern setting_panel* checkup_setting;
extern setting_panel* bath_setting;
extern setting_panel* juice_setting;
extern setting_panel* sleeping_setting;

extern Hand_Indication* food_hint;
extern Hand_Indication* checkup_hint;
extern Hand_Indication* bath_hint;
extern Hand_Indication* juice_hint;
extern Hand_Indication* sleeping_hint;

}  // namespace game
