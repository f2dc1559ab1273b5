// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace eng {

// Starts each action on its node before listing it, then steps the list by index once per update.
// Entries leave in two stages: they are first marked dead, then erased by compact once no update
// is running, so indexes hold while callbacks add or remove actions. Nodes are plain pointers that
// update dereferences, so a node's entries must be removed before it is destroyed.
Action* ActionManager::add(Node* target, std::unique_ptr<Action> action, uint64_t frame) {
  if (!target || !action) return nullptr;
  Action* raw = action.get();
  action->startWithTarget(target);
  entries_.push_back({target, std::move(action), frame});
  return raw;
}

void ActionManager::kill(Entry& e) {
  if (e.dead) return;
  // Marked before the two calls below, so a removal made from inside them finds the entry dead and
  // returns.
  e.dead = true;
  e.action->cancel();
  e.action->stop();
}

void ActionManager::removeAllFor(const Node* target) {
  for (auto& e : entries_)
    if (e.target == target) kill(e);
  compact();
}

void ActionManager::removeByTag(const Node* target, int tag) {
  for (auto& e : entries_)
    if (e.target == target && e.action->tag() == tag) {
      kill(e);
      break;
    }
  compact();
}

int ActionManager::countFor(const Node* target) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [&](const Entry& e) { return e.target == target && !e.dead; }));
}

void ActionManager::update(double dt, uint64_t frame) {
  updating_ = true;
  // By index: actions started by callbacks during the loop are appended and step this frame.
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].dead || !entries_[i].target->isRunning()) continue;
    Entry& e = entries_[i];
    double stepDt = dt;
    if (!e.ticked) {
      // The first step: no time has passed yet if it started during this very frame.
      e.ticked = true;
      // Added in frame 10 and first stepped in frame 10 gives 0; first stepped in frame 11 gives
      // the full dt.
      uint64_t since = std::max(e.addedFrame, e.target->runningSinceFrame());
      stepDt = frame > since ? dt : 0;
    }
    // The action itself stays put when the vector grows, so this pointer outlives the step while
    // `e` may dangle.
    Action* a = e.action.get();
    a->step(stepDt);
    Entry& after = entries_[i];  // the vector may have grown
    if (!after.dead && a->isDone()) {
      after.dead = true;
      a->stop();
    }
  }
  updating_ = false;
  compact();
}

void ActionManager::compact() {
  // During an update the erasing is left to the call at its end.
  if (updating_) return;
  std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace eng
