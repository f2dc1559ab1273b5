// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/scripts/script_expander.h"

#include <algorithm>

namespace host {

// Turns parsed commands into calls on a ScriptSteps. play handles one command a call and remembers
// only background_ between calls, so one expander must be given a script's commands in their
// order. A tap or a drag becomes touches with single frames stepped between them, and a drag takes
// its moves from dragPath, which keeps no state.
bool ScriptExpander::play(const Command& c, ScriptSteps& steps) {
  using T = Command::Type;
  auto touch = [&](eng::TouchPhase phase, eng::Vec2 p) {
    if (!background_) steps.touch(phase, p);
  };
  auto advance = [&](long n) {
    if (!background_) steps.frames(n);
  };
  switch (c.type) {
    case T::Wait:
    case T::Frames: advance(c.frames); break;
    case T::Down: touch(eng::TouchPhase::Began, c.points[0]); break;
    case T::Move: touch(eng::TouchPhase::Moved, c.points[0]); break;
    case T::Up: touch(eng::TouchPhase::Ended, c.points[0]); break;
    case T::Tap:
      if (background_) break;
      touch(eng::TouchPhase::Began, c.points[0]);
      advance(1);
      touch(eng::TouchPhase::Ended, c.points[0]);
      advance(1);
      break;
    case T::Drag:
      // The two lambdas would drop every step anyway; leaving here only spares working out the
      // path.
      if (background_) break;
      touch(eng::TouchPhase::Began, c.points.front());
      advance(1);
      // A drag of 10 frames makes 10 moves and steps 12 frames, counting the one after the touch
      // down and the one after the touch up.
      for (eng::Vec2 p : dragPath(c.points, c.frames)) {
        touch(eng::TouchPhase::Moved, p);
        advance(1);
      }
      touch(eng::TouchPhase::Ended, c.points.back());
      advance(1);
      break;
    case T::KeyBack:
      if (!background_) steps.keyBack();
      break;
    case T::Access:
      if (!background_) steps.accessKey(c.key);
      break;
    case T::Background:
      if (!background_) steps.background();
      background_ = true;
      break;
    case T::Foreground:
      if (background_) steps.foreground();
      background_ = false;
      break;
    case T::Banner: steps.banner(c.bannerHeight); break;
    case T::BannerNone: steps.bannerNone(); break;
    case T::Dump: steps.dump(c.names); break;
    case T::Shot: steps.shot(c.file); break;
    case T::Quit: return false;
  }
  return true;
}

std::vector<eng::Vec2> dragPath(const std::vector<eng::Vec2>& polyline, long frames) {
  std::vector<eng::Vec2> out;
  if (polyline.empty()) return out;
  frames = std::max(1L, frames);
  double total = 0;
  for (size_t i = 1; i < polyline.size(); ++i) total += (polyline[i] - polyline[i - 1]).length();
  size_t segment = 1;
  double before = 0;  // path length up to the start of `segment`
  for (long i = 1; i <= frames; ++i) {
    // The last point is copied, not computed, so rounding cannot stop the drag short of its end. A
    // path without length, such as a single point, also stays out of the segment lookup below,
    // which needs two points.
    if (i == frames || total <= 0) {
      out.push_back(i == frames ? polyline.back() : polyline.front());
      continue;
    }
    double at = total * static_cast<double>(i) / static_cast<double>(frames);
    // For (0,0), (10,0), (10,30) in 4 frames the total is 40: i = 1 gives (10,0) on the first
    // segment, and i = 2, at 20, moves on to the second and gives (10,10).
    while (segment + 1 < polyline.size() && before + (polyline[segment] - polyline[segment - 1]).length() < at) {
      before += (polyline[segment] - polyline[segment - 1]).length();
      ++segment;
    }
    eng::Vec2 a = polyline[segment - 1], b = polyline[segment];
    double len = (b - a).length();
    // A segment of no length yields its end point instead of a division by zero.
    double f = len > 0 ? std::min(1.0, (at - before) / len) : 1.0;
    out.push_back(a + (b - a) * f);
  }
  return out;
}

}  // namespace host
