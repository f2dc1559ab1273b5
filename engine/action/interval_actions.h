// SPDX-License-Identifier: GPL-3.0-or-later
// The timed actions: wait, move, jump, scale, rotate, fade, frame animation, progress.
// Each captures its start values when it starts on its node.
// Moves and jumps stack: whatever else moved the node since their last step (another move or
// jump running at the same time, or setPosition) is carried along, so a jump in place on a
// node that is sliding somewhere hops along the slide instead of pinning it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/base/vec2.h"

namespace eng {

class DelayTime : public ActionInterval {
 public:
  static std::unique_ptr<DelayTime> create(double d) { return std::make_unique<DelayTime>(d); }
  using ActionInterval::ActionInterval;
  void update(double) override {}
};

class MoveTo : public ActionInterval {
 public:
  static std::unique_ptr<MoveTo> create(double d, Vec2 to) { return std::make_unique<MoveTo>(d, to); }
  MoveTo(double d, Vec2 to) : ActionInterval(d), to_(to) {}
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  Vec2 start_, to_, delta_;
  Vec2 previous_;  // where this action last put the node
};

class MoveBy : public MoveTo {
 public:
  static std::unique_ptr<MoveBy> create(double d, Vec2 by) { return std::make_unique<MoveBy>(d, by); }
  MoveBy(double d, Vec2 by) : MoveTo(d, {}), by_(by) {}
  void startWithTarget(Node* target) override;

 private:
  Vec2 by_;
};

// Moves by `delta` in `jumps` parabolic hops of `height` (offset = height·4·f·(1 − f) over each hop).
class JumpBy : public ActionInterval {
 public:
  static std::unique_ptr<JumpBy> create(double d, Vec2 delta, double height, int jumps) {
    return std::make_unique<JumpBy>(d, delta, height, jumps);
  }
  JumpBy(double d, Vec2 delta, double height, int jumps)
      : ActionInterval(d), delta_(delta), height_(height), jumps_(jumps > 0 ? jumps : 1) {}
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  Vec2 start_, delta_;
  Vec2 previous_;  // where this action last put the node
  double height_;
  int jumps_;
};

class JumpTo : public JumpBy {
 public:
  static std::unique_ptr<JumpTo> create(double d, Vec2 to, double height, int jumps) {
    return std::make_unique<JumpTo>(d, to, height, jumps);
  }
  JumpTo(double d, Vec2 to, double height, int jumps) : JumpBy(d, {}, height, jumps), to_(to) {}
  void startWithTarget(Node* target) override;

 private:
  Vec2 to_;
};

class ScaleTo : public ActionInterval {
 public:
  static std::unique_ptr<ScaleTo> create(double d, double s) { return std::make_unique<ScaleTo>(d, s, s); }
  static std::unique_ptr<ScaleTo> create(double d, double sx, double sy) {
    return std::make_unique<ScaleTo>(d, sx, sy);
  }
  ScaleTo(double d, double sx, double sy) : ActionInterval(d), toX_(sx), toY_(sy) {}
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  double fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Turns to an angle the short way round (never more than 180°).
class RotateTo : public ActionInterval {
 public:
  static std::unique_ptr<RotateTo> create(double d, double degrees) { return std::make_unique<RotateTo>(d, degrees); }
  RotateTo(double d, double degrees) : ActionInterval(d), to_(degrees) {}
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  double to_, from_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  static std::unique_ptr<RotateBy> create(double d, double degrees) { return std::make_unique<RotateBy>(d, degrees); }
  RotateBy(double d, double degrees) : ActionInterval(d), by_(degrees) {}
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  double by_, from_ = 0;
};

// Fades from the node's opacity at the start to `opacity`.
class FadeTo : public ActionInterval {
 public:
  static std::unique_ptr<FadeTo> create(double d, uint8_t opacity) { return std::make_unique<FadeTo>(d, opacity); }
  FadeTo(double d, uint8_t opacity) : ActionInterval(d), to_(opacity) {}
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  uint8_t to_;
  double from_ = 255;
};

// Shows the pictures `files` in turn on a Sprite, `secondsPerFrame` each, `loops` times
// (loops 0 = 1); ends showing the last picture.
class Animate : public ActionInterval {
 public:
  static std::unique_ptr<Animate> create(std::vector<std::string> files, double secondsPerFrame, unsigned loops = 1) {
    return std::make_unique<Animate>(std::move(files), secondsPerFrame, loops);
  }
  Animate(std::vector<std::string> files, double secondsPerFrame, unsigned loops);
  void startWithTarget(Node* target) override;
  void update(double t) override;

 private:
  std::vector<std::string> files_;
  unsigned loops_;
  int shown_ = -1;
};

// A node whose display is driven by a percentage 0..100 (progress bars).
class ProgressTarget {
 public:
  virtual ~ProgressTarget() = default;
  virtual void setPercentage(double percent) = 0;
  virtual double percentage() const = 0;
};

// Drives a ProgressTarget from `from` (ProgressTo: its percentage at the start) to `to`.
class ProgressFromTo : public ActionInterval {
 public:
  static std::unique_ptr<ProgressFromTo> create(double d, double from, double to) {
    return std::make_unique<ProgressFromTo>(d, from, to);
  }
  ProgressFromTo(double d, double from, double to) : ActionInterval(d), from_(from), to_(to) {}
  void startWithTarget(Node* target) override;
  void update(double t) override;

 protected:
  double from_, to_;
  ProgressTarget* bar_ = nullptr;
};

class ProgressTo : public ProgressFromTo {
 public:
  static std::unique_ptr<ProgressTo> create(double d, double to) { return std::make_unique<ProgressTo>(d, to); }
  ProgressTo(double d, double to) : ProgressFromTo(d, 0, to) {}
  void startWithTarget(Node* target) override;
};

}  // namespace eng
