// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/action/action.h"

#include <algorithm>

namespace eng {

void FiniteTimeAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  elapsed_ = 0;
  done_ = false;
}

double FiniteTimeAction::step(double dt) {
  if (done_) return dt;
  elapsed_ += dt;
  // Sixty summed steps of 1/60 may fall just short of 1.0; the tolerance still ends the action on
  // that frame. Zero durations end here, before the division below.
  if (duration_ <= 0 || elapsed_ >= duration_ - kTimeEpsilon) {
    update(1.0);
    done_ = true;
    return std::max(0.0, elapsed_ - duration_);
  }
  update(std::clamp(elapsed_ / duration_, 0.0, 1.0));
  return -1;
}

}  // namespace eng
