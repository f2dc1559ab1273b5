// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/child/assisted_pointer.h"

namespace host {

void AssistedPointer::touch(eng::TouchPhase phase, eng::Vec2 point) {
  using P = eng::TouchPhase;
  if (phase == P::Began) {
    down_ = true;
    downAt_ = point;
    strayed_ = false;
    pickUp_ = !held_;
    if (held_)
      moveTo(point);  // a tap lets go where it lands; a drag carries the touch from here
    else
      hold(point);
    return;
  }
  if (!down_) {
    if (phase == P::Moved && held_) moveTo(point);  // hover
    return;
  }
  if ((point - downAt_).length() > kTapSlop) strayed_ = true;
  if (phase == P::Moved) {
    if (held_) moveTo(point);
    return;
  }
  // The pointer's touch ended (or was cancelled).
  down_ = false;
  if (!held_) return;  // its hold has already ended (nothing took it, or it went idle)
  if (!pickUp_ && !strayed_ && phase == P::Ended)
    letGo(point, "tap");
  else
    moveTo(point);
}

void AssistedPointer::afterFrame(double dt, bool claimed) {
  if (!held_) return;
  if (!claimed) {
    letGo(at_, "unclaimed");
    return;
  }
  idle_ += dt;
  // A finger resting on the screen is not the pointer left alone.
  if (idle_ >= kIdleSeconds - 1e-9 && !down_) letGo(at_, "idle");
}

void AssistedPointer::release(const std::string& why) {
  if (held_) letGo(at_, why);
}

void AssistedPointer::hold(eng::Vec2 point) {
  held_ = true;
  at_ = point;
  idle_ = 0;
  trace_.emit("assist", {{"call", "hold"}, {"x", point.x}, {"y", point.y}});
  deliver_(eng::TouchPhase::Began, point);
}

void AssistedPointer::moveTo(eng::Vec2 point) {
  if (point.x == at_.x && point.y == at_.y) return;
  at_ = point;
  idle_ = 0;
  deliver_(eng::TouchPhase::Moved, point);
}

void AssistedPointer::letGo(eng::Vec2 point, const std::string& why) {
  held_ = false;
  trace_.emit("assist", {{"call", "let_go"}, {"why", why}, {"x", point.x}, {"y", point.y}});
  deliver_(eng::TouchPhase::Ended, point);
}

}  // namespace host
