// SPDX-License-Identifier: GPL-3.0-or-later
// Action: something that changes a node over time. An action belongs to one node and is
// stepped by the ActionManager every frame while its node is part of the running scene.
//
// Timing rule: the first step of an action comes with dt = 0 when it is started before the
// actions step of a frame, else with that frame's dt, so an action of d seconds started
// during frame F ends at frame F + 60·d exactly. Inside a Sequence or Repeat, the time left
// over when one action ends passes to the next in the same frame; instant actions in a row run
// in the same frame.
#pragma once

#include <memory>

namespace eng {

class Node;

class Action {
 public:
  virtual ~Action() = default;
  Action() = default;
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  // Binds the action to `target` and records the start values it needs.
  virtual void startWithTarget(Node* target) {
    target_ = target;
    cancelled_ = false;
  }
  // Advances by `dt` seconds. Returns the time left over once the action has ended (>= 0),
  // or a negative number while it still runs.
  virtual double step(double dt) = 0;
  virtual bool isDone() const = 0;
  // Called once the action has ended (composites call it on their children).
  virtual void stop() {}
  // Marks the action as stopped from outside (Node::stopAllActions and friends).
  void cancel() { cancelled_ = true; }
  Node* target() const { return target_; }
  int tag() const { return tag_; }
  void setTag(int t) { tag_ = t; }
  // True once cancelled: composites stop running their children.
  bool isCancelled() const { return cancelled_; }

 private:
  Node* target_ = nullptr;
  int tag_ = -1;
  bool cancelled_ = false;
};

// An action with a known duration: drives its progress t in [0, 1] through update(t).
class FiniteTimeAction : public Action {
 public:
  explicit FiniteTimeAction(double duration) : duration_(duration > 0 ? duration : 0) {}
  double duration() const { return duration_; }
  // Sets the state at progress t (0 = start, 1 = end; easing may go slightly beyond).
  virtual void update(double t) = 0;

  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return done_; }
  double elapsed() const { return elapsed_; }

 protected:
  double duration_;

 private:
  double elapsed_ = 0;
  bool done_ = false;
};

// Lasts a duration > 0 (an interval); the base of every timed action.
class ActionInterval : public FiniteTimeAction {
 public:
  using FiniteTimeAction::FiniteTimeAction;
};

// Takes no time: runs once, with the whole dt left over.
class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant() : FiniteTimeAction(0) {}
};

// Time comparisons allow for the rounding of summed 1/60 steps.
inline constexpr double kTimeEpsilon = 1e-7;

}  // namespace eng
