// SPDX-License-Identifier: GPL-3.0-or-later
// Scheduler: timers per node, keyed, so scheduling a key again replaces it.
// - A repeating timer first fires once its interval has passed (or after its delay when one is
//   given), then every interval, `repeat` more times (Node::kRepeatForever: endless).
// - A one-shot timer with delay 0 fires on the next frame.
// - Timing follows the actions' rule: a timer set during frame F with interval d first fires
//   at frame F + 60·d. At most one firing per timer per frame.
// - A callback may unschedule itself or any other timer. Timers of nodes that are not part of
//   the running scene wait; a node's timers die with it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
 public:
  using Fn = std::function<void(double dt)>;

  void schedule(Node* target, const std::string& key, Fn fn, double interval, unsigned repeat, double delay,
                uint64_t frame);
  void unschedule(const Node* target, const std::string& key);
  void unscheduleAllFor(const Node* target);
  bool isScheduled(const Node* target, const std::string& key) const;
  void update(double dt, uint64_t frame);

 private:
  struct Timer {
    Node* target;
    std::string key;
    Fn fn;
    double interval;
    bool forever;
    uint64_t firingsLeft;
    double delay;
    double elapsed = 0;
    uint64_t addedFrame;
    bool ticked = false;
    bool firstDone = false;
    bool dead = false;
  };
  void compact();
  std::vector<Timer> timers_;
  bool updating_ = false;
};

}  // namespace eng
