// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sched/scheduler.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/scene/node.h"

namespace eng {

void Scheduler::schedule(Node* target, const std::string& key, Fn fn, double interval, unsigned repeat, double delay,
                         uint64_t frame) {
  if (!target || !fn) return;
  unschedule(target, key);
  bool forever = repeat == Node::kRepeatForever;
  timers_.push_back({target, key, std::move(fn), std::max(0.0, interval), forever, uint64_t(repeat) + 1,
                     std::max(0.0, delay), 0, frame});
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
  for (auto& t : timers_)
    if (t.target == target && t.key == key) t.dead = true;
  compact();
}

void Scheduler::unscheduleAllFor(const Node* target) {
  for (auto& t : timers_)
    if (t.target == target) t.dead = true;
  compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return !t.dead && t.target == target && t.key == key; });
}

void Scheduler::update(double dt, uint64_t frame) {
  updating_ = true;
  for (size_t i = 0; i < timers_.size(); ++i) {
    Timer& t = timers_[i];
    if (t.dead || !t.target->isRunning()) continue;
    double stepDt = dt;
    if (!t.ticked) {
      t.ticked = true;
      uint64_t since = std::max(t.addedFrame, t.target->runningSinceFrame());
      stepDt = frame > since ? dt : 0;
    }
    t.elapsed += stepDt;
    // The first firing waits for the delay when there is one, else for the interval; a
    // one-shot (interval 0, no repeats) with delay 0 fires at the first frame with time in it.
    double due = !t.firstDone && t.delay > 0 ? t.delay : t.interval;
    bool fires = t.elapsed >= due - kTimeEpsilon && (stepDt > 0 || due > 0);
    if (!fires) continue;
    t.elapsed = std::max(0.0, std::min(t.elapsed - due, t.interval - kTimeEpsilon));
    t.firstDone = true;
    if (!t.forever && --t.firingsLeft == 0) t.dead = true;
    Fn fn = t.fn;  // the callback may replace or remove this very timer
    fn(stepDt);
  }
  updating_ = false;
  compact();
}

void Scheduler::compact() {
  if (updating_) return;
  std::erase_if(timers_, [](const Timer& t) { return t.dead; });
}

}  // namespace eng
