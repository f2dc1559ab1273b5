// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/replay.h"

#include "host/headless_runner.h"

namespace host {

// Lays the parsed commands out on one frame clock, as inputs each stamped with the frame it falls
// on. A running frame number moves only through waits and gestures, and a background flag stops it
// and drops touches and back keys until the foreground command.
Timeline layOut(const std::vector<Command>& commands) {
  Timeline t;
  long frame = 0;
  bool background = false;
  using T = Command::Type;
  using K = TimedInput::Kind;
  auto add = [&](K kind) -> TimedInput& {
    t.inputs.push_back({});
    TimedInput& in = t.inputs.back();
    in.frame = frame;
    in.kind = kind;
    return in;
  };
  auto touch = [&](eng::TouchPhase phase, eng::Vec2 p) {
    if (background) return;
    TimedInput& in = add(K::Touch);
    in.phase = phase;
    in.point = p;
  };
  auto advance = [&](long n) {
    // Waits in the background take no frames, so the input after the return carries the frame the
    // game went away on.
    if (!background) frame += n;
  };
  for (const Command& c : commands) {
    switch (c.type) {
      case T::Wait:
      case T::Frames: advance(c.frames); break;
      case T::Down: touch(eng::TouchPhase::Began, c.points[0]); break;
      case T::Move: touch(eng::TouchPhase::Moved, c.points[0]); break;
      case T::Up: touch(eng::TouchPhase::Ended, c.points[0]); break;
      // From frame 10: down at 10, up at 11, and the next command starts at 12.
      case T::Tap:
        if (background) break;
        touch(eng::TouchPhase::Began, c.points[0]);
        advance(1);
        touch(eng::TouchPhase::Ended, c.points[0]);
        advance(1);
        break;
      case T::Drag:
        if (background) break;
        touch(eng::TouchPhase::Began, c.points.front());
        advance(1);
        // One move a frame: a path of n points from frame f ends with its up at f + n + 1.
        for (eng::Vec2 p : dragPath(c.points, c.frames)) {
          touch(eng::TouchPhase::Moved, p);
          advance(1);
        }
        touch(eng::TouchPhase::Ended, c.points.back());
        advance(1);
        break;
      case T::KeyBack:
        if (!background) add(K::BackKey);
        break;
      case T::Background:
        // A second background in a row adds nothing, nor does a foreground without one before it.
        if (!background) add(K::Background);
        background = true;
        break;
      case T::Foreground:
        if (background) add(K::Foreground);
        background = false;
        break;
      case T::Banner: add(K::Banner).bannerHeight = c.bannerHeight; break;
      case T::BannerNone: add(K::BannerNone); break;
      case T::Dump: add(K::Dump).names = c.names; break;
      case T::Shot: add(K::Shot).file = c.file; break;
      case T::Quit:
        add(K::Quit);
        // Commands after a quit are dropped.
        t.frames = frame;
        return t;
    }
  }
  t.frames = frame;
  return t;
}

}  // namespace host
