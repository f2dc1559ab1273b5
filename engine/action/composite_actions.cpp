// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/action/composite_actions.h"

#include <algorithm>

namespace eng {

namespace {
// Runs actions inside actions by turning a composite's progress into that of its children.
// Sequence, Spawn and a Repeat whose inner action takes time work in update(t); RepeatForever
// steps its inner action itself. A child is started, advanced to 1 and then stopped, and since its
// callback may cancel the composite, that is checked before going on.
double totalDuration(const std::vector<ActionPtr>& v) {
  double d = 0;
  for (const auto& a : v) d += a->duration();
  return d;
}
double longestDuration(const std::vector<ActionPtr>& v) {
  double d = 0;
  for (const auto& a : v) d = std::max(d, a->duration());
  return d;
}
}  // namespace

// ------------------------------------------------------------------------------ Sequence

Sequence::Sequence(std::vector<ActionPtr> actions)
    : ActionInterval(totalDuration(actions)), actions_(std::move(actions)) {
  std::erase(actions_, nullptr);
  double end = 0;
  // A running total: children of 1, 0 and 2 seconds end at 1, 1 and 3.
  for (const auto& a : actions_) ends_.push_back(end += a->duration());
}

// Children are not started here but when their turn comes, so each records its start values after
// the one before has finished.
void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

// With children of 1 and 2 seconds, t = 0.5 is 1.5 s: the first finishes and the second is set to
// (1.5 - 1) / 2 = 0.25.
void Sequence::update(double t) {
  double now = t * duration_;
  while (current_ < actions_.size()) {
    FiniteTimeAction& a = *actions_[current_];
    if (!currentStarted_) {
      a.startWithTarget(target());
      currentStarted_ = true;
    }
    double start = current_ ? ends_[current_ - 1] : 0, end = ends_[current_];
    // Progress 1 finishes every remaining child, whatever the rounding of the summed times.
    if (t >= 1 || now >= end - kTimeEpsilon) {
      // This one ends within the step: it finishes and the rest of the time goes on.
      a.update(1);
      a.stop();
      ++current_;
      currentStarted_ = false;
      if (isCancelled()) return;  // a callback stopped this sequence
      continue;
    }
    a.update((now - start) / (end - start));
    return;
  }
}

void Sequence::stop() {
  // Finished children were stopped in update and later ones have not started, so at most one needs
  // it.
  if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
}

// --------------------------------------------------------------------------------- Spawn

Spawn::Spawn(std::vector<ActionPtr> actions) : ActionInterval(longestDuration(actions)), actions_(std::move(actions)) {
  std::erase(actions_, nullptr);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  finished_.assign(actions_.size(), false);
  for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::update(double t) {
  // With children of 1 and 2 seconds, t = 0.75 is 1.5 s: the first finishes, the second is at
  // 0.75.
  double now = t * duration_;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (finished_[i]) continue;
    FiniteTimeAction& a = *actions_[i];
    if (t >= 1 || now >= a.duration() - kTimeEpsilon) {
      a.update(1);
      a.stop();
      finished_[i] = true;
      if (isCancelled()) return;
    } else {
      a.update(now / a.duration());
    }
  }
}

void Spawn::stop() {
  for (size_t i = 0; i < actions_.size(); ++i)
    if (!finished_[i]) actions_[i]->stop();
}

// -------------------------------------------------------------------------------- Repeat

Repeat::Repeat(ActionPtr inner, unsigned times)
    : FiniteTimeAction(inner->duration() * static_cast<double>(times)), inner_(std::move(inner)), times_(times) {}

void Repeat::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  completed_ = 0;
  inner_->startWithTarget(target);
}

bool Repeat::isDone() const { return inner_->duration() > 0 ? FiniteTimeAction::isDone() : completed_ >= times_; }

double Repeat::step(double dt) {
  if (inner_->duration() > 0) return FiniteTimeAction::step(dt);
  // An inner action that takes no time: one run a frame.
  if (completed_ >= times_) return dt;
  inner_->update(1);
  inner_->stop();
  if (++completed_ >= times_) return dt;
  inner_->startWithTarget(target());
  return -1;
}

void Repeat::update(double t) {
  // Time counted in runs: 4 times at t = 0.625 is 2.5, so two runs are complete and the third is
  // half done.
  double now = t >= 1 ? static_cast<double>(times_) : t * static_cast<double>(times_);
  // The tolerance is in seconds, so it is converted to runs as well.
  double eps = kTimeEpsilon / inner_->duration();
  while (completed_ < times_ && now >= completed_ + 1.0 - eps) {
    inner_->update(1);
    inner_->stop();
    ++completed_;
    if (isCancelled()) return;
    if (completed_ < times_) inner_->startWithTarget(target());
  }
  if (completed_ < times_) inner_->update(now - completed_);
}

void Repeat::stop() {
  if (completed_ < times_) inner_->stop();
}

// ------------------------------------------------------------------------- RepeatForever

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

double RepeatForever::step(double dt) {
  // Such an action would hand back the whole dt each time, and the loop below would never end.
  if (inner_->duration() <= 0) {
    // An inner action that takes no time: one run a frame.
    inner_->update(1);
    inner_->stop();
    inner_->startWithTarget(target());
    return -1;
  }
  double left = inner_->step(dt);
  // With an inner action of 0.01 s and a dt of 0.0167, the first run leaves 0.0067 for the second.
  while (left >= 0 && !isCancelled()) {
    inner_->stop();
    inner_->startWithTarget(target());
    left = inner_->step(left);
  }
  return -1;
}

}  // namespace eng
