// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/action/ease_actions.h"

namespace eng {

namespace {
// Shapes progress with cubic curves that leave the 0..1 range and feeds the result to a wrapped
// action. The wrapper takes its duration from the inner action and starts it on the same node.
constexpr double kOvershoot = 1.70158;
}

double easeBackIn(double t) { return t * t * ((kOvershoot + 1) * t - kOvershoot); }

// easeBackIn mirrored, 1 - easeBackIn(1 - t): at 0.5 it gives about 1.088 where easeBackIn gives
// -0.088.
double easeBackOut(double t) {
  t -= 1;
  return t * t * ((kOvershoot + 1) * t + kOvershoot) + 1;
}

double easeBackInOut(double t) {
  constexpr double s = kOvershoot * 1.525;
  t *= 2;
  // Each half is a full curve scaled to half height, so the two meet at 0.5.
  if (t < 1) return (t * t * ((s + 1) * t - s)) / 2;
  t -= 2;
  return (t * t * ((s + 1) * t + s)) / 2 + 1;
}

EaseAction::EaseAction(std::unique_ptr<FiniteTimeAction> inner, double (*curve)(double))
    : ActionInterval(inner->duration()), inner_(std::move(inner)), curve_(curve) {}

void EaseAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void EaseAction::update(double t) {
  // The ends are exact whatever the curve's rounding.
  inner_->update(t <= 0 ? 0 : t >= 1 ? 1 : curve_(t));
}

}  // namespace eng
