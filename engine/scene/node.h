// SPDX-License-Identifier: GPL-3.0-or-later
// Node: an element of the scene graph.
//
// Contract (the game relies on it):
// - Node-to-parent = translate(position) · rotate · scale · translate(−anchor × contentSize).
//   A node that ignores its anchor for positioning (Layer, Scene) puts its lower-left corner at
//   its position; its anchor is then only the pivot of its scale and rotation.
// - Rotation is in degrees, positive = clockwise on screen. Opacity is 0..255.
// - Children draw in (z-order, order of arrival); negative z before the parent's own content.
//   Invisible nodes skip their subtree. Transform and visibility cascade, opacity and tint do not.
// - draw() and visit() draw everything the node shows through the renderer, every frame, from
//   the node's state at that moment: the director compares what is drawn from frame to frame to
//   find what changed (see DrawList), so no change needs reporting. A texture once drawn is
//   never written into: a new picture is a new texture.
// - A parent owns its children. removeFromParent() detaches a node at once (its actions,
//   timers and listeners stop) and destroys it at the end of the frame, never inside a callback.
// - Actions and timers of a node run only while the node is part of the running scene; they
//   start counting when it becomes so.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/affine.h"
#include "engine/base/color.h"
#include "engine/base/trace.h"

namespace eng {

class Action;
class Director;
class Renderer;

class Node {
 public:
  static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // --- hierarchy -------------------------------------------------------------------------
  // Takes ownership of `child` and returns it, typed, for the caller to keep.
  template <class T>
  T* addChild(std::unique_ptr<T> child, int z = 0) {
    T* raw = child.get();
    adopt(std::unique_ptr<Node>(std::move(child)), z);
    return raw;
  }
  template <class T>
  T* addChild(std::unique_ptr<T> child, int z, int tag) {
    T* raw = addChild(std::move(child), z);
    raw->setTag(tag);
    return raw;
  }
  // Detaches this node from its parent; it is destroyed at the end of the frame.
  void removeFromParent();
  Node* parent() const { return parent_; }
  // Children in drawing order.
  std::vector<Node*> children();
  size_t childCount() const { return children_.size(); }
  Node* childByName(const std::string& name) const;

  // --- properties --------------------------------------------------------------------------
  void setPosition(Vec2 p);
  void setPosition(double x, double y) { setPosition({x, y}); }
  Vec2 position() const { return position_; }
  void setAnchorPoint(Vec2 a) { anchor_ = a; }
  Vec2 anchorPoint() const { return anchor_; }
  void setContentSize(Size s) { contentSize_ = s; }
  Size contentSize() const { return contentSize_; }
  void setScale(double s) { scaleX_ = scaleY_ = finiteOr(s, scaleX_); }
  void setScale(double sx, double sy) { scaleX_ = finiteOr(sx, scaleX_); scaleY_ = finiteOr(sy, scaleY_); }
  void setScaleY(double s) { scaleY_ = finiteOr(s, scaleY_); }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  // Degrees, positive = clockwise on screen.
  void setRotation(double degrees) { rotation_ = finiteOr(degrees, rotation_); }
  double rotation() const { return rotation_; }
  void setLocalZOrder(int z);
  int localZOrder() const { return z_; }
  void setVisible(bool v) { visible_ = v; }
  bool isVisible() const { return visible_; }
  virtual void setOpacity(uint8_t o) { opacity_ = o; }
  uint8_t opacity() const { return opacity_; }
  virtual void setColor(Color3B c) { color_ = c; }
  Color3B color() const { return color_; }
  void setTag(int t) { tag_ = t; }
  int tag() const { return tag_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& name() const { return name_; }
  // Layers and scenes: position is the lower-left corner whatever the anchor.
  void setIgnoreAnchorForPosition(bool v) { ignoreAnchorForPosition_ = v; }
  bool ignoresAnchorForPosition() const { return ignoreAnchorForPosition_; }

  // --- geometry -------------------------------------------------------------------------
  Affine nodeToParentTransform() const;
  Affine nodeToWorldTransform() const;
  Affine worldToNodeTransform() const;
  // World (design space) → this node's space. Through a transform with no inverse (a scale
  // of 0) the result lies in no box, so hit tests fail; it is never NaN or infinite.
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  // The content rectangle under node-to-parent, in the parent's space.
  Rect boundingBox() const;

  // --- actions ---------------------------------------------------------------------------
  // Starts `action` on this node and returns it (owned by the director).
  Action* runAction(std::unique_ptr<Action> action);
  // Stops every action of this node; every property stays where it is.
  void stopAllActions();
  void stopActionByTag(int tag);
  int numberOfRunningActions() const;

  // --- timers ----------------------------------------------------------------------------
  using TimerFn = std::function<void(double dt)>;
  static constexpr unsigned kRepeatForever = 0xffffffffu;
  // Calls `fn` after `delay` (or, with delay 0, once `interval` has passed), then every
  // `interval`, `repeat` more times (kRepeatForever: endless). The same key replaces.
  void schedule(const std::string& key, TimerFn fn, double interval, unsigned repeat = kRepeatForever,
                double delay = 0);
  // Calls `fn` once after `delay`; delay 0 = the next frame.
  void scheduleOnce(const std::string& key, TimerFn fn, double delay);
  void scheduleEveryFrame(const std::string& key, TimerFn fn);
  void unschedule(const std::string& key);
  void unscheduleAll();
  bool isScheduled(const std::string& key) const;

  // --- life cycle --------------------------------------------------------------------------
  // True while the node is part of the running scene.
  bool isRunning() const { return running_; }
  // The frame at which the node last became part of the running scene.
  uint64_t runningSinceFrame() const { return runningSince_; }
  virtual void onEnter();
  virtual void onExit();

  // --- drawing and dumping -----------------------------------------------------------------
  // Draws the subtree under `parentToWorld`; override to clip or to draw children specially.
  virtual void visit(Renderer& renderer, const Affine& parentToWorld);
  // Draws this node's own content with `nodeToWorld`; plain nodes draw nothing.
  virtual void draw(Renderer& renderer, const Affine& nodeToWorld) {}
  // Adds the fields particular to this kind of node to a `node` dump line.
  virtual void dumpFields(Json& line) const {}
  // Called every frame, after timers, for nodes that animate themselves (particles,
  // skeletons) while running. Register with setSelfUpdating(true).
  virtual void update(double dt) {}
  void setSelfUpdating(bool on);

 protected:
  static double finiteOr(double v, double fallback);
  // Sorts children into drawing order when an insertion or z change has upset it.
  void sortChildren();

 private:
  friend class Director;
  void adopt(std::unique_ptr<Node> child, int z);
  std::unique_ptr<Node> release(Node* child);
  void setRunningRecursive(bool running);

  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  bool childrenDirty_ = false;
  uint64_t arrival_ = 0;   // this node's place among its siblings
  uint64_t arrivals_ = 0;  // children added so far
  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  double scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
  int z_ = 0;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_;
  int tag_ = -1;
  std::string name_;
  bool ignoreAnchorForPosition_ = false;
  bool running_ = false;
  bool selfUpdating_ = false;
  uint64_t runningSince_ = 0;
};

}  // namespace eng
