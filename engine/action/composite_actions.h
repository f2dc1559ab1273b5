// SPDX-License-Identifier: GPL-3.0-or-later
// Actions made of actions: Sequence (one after another, leftover time passed on), Spawn (all at
// once; lasts as long as the longest), Repeat (n times, n up to 4294967295) and RepeatForever.
#pragma once

#include <memory>
#include <vector>

#include "engine/action/action.h"

namespace eng {

using ActionPtr = std::unique_ptr<FiniteTimeAction>;

namespace detail {
template <class... A>
std::vector<ActionPtr> actionList(A&&... actions) {
  std::vector<ActionPtr> v;
  v.reserve(sizeof...(actions));
  (v.push_back(std::forward<A>(actions)), ...);
  return v;
}
}  // namespace detail

class Sequence : public ActionInterval {
 public:
  template <class... A>
  static std::unique_ptr<Sequence> create(A&&... actions) {
    return std::make_unique<Sequence>(detail::actionList(std::forward<A>(actions)...));
  }
  explicit Sequence(std::vector<ActionPtr> actions);
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;

 private:
  std::vector<ActionPtr> actions_;
  std::vector<double> ends_;  // cumulative end time of each action
  size_t current_ = 0;        // first action not yet finished
  bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
 public:
  template <class... A>
  static std::unique_ptr<Spawn> create(A&&... actions) {
    return std::make_unique<Spawn>(detail::actionList(std::forward<A>(actions)...));
  }
  explicit Spawn(std::vector<ActionPtr> actions);
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override;

 private:
  std::vector<ActionPtr> actions_;
  std::vector<bool> finished_;
};

// Runs `inner` `times` times. An inner action that takes no time runs once a frame, so a
// huge count can never freeze the game.
class Repeat : public FiniteTimeAction {
 public:
  static std::unique_ptr<Repeat> create(ActionPtr inner, unsigned times) {
    return std::make_unique<Repeat>(std::move(inner), times);
  }
  Repeat(ActionPtr inner, unsigned times);
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override;
  void update(double t) override;
  void stop() override;

 private:
  ActionPtr inner_;
  unsigned times_;
  unsigned completed_ = 0;
};

// Runs `inner` again and again; never done.
class RepeatForever : public Action {
 public:
  static std::unique_ptr<RepeatForever> create(ActionPtr inner) {
    return std::make_unique<RepeatForever>(std::move(inner));
  }
  explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
  void startWithTarget(Node* target) override;
  double step(double dt) override;
  bool isDone() const override { return false; }
  void stop() override { inner_->stop(); }

 private:
  ActionPtr inner_;
};

}  // namespace eng
