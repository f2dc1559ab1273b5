// SPDX-License-Identifier: GPL-3.0-or-later
// AssistedPointer: a way to play for a child who cannot keep a finger down while moving it.
// It sits between the pointer (the mouse, a finger, a script's touches) and the game, and
// turns taps into one held touch, so the game sees an ordinary touch held down and moved:
// - Free: the pointer's touch-down is handed on as the game's; its end is not: the game's
//   touch stays held after the finger or the button comes up.
// - Held: every move moves the held touch, be it the pointer moving with nothing pressed (a
//   mouse's hover: a move with no touch of the pointer down) or the moves of a new touch (on a
//   touchscreen each drag carries on the same touch). A new touch that never strays more than
//   kTapSlop points from where it began is a tap: the held touch ends where it ends. One that
//   went further was a drag: the touch stays held.
// - A held touch lets go by itself after kIdleSeconds without a move (not while a finger rests
//   on the screen), and at once when nothing
//   in the game took it (a tap on nothing holds nothing; afterFrame() is told).
// - release() lets go at the last point (the host needs the game's touch ended).
// Each hold and each let-go is traced: `assist` with `call` "hold" or "let_go" (`why`: "tap",
// "idle", "unclaimed" or the host's reason), and the point.
#pragma once

#include <functional>
#include <string>

#include "engine/base/trace.h"
#include "engine/base/vec2.h"
#include "engine/input/event_dispatcher.h"

namespace host {

class AssistedPointer {
 public:
  static constexpr double kIdleSeconds = 20.0;
  static constexpr double kTapSlop = 24.0;  // design points a tap's finger may wander

  // `deliver` hands a touch to the game.
  using Deliver = std::function<void(eng::TouchPhase, eng::Vec2)>;
  AssistedPointer(eng::Trace& trace, Deliver deliver) : trace_(trace), deliver_(std::move(deliver)) {}

  // The pointer's own touch; a move while none of its touches is down is a hover.
  void touch(eng::TouchPhase phase, eng::Vec2 point);
  // After each frame the game ran (which dispatched what was handed on before it): `dt` of
  // idle time, and whether the game's dispatcher has a listener following the touch.
  void afterFrame(double dt, bool claimed);
  // Ends a held touch at its last point; `why` goes into the trace.
  void release(const std::string& why);

  bool holding() const { return held_; }

 private:
  void hold(eng::Vec2 point);
  void moveTo(eng::Vec2 point);
  void letGo(eng::Vec2 point, const std::string& why);

  eng::Trace& trace_;
  Deliver deliver_;
  bool held_ = false;
  eng::Vec2 at_;  // the held touch's last point
  double idle_ = 0;
  // The pointer's own touch in progress.
  bool down_ = false;
  bool pickUp_ = false;   // it is the touch that began the hold (its end is swallowed)
  bool strayed_ = false;  // it went further than kTapSlop from where it began
  eng::Vec2 downAt_;
};

}  // namespace host
