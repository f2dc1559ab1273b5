// SPDX-License-Identifier: GPL-3.0-or-later
// ScreenScale: the screen-relative scale factors every scene lays itself out with, computed
// from the window size W × H in points at the moment a scene needs them.
//   sx = W / 768 when H > W, else W / 1024;   sy = H / 768 when W > H, else H / 1024;
//   avg = (sx + sy) / 2.
// The design area keeps its proportions on every screen (the host shows it as large as fits,
// centred), so the window is always 768 × 1024 and all three are 1; scenes still go through
// these factors so a layout reads as it is designed.
// The place where nothing shows (`kOutOfSight`) parks pictures, hands and particle systems.
#pragma once

#include "engine/base/vec2.h"
#include "engine/scene/director.h"

namespace game {

inline constexpr eng::Vec2 kOutOfSight{1e8, 1e8};

struct ScreenScale {
  double sx = 1, sy = 1, avg = 1;

  static constexpr ScreenScale forWindow(eng::Size win) {
    ScreenScale s;
    s.sx = win.height > win.width ? win.width / 768.0 : win.width / 1024.0;
    s.sy = win.width > win.height ? win.height / 768.0 : win.height / 1024.0;
    s.avg = (s.sx + s.sy) / 2;
    return s;
  }
  // The factors for the running director's window.
  static ScreenScale current() { return forWindow(eng::Director::get().winSize()); }

  // A design point placed on the screen.
  constexpr eng::Vec2 at(double x, double y) const { return {x * sx, y * sy}; }
  constexpr eng::Vec2 at(eng::Vec2 p) const { return at(p.x, p.y); }
};

}  // namespace game
