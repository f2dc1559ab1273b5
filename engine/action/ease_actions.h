// SPDX-License-Identifier: GPL-3.0-or-later
// Easing wrappers: reshape the progress of the wrapped action ("back" easing overshoots by
// 1.70158; in-out scales it by 1.525).
#pragma once

#include <memory>

#include "engine/action/action.h"

namespace eng {

// Maps linear progress to eased progress and applies it to another action. The free functions are
// plain curves with value 0 at 0 and 1 at 1; the small structs bind one curve each to an
// EaseAction, which owns the action it wraps and forwards start, update and stop to it.
double easeBackIn(double t);
double easeBackOut(double t);
double easeBackInOut(double t);

// The wrapped action must accept progress below 0 or above 1, since the curve's value is passed on
// unclamped between the ends.
class EaseAction : public ActionInterval {
 public:
  EaseAction(std::unique_ptr<FiniteTimeAction> inner, double (*curve)(double));
  void startWithTarget(Node* target) override;
  void update(double t) override;
  void stop() override { inner_->stop(); }

 private:
  std::unique_ptr<FiniteTimeAction> inner_;
  // Called only for progress strictly between 0 and 1, where it must not be null.
  double (*curve_)(double);
};

struct EaseBackIn {
  static std::unique_ptr<EaseAction> create(std::unique_ptr<FiniteTimeAction> a) {
    return std::make_unique<EaseAction>(std::move(a), easeBackIn);
  }
};
struct EaseBackOut {
  static std::unique_ptr<EaseAction> create(std::unique_ptr<FiniteTimeAction> a) {
    return std::make_unique<EaseAction>(std::move(a), easeBackOut);
  }
};
struct EaseBackInOut {
  static std::unique_ptr<EaseAction> create(std::unique_ptr<FiniteTimeAction> a) {
    return std::make_unique<EaseAction>(std::move(a), easeBackInOut);
  }
};

}  // namespace eng
