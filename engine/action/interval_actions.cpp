// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/action/interval_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace eng {

// Works out a node's state from a progress value t, 0 at the start and 1 at the end.
// startWithTarget has to run before update, because it captures the values that update blends
// from. Moves and jumps also keep previous_, which lets them tell outside movement from their own.
void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->position();
  delta_ = to_ - start_;
}

void MoveTo::update(double t) {
  // With start 0 and delta 100, t = 0.5 puts the node at 50; if something then pushes it to 60,
  // start_ becomes 10 and t = 0.6 gives 70.
  start_ = start_ + (target()->position() - previous_);
  target()->setPosition(start_ + delta_ * t);
  previous_ = target()->position();
}

void MoveBy::startWithTarget(Node* target) {
  // Has to come first, as MoveTo derives delta_ from to_.
  to_ = target->position() + by_;
  MoveTo::startWithTarget(target);
}

void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = previous_ = target->position();
}

void JumpBy::update(double t) {
  // f is the progress within the current hop: with 2 jumps, t = 0.25 gives 0.5, the top of the
  // first.
  double f = std::fmod(t * jumps_, 1.0);
  if (t >= 1.0) f = 0;  // the last hop lands exactly
  double y = height_ * 4 * f * (1 - f);
  start_ = start_ + (target()->position() - previous_);
  target()->setPosition(start_ + Vec2{delta_.x * t, delta_.y * t + y});
  previous_ = target()->position();
}

void JumpTo::startWithTarget(Node* target) {
  delta_ = to_ - target->position();
  JumpBy::startWithTarget(target);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  fromX_ = target->scaleX();
  fromY_ = target->scaleY();
}

void ScaleTo::update(double t) { target()->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t); }

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->rotation();
  // The short way round: the difference brought into [-180, 180].
  double diff = std::fmod(to_ - from_, 360.0);
  // From 350 to 10 the difference is -340, which becomes 20, so the turn ends at 370. fmod stays
  // within ±360, so one correction is enough.
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  diff_ = diff;
}

void RotateTo::update(double t) { target()->setRotation(from_ + diff_ * t); }

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->rotation();
}

void RotateBy::update(double t) { target()->setRotation(from_ + by_ * t); }

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->opacity();
}

void FadeTo::update(double t) {
  double v = from_ + (double(to_) - from_) * t;
  // Clamped before narrowing: 256 would wrap to 0.
  target()->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v), 0l, 255l)));
}

// The base is initialised first, so files.size() is read before the list is moved away.
Animate::Animate(std::vector<std::string> files, double secondsPerFrame, unsigned loops)
    : ActionInterval(secondsPerFrame * double(files.size()) * double(loops ? loops : 1)),
      files_(std::move(files)),
      loops_(loops ? loops : 1) {}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  shown_ = -1;
}

void Animate::update(double t) {
  auto* sprite = dynamic_cast<Sprite*>(target());
  if (!sprite || files_.empty()) return;
  int n = static_cast<int>(files_.size());
  int frame;
  if (t >= 1.0) {
    // The modulo below would wrap to the first picture here.
    frame = n - 1;
  } else {
    double total = std::max(0.0, t) * n * loops_;
    // The epsilon keeps rounding just under a whole number from holding the earlier picture. With
    // 4 pictures and 2 loops, t = 0.625 gives 5, so frame 1.
    frame = static_cast<int>(std::floor(total + kTimeEpsilon)) % n;
  }
  if (frame != shown_) {
    sprite->setTexture(files_[frame]);
    shown_ = frame;
  }
}

void ProgressFromTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  bar_ = dynamic_cast<ProgressTarget*>(target);
}

void ProgressFromTo::update(double t) {
  if (bar_) bar_->setPercentage(from_ + (to_ - from_) * t);
}

void ProgressTo::startWithTarget(Node* target) {
  ProgressFromTo::startWithTarget(target);
  // Read after the base start, which sets bar_.
  from_ = bar_ ? bar_->percentage() : 0;
}

}  // namespace eng
