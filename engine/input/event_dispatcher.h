// SPDX-License-Identifier: GPL-3.0-or-later
// EventDispatcher: one-touch listeners and key listeners bound to nodes.
// - A touch's began goes to listeners in scene-graph order, the node drawn on top first; a
//   listener claims the touch by returning true. Moved, ended and cancelled go to the claimers
//   only. A claimer that swallows stops the began from reaching the listeners below.
// - A disabled listener receives nothing, even for a touch it claimed.
// - Listeners of nodes that are not part of the running scene receive nothing.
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
  Vec2 location;   // design points
  Vec2 previous;   // location at the previous event of this touch
  Vec2 start;      // location at began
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

  // Delivers one touch event to the listeners of the tree under `root`.
  void dispatchTouch(Node& root, TouchPhase phase, Vec2 location);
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

  std::vector<Bound<TouchListener>> touch_;
  std::vector<Bound<KeyListener>> keys_;
  std::vector<TouchListener*> claimers_;
  Touch current_;
  int dispatching_ = 0;
};

}  // namespace eng
