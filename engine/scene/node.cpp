// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/action.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace eng {

Node::Node() = default;

// The director must still have its services at this point, which is why ~Director makes itself
// current before it frees its scenes. onExit() is not called from here.
Node::~Node() {
  // Children first, so each can unregister itself while the director is still reachable.
  children_.clear();
  if (Director* d = Director::current()) d->forgetNode(this);
}

double Node::finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

// ---------------------------------------------------------------------------- hierarchy

void Node::adopt(std::unique_ptr<Node> child, int z) {
  if (!child) return;
  Node* raw = child.get();
  raw->parent_ = this;
  raw->z_ = z;
  // Siblings of equal z keep the order they were added in.
  raw->arrival_ = ++arrivals_;
  children_.push_back(std::move(child));
  childrenDirty_ = true;
  // Comes last, so the child's onEnter() already finds its parent, its z and its place in
  // children_.
  if (running_) raw->setRunningRecursive(true);
}

std::unique_ptr<Node> Node::release(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<Node> out = std::move(*it);
  // Erasing keeps the others in order, so childrenDirty_ need not change.
  children_.erase(it);
  out->parent_ = nullptr;
  // The child is already detached here: its onExit() sees no parent.
  if (out->running_) out->setRunningRecursive(false);
  return out;
}

void Node::removeFromParent() {
  if (!parent_) return;
  // The whole subtree has left the running state once release() returns, though its memory lasts
  // until the director drains its retired nodes. That lets a node remove itself from its own
  // callback.
  std::unique_ptr<Node> self = parent_->release(this);
  if (Director* d = Director::current()) d->retire(std::move(self));
  // Without a director there is no frame to wait for: `self` is destroyed here.
}

// Gives a copy of the pointers in drawing order, so a caller may add or remove children while
// walking it. The nodes stay owned by this one.
std::vector<Node*> Node::children() {
  sortChildren();
  std::vector<Node*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

// Looks at direct children only. If two share a name, the first in children_ wins, in whatever
// order they stand, as no sort is done here.
Node* Node::childByName(const std::string& name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// arrival_ stays as it was, so a node moved to another z and back takes its old place among its
// equals. The parent sorts again only when the order is next needed.
void Node::setLocalZOrder(int z) {
  if (z == z_) return;
  z_ = z;
  if (parent_) parent_->childrenDirty_ = true;
}

// Orders by z, then by arrival: children added with z 1, 0, 0 end up as second, third, first.
void Node::sortChildren() {
  if (!childrenDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
    return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
  });
  childrenDirty_ = false;
}

void Node::setPosition(Vec2 p) {
  // Each coordinate is checked alone: a NaN x keeps the old x while a good y is still taken.
  if (std::isfinite(p.x)) position_.x = p.x;
  if (std::isfinite(p.y)) position_.y = p.y;
}

// ----------------------------------------------------------------------------- geometry

Affine Node::nodeToParentTransform() const {
  // The product below works from right to left: pivot to the origin, scale, rotate, then move to
  // the position. A 100 × 40 node with anchor (0.5, 0.5) has its pivot at (50, 20); at position
  // (200, 100), unscaled and unrotated, its corner (0, 0) lands on (150, 80). With
  // ignoreAnchorForPosition_ the pivot is added back and the corner lands on (200, 100).
  Vec2 pivot{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
  Affine t = Affine::translation(position_.x, position_.y);
  if (ignoreAnchorForPosition_) t = t * Affine::translation(pivot.x, pivot.y);
  return t * Affine::rotationClockwise(rotation_) * Affine::scaling(scaleX_, scaleY_) *
         Affine::translation(-pivot.x, -pivot.y);
}

Affine Node::nodeToWorldTransform() const {
  Affine t = nodeToParentTransform();
  // Each ancestor goes on the left, as it applies after everything below it. Nothing is cached, so
  // the cost grows with the depth of the tree.
  for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
  return t;
}

// A scale of zero on this node or an ancestor flattens the transform, which then has no true
// inverse.
Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 world) const { return worldToNodeTransform().apply(world); }

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

// In the parent's space and from this node's content size alone: children that reach outside it
// are not counted.
Rect Node::boundingBox() const {
  return nodeToParentTransform().applyRect({0, 0, contentSize_.width, contentSize_.height});
}

// ------------------------------------------------------------------------------ actions

Action* Node::runAction(std::unique_ptr<Action> action) {
  // Starting an action or a timer needs a director, hence get(). Stopping and asking use current()
  // and do nothing, or answer 0 or false, when there is none.
  Director& d = Director::get();
  return d.actions().add(this, std::move(action), d.frame());
}

void Node::stopAllActions() {
  if (Director* d = Director::current()) d->actions().removeAllFor(this);
}

void Node::stopActionByTag(int tag) {
  if (Director* d = Director::current()) d->actions().removeByTag(this, tag);
}

int Node::numberOfRunningActions() const {
  Director* d = Director::current();
  return d ? d->actions().countFor(this) : 0;
}

// ------------------------------------------------------------------------------- timers

void Node::schedule(const std::string& key, TimerFn fn, double interval, unsigned repeat, double delay) {
  Director& d = Director::get();
  d.scheduler().schedule(this, key, std::move(fn), interval, repeat, delay, d.frame());
}

void Node::scheduleOnce(const std::string& key, TimerFn fn, double delay) {
  Director& d = Director::get();
  // Interval 0 and repeat 0 make a single firing after `delay`; scheduleEveryFrame() passes
  // kRepeatForever instead.
  d.scheduler().schedule(this, key, std::move(fn), 0, 0, delay, d.frame());
}

void Node::scheduleEveryFrame(const std::string& key, TimerFn fn) {
  schedule(key, std::move(fn), 0, kRepeatForever, 0);
}

void Node::unschedule(const std::string& key) {
  if (Director* d = Director::current()) d->scheduler().unschedule(this, key);
}

void Node::unscheduleAll() {
  if (Director* d = Director::current()) d->scheduler().unscheduleAllFor(this);
}

bool Node::isScheduled(const std::string& key) const {
  Director* d = Director::current();
  return d && d->scheduler().isScheduled(this, key);
}

// ---------------------------------------------------------------------------- life cycle

void Node::onEnter() {}
void Node::onExit() {}

void Node::setRunningRecursive(bool running) {
  // Guards against entering or leaving twice. A child added in onEnter() is started by adopt(), as
  // running_ is already true; the loop below then meets it again and returns here.
  if (running_ == running) return;
  running_ = running;
  if (running) {
    // Set before onEnter(), which can therefore rely on it.
    if (Director* d = Director::current()) runningSince_ = d->frame();
    onEnter();
  } else {
    onExit();
  }
  // Children follow their parent both in entering and in leaving. The loop walks children_ itself,
  // so a child's onEnter() or onExit() must leave its siblings' list alone.
  for (auto& c : children_) c->setRunningRecursive(running);
}

void Node::setSelfUpdating(bool on) {
  if (selfUpdating_ == on) return;
  selfUpdating_ = on;
  if (Director* d = Director::current()) d->setSelfUpdating(this, on);
}

// ------------------------------------------------------------------------------ drawing

void Node::visit(Renderer& renderer, const Affine& parentToWorld) {
  // Hides the whole subtree, but only from drawing: the nodes stay running.
  if (!visible_) return;
  Affine world = parentToWorld * nodeToParentTransform();
  // The two loops below split children_ at the first z that is not negative, which needs the
  // sorted order. With children at z -1, 0 and 2 the drawing order is -1, this node, 0, 2.
  sortChildren();
  size_t i = 0;
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, world);
  draw(renderer, world);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, world);
}

}  // namespace eng
