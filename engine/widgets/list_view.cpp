// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/widgets/list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/input/event_dispatcher.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/widgets/button.h"
#include "engine/widgets/widget_util.h"

namespace eng {

namespace {
constexpr double kFriction = 4.0;        // 1/s: the glide loses this share of its speed per second
constexpr double kStopSpeed = 5.0;       // points/s below which a glide stops
constexpr double kSpringRate = 12.0;     // 1/s: how fast an overscroll springs back
constexpr double kOverscrollBrake = 30;  // 1/s: how fast a glide past an end is stopped
constexpr double kPullResistance = 0.5;  // share of the finger's motion applied past an end
constexpr double kBarWidth = 4, kBarMargin = 2, kBarMinLength = 12;
constexpr double kBarHoldTime = 0.5, kBarFadeTime = 0.3;  // seconds
}  // namespace

ListView::ListView() {
  setSelfUpdating(true);  // gliding and springing back are stepped by the frame's dt
  inner_ = addChild(Node::create());
  auto listener = std::make_unique<TouchListener>();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](const Touch& t) {
    if (!isShownInTree(*this) || !containsWorldPoint(t.location)) return false;
    layout();
    touching_ = true;
    dragging_ = false;
    movedThisFrame_ = 0;
    if (moving_ && !(bounce_ && (scrollOffset() < minOffset() || scrollOffset() > 0))) {
      moving_ = false;  // a finger catches a gliding list
      velocity_ = 0;
    }
    return true;
  };
  listener->onTouchMoved = [this](const Touch& t) {
    if (!touching_) return;
    if (!dragging_) {
      if (std::abs(t.location.y - t.start.y) <= kDragThreshold) return;
      dragging_ = true;
      moving_ = false;
      velocity_ = 0;
      cancelButtonTouches(*inner_);
    }
    dragBy(convertToNodeSpace(t.location).y - convertToNodeSpace(t.previous).y);
  };
  listener->onTouchEnded = [this](const Touch&) { release(); };
  listener->onTouchCancelled = [this](const Touch&) { release(); };
  Director::get().events().addTouchListener(this, std::move(listener));
}

void ListView::setInnerContainerSize(Size s) {
  innerRequested_ = s;
  layout();
}

Size ListView::innerContainerSize() const {
  layout();
  return inner_->contentSize();
}

void ListView::layout() const {
  Size view = contentSize();
  if (view == laidOutView_ && innerRequested_ == laidOutInner_) return;
  laidOutView_ = view;
  laidOutInner_ = innerRequested_;
  inner_->setContentSize({std::max(view.width, innerRequested_.width), std::max(view.height, innerRequested_.height)});
  inner_->setPosition(0, view.height - inner_->contentSize().height);
}

double ListView::minOffset() const { return contentSize().height - inner_->contentSize().height; }

double ListView::scrollOffset() const {
  layout();
  return inner_->position().y;
}

void ListView::setOffset(double y) { inner_->setPosition(0, y); }

void ListView::jumpToTop() {
  layout();
  moving_ = false;
  velocity_ = 0;
  setOffset(minOffset());
}

void ListView::jumpToBottom() {
  layout();
  moving_ = false;
  velocity_ = 0;
  setOffset(0);
}

bool ListView::containsWorldPoint(Vec2 world) const { return hitsContent(*this, world); }

void ListView::dragBy(double dy) {
  layout();
  double lo = minOffset(), y = scrollOffset(), next = y + dy;
  if (bounce_) {
    // Past an end the content follows the finger at a reduced pace.
    if (next > 0)
      next = std::max(y, 0.0) + (next - std::max(y, 0.0)) * kPullResistance;
    else if (next < lo)
      next = std::min(y, lo) + (next - std::min(y, lo)) * kPullResistance;
  } else {
    next = std::clamp(next, lo, 0.0);
  }
  movedThisFrame_ += next - y;
  setOffset(next);
}

void ListView::release() {
  if (!touching_) return;
  touching_ = false;
  if (!dragging_) return;
  dragging_ = false;
  moving_ = true;  // glide, or spring back from an end; update() settles it
}

void ListView::cancelButtonTouches(Node& node) {
  for (Node* child : node.children()) {
    if (auto* b = dynamic_cast<Button*>(child); b && b->isTracking()) b->cancelTouch();
    cancelButtonTouches(*child);
  }
}

void ListView::update(double dt) {
  if (!(dt > 0)) return;
  layout();
  if (dragging_) {
    // The finger's speed, smoothed over the last frames, becomes the glide on release.
    velocity_ = 0.5 * velocity_ + 0.5 * (movedThisFrame_ / dt);
    movedThisFrame_ = 0;
  } else if (moving_) {
    double lo = minOffset(), y = scrollOffset();
    bool past = y < lo || y > 0;
    if (past && bounce_) {
      if ((y > 0 && velocity_ > 0) || (y < lo && velocity_ < 0)) {
        velocity_ *= std::exp(-kOverscrollBrake * dt);  // still heading outwards: brake hard
        if (std::abs(velocity_) < kStopSpeed) velocity_ = 0;
        setOffset(y + velocity_ * dt);
      } else {
        velocity_ = 0;
        double target = std::clamp(y, lo, 0.0);
        double next = y + (target - y) * std::min(1.0, kSpringRate * dt);
        if (std::abs(target - next) < 0.5) next = target;
        setOffset(next);
        if (next == target) moving_ = false;
      }
    } else {
      velocity_ *= std::exp(-kFriction * dt);
      double next = y + velocity_ * dt;
      if (!bounce_ && (next < lo || next > 0)) {
        next = std::clamp(next, lo, 0.0);
        velocity_ = 0;
      }
      setOffset(next);
      if (std::abs(velocity_) < kStopSpeed && next >= lo && next <= 0) {
        velocity_ = 0;
        moving_ = false;
      }
    }
  }
  // The scroll bar shows while the list moves and fades out after a short rest.
  if (isScrolling()) {
    barAlpha_ = 1;
    idleTime_ = 0;
  } else {
    idleTime_ += dt;
    if (idleTime_ > kBarHoldTime) barAlpha_ = std::max(0.0, barAlpha_ - dt / kBarFadeTime);
  }
}

void ListView::visit(Renderer& renderer, const Affine& parentToWorld) {
  if (!isVisible()) return;
  layout();
  Affine world = parentToWorld * nodeToParentTransform();
  Size s = contentSize();
  renderer.pushClip(world.applyRect(Rect(0, 0, s.width, s.height)));
  Node::visit(renderer, parentToWorld);
  drawScrollBar(renderer, world);
  renderer.popClip();
}

void ListView::drawScrollBar(Renderer& renderer, const Affine& m) {
  Size view = contentSize();
  double innerH = inner_->contentSize().height;
  double alpha = barOpacity_ * barAlpha_ * (opacity() / 255.0);
  if (alpha < 0.5 || innerH <= view.height || view.height <= 0) return;
  double length = std::max(kBarMinLength, view.height * view.height / innerH);
  double lo = minOffset();
  double scrolled = std::clamp((scrollOffset() - lo) / -lo, 0.0, 1.0);  // 0 at the top, 1 at the bottom
  double y = (view.height - length) * (1 - scrolled);
  Rect bar(view.width - kBarWidth - kBarMargin, y, kBarWidth, length);
  drawImageRect(renderer, m, nullptr, bar, UvRect{}, Color4B{52, 65, 85, static_cast<uint8_t>(std::lround(alpha))});
}

}  // namespace eng
