// SPDX-License-Identifier: GPL-3.0-or-later
// SwitchAccess: play one press at a time, for a child who cannot point: with a keyboard, one
// switch or two. It sits in the child's input route (host/child/child_input.h) beside the
// assisted pointer and hands the game ordinary touches, so the screens need nothing of it.
//
// - The focus is on one of the items that can be pressed now (host/child/focus_items.h); the host
//   draws a ring round it (host/child/focus_ring.h). Each move of the focus plays a soft tick
//   (kTick, on the effects channel, so the effects level silences it).
// - Keyboard: Right, Down and Tab move it on, Left, Up and Shift+Tab back, round the ends;
//   Enter or Space presses. One switch: the focus moves on by itself every pace seconds (1 to
//   5, default 2); any key or switch presses. Two switches: `switch move` (or Space, Tab, an
//   arrow) moves it on, `switch press` (or Enter) presses.
// - A press taps a button. On a tool the hint hand shows carried somewhere, or showed last
//   (a slide from it or from its kin, host/scripts/hint_watch.h), it picks the tool up (the game's touch begins on it
//   and stays down) and the focus goes over its targets: where the hand slid to, and the tool's own place (put back). A
//   second press carries it there at a child's pace (kCarrySeconds), makes a small round there, and lets go; over a
//   rubbing tool's patch it rubs back and forth by itself (kRubSpeed) until its step is done (the tool leaves the
//   active state, the game lets go of the touch, or kMostRubSeconds pass), then lets go. A tool the hand has not shown
//   carried (a tap hint, a dimmed tool) is tapped. A press on an active tool while the hand shows nothing yet (on a new
//   screen, or with the hand seen in the last 5 s) or is on its way waits for it to show (at most kMostDeferred
//   frames).
// - After each press the focus goes to the item the hint hand points at next, once it shows
//   (the hand still on what was pressed counts after 3 s: the step did not take); with no hand
//   1.5 s after a tool's press, to the first item it brought up (a list's tiles), if any;
//   so does it on a new screen, where until then (or until the child moves it) it rests on the
//   first item of the screen's focus order, as its items come in. The scan starts again there.
// - Presses and moves while a tap, a carry or a rub runs are not taken.
// - Traced: `focus` with `call` "move" (`name`), "press" (`name`), "pick_up" (`name`, and `x`, `y`: where the hand slid
// to),
//   "carry" (`to`: "target" or "back"), "rub", "let_go" (`why`: "done", "drop", "back",
//   "unclaimed", "time" or the host's reason).
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/rect.h"
#include "engine/base/trace.h"
#include "engine/input/event_dispatcher.h"
#include "host/child/focus_items.h"
#include "host/child/input_mode.h"
#include "host/scripts/hint_watch.h"
#include "host/scripts/script.h"

namespace eng {
class Director;
}

namespace host {

class SwitchAccess {
 public:
  static constexpr double kDefaultPace = 2.0, kMinPace = 1.0, kMaxPace = 5.0;
  static constexpr double kCarrySeconds = 0.6;
  static constexpr long kMostDeferred = 180;  // frames a press on a tool waits for the hand
  static constexpr double kRubSpeed = 420;    // points a second
  static constexpr double kMostRubSeconds = 40;
  static constexpr const char* kTick = "tap button.mp3";
  static constexpr double kTickGain = 0.25, kTickPitch = 1.8;

  using Deliver = std::function<void(eng::TouchPhase, eng::Vec2)>;
  SwitchAccess(eng::Director& director, InputMode mode, Deliver deliver);

  void setMode(InputMode mode) { mode_ = mode; }
  void setPace(double seconds);
  InputMode mode() const { return mode_; }
  // While the host's cards cover the game the scan stands still (and ticks nothing).
  void setPaused(bool paused) { paused_ = paused; }

  void key(AccessKey k);
  // After each frame the game ran; `claimed`: a listener follows the game's touch.
  void afterFrame(bool claimed);
  // Lets go of a tool held (the host takes over: the gate, sleep, a change of setting).
  void release(const std::string& why);

  // Where the ring goes, and whether a tool is held.
  std::optional<eng::Rect> ring() const;
  bool holding() const { return held_.has_value(); }

 private:
  struct Held {
    FocusItem tool;
    eng::Vec2 at;  // the touch's last point
  };
  void step(int by);
  void press();
  void act(const FocusItem& item);
  void carry(const FocusItem& to);
  void rubStep(bool claimed);
  void letGo(const std::string& why);
  void refresh();
  void focusOn(int index, bool tick);
  void restartAtHint();
  void trace(const char* call, eng::Json fields = eng::Json::object());
  bool busy() const { return !pending_.empty() || rubbing_ || deferring_; }

  eng::Director& director_;
  InputMode mode_;
  Deliver deliver_;
  double pace_ = kDefaultPace;
  HintWatch hints_;
  std::vector<FocusItem> items_;
  int focus_ = -1;
  std::string focusName_;
  std::string pressed_;           // the item pressed last
  std::set<std::string> before_;  // the items there were when it was pressed (on this screen)
  std::optional<Held> held_;
  std::vector<FocusItem> targets_;
  std::vector<std::pair<eng::TouchPhase, eng::Vec2>> pending_;  // one a frame, in order
  size_t pendingAt_ = 0;
  bool rubbing_ = false;
  std::vector<eng::Vec2> rubPath_;
  size_t rubAt_ = 0;
  long rubFrames_ = 0;
  std::string endWhy_;       // the let-go's reason once the carry's touch ends
  bool waitForHint_ = true;  // the focus goes to the next hinted item once it shows
  long waited_ = 0;          // frames waited for it
  double scan_ = 0;
  bool paused_ = false;
  bool deferring_ = false;  // a tool pressed while the hand is still showing where it goes
  FocusItem deferredItem_;
  long deferred_ = 0;    // frames it has waited
  bool chosen_ = false;  // the child or a hint has put the focus where it is on this screen
  const void* scene_ = nullptr;
};

}  // namespace host
