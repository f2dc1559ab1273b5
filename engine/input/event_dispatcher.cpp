// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/scene/node.h"

namespace eng {

// Takes ownership and returns a plain pointer, which stays good while touch_ grows because the
// listener lives on the heap. With a null owner or listener nothing is added and the result is
// null.
TouchListener* EventDispatcher::addTouchListener(Node* owner, std::unique_ptr<TouchListener> listener) {
  if (!owner || !listener) return nullptr;
  TouchListener* raw = listener.get();
  touch_.push_back({owner, std::move(listener)});
  return raw;
}

KeyListener* EventDispatcher::addKeyListener(Node* owner, std::unique_ptr<KeyListener> listener) {
  if (!owner || !listener) return nullptr;
  KeyListener* raw = listener.get();
  keys_.push_back({owner, std::move(listener)});
  return raw;
}

void EventDispatcher::removeListenersFor(const Node* owner) {
  for (auto& b : touch_)
    if (b.owner == owner) {
      // Marked, not erased: this may be called from one of the listener's own callbacks, and
      // destroying it then would destroy the function being run. compact() erases it when no
      // dispatch is running.
      b.dead = true;
      std::erase(claimers_, b.listener.get());
    }
  for (auto& b : keys_)
    if (b.owner == owner) b.dead = true;
  compact();
}

std::vector<const TouchListener*> EventDispatcher::touchListenersOf(const Node* owner) const {
  std::vector<const TouchListener*> out;
  for (const auto& b : touch_)
    if (!b.dead && b.owner == owner) out.push_back(b.listener.get());
  return out;
}

// Children with a negative z come before their parent, the others after it. Parent P with children
// A (-1) and B (0) gives A, P, B, reversed to B, P, A. The split relies on children() being in z
// order.
std::vector<Node*> EventDispatcher::ownersTopFirst(Node& root) const {
  // Drawing order, then reversed: the node drawn last (on top) is asked first.
  std::vector<Node*> order;
  std::function<void(Node&)> walk = [&](Node& n) {
    std::vector<Node*> kids = n.children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) walk(*kids[i]);
    order.push_back(&n);
    for (; i < kids.size(); ++i) walk(*kids[i]);
  };
  walk(root);
  std::reverse(order.begin(), order.end());
  return order;
}

void EventDispatcher::dispatchTouch(Node& root, TouchPhase phase, Vec2 location, const std::function<bool()>& goOn) {
  // A count, not a flag: a callback may start another dispatch, and dead listeners must stay in
  // memory until the outermost one ends.
  ++dispatching_;
  if (phase == TouchPhase::Began) {
    claimers_.clear();
    current_ = Touch{location, location, location};
    // Listeners in top-first order; several listeners of one node keep the order they were added.
    std::vector<TouchListener*> asked;
    // The list is complete before the first callback runs, since a callback may add listeners and
    // so move the elements of touch_. A listener added during a began is not asked about it.
    for (Node* owner : ownersTopFirst(root)) {
      if (!owner->isRunning()) continue;
      for (auto& b : touch_)
        if (!b.dead && b.owner == owner) asked.push_back(b.listener.get());
    }
    for (TouchListener* l : asked) {
      // Checked again for each listener, as an earlier callback may have removed or disabled it.
      if (!isLive(l) || !l->isEnabled() || !l->onTouchBegan) continue;
      if (l->onTouchBegan(current_)) {
        claimers_.push_back(l);
        if (l->swallowsTouches()) break;
      }
    }
  } else if (phase == TouchPhase::Moved) {
    const Vec2 from = current_.location, way = location - from;
    // A move of 10 points gives ceil(10 / 4) = 3 steps, each 3.33 points long.
    const double wanted = std::ceil(std::hypot(way.x, way.y) / kMoveStep);
    // The budget is compared as a double before the cast, so an infinite or huge distance is
    // delivered whole and never converted to int. A touch nobody claimed is not split.
    const int steps = touchClaimed() && wanted > 1 && wanted - 1 <= stepsLeft_ ? static_cast<int>(wanted) : 1;
    // Only the extra steps are charged: three steps cost 2, a plain move costs nothing.
    stepsLeft_ -= steps - 1;
    for (int i = 1; i <= steps; ++i) {
      // Cut short, the touch stays where its listeners last saw it.
      if (i > 1 && ((goOn && !goOn()) || !touchClaimed())) break;
      // The last step passes the point itself, so rounding in the interpolation cannot miss it.
      if (i == steps)
        deliver(phase, location);
      else
        deliver(phase, from + way * (static_cast<double>(i) / steps), true);
    }
  } else {
    deliver(phase, location);
    claimers_.clear();
  }
  --dispatching_;
  compact();
}

// Shifts the touch's position first, so `previous` is the last delivered point, then calls the
// claimers.
void EventDispatcher::deliver(TouchPhase phase, Vec2 location, bool between) {
  current_.previous = current_.location;
  current_.location = location;
  current_.between = between;
  // A copy, because a callback may remove listeners or reset the touch, which changes claimers_
  // during the loop.
  std::vector<TouchListener*> claimers = claimers_;
  for (TouchListener* l : claimers) {
    if (!isLive(l) || !l->isEnabled()) continue;
    const auto& fn = phase == TouchPhase::Moved   ? l->onTouchMoved
                     : phase == TouchPhase::Ended ? l->onTouchEnded
                                                  : l->onTouchCancelled;
    if (fn) fn(current_);
  }
}

bool EventDispatcher::touchClaimed() const {
  return std::any_of(claimers_.begin(), claimers_.end(), [this](const TouchListener* l) { return isLive(l); });
}

void EventDispatcher::dispatchKey(Node& root, int keyCode, bool pressed) {
  ++dispatching_;
  std::vector<KeyListener*> asked;
  for (Node* owner : ownersTopFirst(root)) {
    if (!owner->isRunning()) continue;
    for (auto& b : keys_)
      if (!b.dead && b.owner == owner) asked.push_back(b.listener.get());
  }
  for (KeyListener* l : asked) {
    // The pointer is looked up among the bound listeners before use, since an earlier key callback
    // may have removed it.
    bool live = std::any_of(keys_.begin(), keys_.end(),
                            [&](const auto& b) { return !b.dead && b.listener.get() == l; });
    if (!live || !l->isEnabled()) continue;
    const auto& fn = pressed ? l->onKeyPressed : l->onKeyReleased;
    if (fn) fn(keyCode);
  }
  --dispatching_;
  compact();
}

void EventDispatcher::resetTouch() { claimers_.clear(); }

bool EventDispatcher::isLive(const TouchListener* l) const {
  return std::any_of(touch_.begin(), touch_.end(), [&](const auto& b) { return !b.dead && b.listener.get() == l; });
}

// Does nothing during a dispatch; each dispatch calls it after lowering the count, so the
// outermost one does the erasing.
void EventDispatcher::compact() {
  if (dispatching_) return;
  std::erase_if(touch_, [](const auto& b) { return b.dead; });
  std::erase_if(keys_, [](const auto& b) { return b.dead; });
}

}  // namespace eng
