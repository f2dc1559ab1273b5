// SPDX-License-Identifier: GPL-3.0-or-later
// EventDispatcher: one-touch listeners and key listeners bound to nodes.
// - A touch's began goes to listeners in scene-graph order, the node drawn on top first; a
//   listener claims the touch by returning true. Moved, ended and cancelled go to the claimers
//   only. A claimer that swallows stops the began from reaching the listeners below.
// - A disabled listener receives nothing, even for a touch it claimed.
// - Listeners of nodes that are not part of the running scene receive nothing.
// - A move farther than kMoveStep from the touch's last point is delivered as a series of
//   moves along the straight line between them, none longer than kMoveStep and the last on the
//   point itself, so a listener that acts where the finger is (a rub) covers the path the
//   finger took however few frames carried it. At most kMoveStepsPerFrame such steps are made
//   between two newFrame() calls; past them a move is delivered whole, so a wild jump cannot
//   flood a frame. The series stops when the touch is no longer followed (a claimer ended or
//   reset it) or `goOn` says no (the director's dispatch switched off mid-series). Every step
//   but the last is marked `between`.
// - Key listeners hear key presses and releases; key code 6 is the back key.
// A listener dies with its node.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/vec2.h"

namespace eng {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

inline constexpr int kKeyBack = 6;

struct Touch {
  Vec2 location;  // design points
  Vec2 previous;  // location at the previous event of this touch
  Vec2 start;     // location at began
  // A step of a far move, short of its point (below): a listener that counts moves rather
  // than places (a rub that wears something down per move) skips it.
  bool between = false;
  Vec2 getLocation() const { return location; }
};

class TouchListener {
 public:
  std::function<bool(const Touch&)> onTouchBegan;
  std::function<void(const Touch&)> onTouchMoved;
  std::function<void(const Touch&)> onTouchEnded;
  std::function<void(const Touch&)> onTouchCancelled;

  void setSwallowTouches(bool s) { swallow_ = s; }
  bool swallowsTouches() const { return swallow_; }
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }

 private:
  bool swallow_ = false;
  bool enabled_ = true;
};

class KeyListener {
 public:
  std::function<void(int keyCode)> onKeyPressed;
  std::function<void(int keyCode)> onKeyReleased;
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }

 private:
  bool enabled_ = true;
};

class EventDispatcher {
 public:
  TouchListener* addTouchListener(Node* owner, std::unique_ptr<TouchListener> listener);
  KeyListener* addKeyListener(Node* owner, std::unique_ptr<KeyListener> listener);
  void removeListenersFor(const Node* owner);
  // Listeners owned by `owner` (for the dump's `enabled` field).
  std::vector<const TouchListener*> touchListenersOf(const Node* owner) const;

  static constexpr double kMoveStep = 4;  // design points
  static constexpr int kMoveStepsPerFrame = 512;

  // Delivers one touch event to the listeners of the tree under `root` (a far move in steps;
  // `goOn`, when given, is asked before each step after the first).
  void dispatchTouch(Node& root, TouchPhase phase, Vec2 location, const std::function<bool()>& goOn = {});
  // A new frame: the move steps' budget is full again.
  void newFrame() { stepsLeft_ = kMoveStepsPerFrame; }
  void dispatchKey(Node& root, int keyCode, bool pressed);
  // Forgets the touch in progress (its claimers get nothing more).
  void resetTouch();
  // Whether a live listener follows the touch in progress (it claimed its began).
  bool touchClaimed() const;

 private:
  template <class L>
  struct Bound {
    Node* owner;
    std::unique_ptr<L> listener;
    bool dead = false;
  };
  std::vector<Node*> ownersTopFirst(Node& root) const;
  bool isLive(const TouchListener* l) const;
  void compact();
  void deliver(TouchPhase phase, Vec2 location, bool between = false);

  std::vector<Bound<TouchListener>> touch_;
  std::vector<Bound<KeyListener>> keys_;
  std::vector<TouchListener*> claimers_;
  Touch current_;
  int dispatching_ = 0;
  int stepsLeft_ = kMoveStepsPerFrame;
};

}  // namespace eng
