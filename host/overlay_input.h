// SPDX-License-Identifier: GPL-3.0-or-later
// OverlayInput: how the program's touches and back key reach the game, for the window and the
// headless runner alike.
//
// - While the host's overlay takes input (the grown-ups gate or page, host/host_overlay.h) it
//   gets every touch and key, and the game nothing; a touch that began on the overlay stays
//   the overlay's to its end. When the overlay starts taking input under a touch the game saw
//   begin, the game is given that touch's end at its last point (afterFrame()), so nothing is
//   left held (a dragged tool goes back) meanwhile.
// - The touches the game is given are shown to the overlay too, with whether the title screen
//   runs, for its long press to the grown-ups' page.
#pragma once

#include "engine/scene/director.h"
#include "host/host_overlay.h"

namespace host {

class OverlayInput {
 public:
  OverlayInput(eng::Director& director, HostOverlay& overlay) : director_(director), overlay_(overlay) {}

  void touch(eng::TouchPhase phase, eng::Vec2 p);
  void backKey(bool pressed);
  // After the game's step: the overlay's clock advances one frame.
  void afterFrame();

 private:
  bool titleShowing() const;
  void endGameTouchUnderOverlay();

  eng::Director& director_;
  HostOverlay& overlay_;
  bool gameTouchDown_ = false;  // the game has seen a touch begin and not yet end
  eng::Vec2 gameTouchAt_;
  bool overlayTouch_ = false;  // the current touch began on the overlay
};

}  // namespace host
