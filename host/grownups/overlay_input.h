// SPDX-License-Identifier: GPL-3.0-or-later
// OverlayInput: how the program's touches and back key reach the game, for the window and the
// headless runner alike.
//
// - While the host's overlay takes input (the grown-ups gate or page, host/grownups/host_overlay.h) it
//   gets every touch and key, and the game nothing; a touch that began on the overlay stays
//   the overlay's to its end. When the overlay starts taking input under a touch the game saw
//   begin, the game is given that touch's end at its last point (afterFrame()), so nothing is
//   left held (a dragged tool goes back) meanwhile.
// - Else touches go to the game by way of the child's route (host/child/child_input.h: the assisted
//   pointer, the play-time limit). Once the play time is up the overlay shows the sleeping
//   picture; while the game waits for a grown-up, a tap opens the gate to go on and the back
//   key calls `quit` (the window asks the gate to quit); before that, touches and keys do
//   nothing.
// - The touches the game is given are shown to the overlay too, with whether the title screen
//   runs, for its long press to the grown-ups' page.
#pragma once

#include <functional>

#include "engine/scene/director.h"
#include "host/child/child_input.h"
#include "host/grownups/host_overlay.h"

namespace host {

class OverlayInput {
 public:
  OverlayInput(eng::Director& director, HostOverlay& overlay, ChildInput& child, std::function<void()> quit = {})
      : director_(director), overlay_(overlay), child_(child), quit_(std::move(quit)) {}

  void touch(eng::TouchPhase phase, eng::Vec2 p);
  void backKey(bool pressed);
  // A key or switch of keyboard and switch play: the child's, unless the overlay is up or the
  // game sleeps.
  void accessKey(AccessKey k);
  // After the game's step: the child's and the overlay's clocks advance one frame.
  void afterFrame();

 private:
  bool titleShowing() const;
  void sleepingTouch(eng::TouchPhase phase);
  void showSleep();

  eng::Director& director_;
  HostOverlay& overlay_;
  ChildInput& child_;
  std::function<void()> quit_;
  bool overlayTouch_ = false;  // the current touch began on the overlay
};

}  // namespace host
