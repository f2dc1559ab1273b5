// SPDX-License-Identifier: GPL-3.0-or-later
// ActionManager: every running action of every node, stepped once a frame in the order they
// were started. Actions of nodes that are not part of the running scene wait.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/action/action.h"

namespace eng {

class ActionManager {
 public:
  // Starts `action` on `target` during frame `frame`; returns it.
  Action* add(Node* target, std::unique_ptr<Action> action, uint64_t frame);
  void removeAllFor(const Node* target);
  void removeByTag(const Node* target, int tag);
  int countFor(const Node* target) const;
  // Steps every action once; finished actions are dropped.
  void update(double dt, uint64_t frame);

 private:
  struct Entry {
    Node* target;
    std::unique_ptr<Action> action;
    uint64_t addedFrame;
    bool ticked = false;
    bool dead = false;
  };
  void kill(Entry& e);
  void compact();
  std::vector<Entry> entries_;
  bool updating_ = false;
};

}  // namespace eng
