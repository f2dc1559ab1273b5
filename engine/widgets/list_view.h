// SPDX-License-Identifier: GPL-3.0-or-later
// ListView: a vertical scroll list. Its content size is the visible area; its children live in
// an inner container that the finger scrolls up and down.
//
// Contract:
// - Items are added to innerContainer() (or with addItem) in its own units, y up, (0, 0) at the
//   container's lower-left corner. The container is at least as large as the visible area.
// - At first, and whenever the visible or inner size changes, the top of the container is
//   aligned with the top of the visible area.
// - What is drawn of the children is clipped to the visible area, on screen.
// - A touch that begins inside the visible area is taken and swallowed. Once the finger has
//   moved more than kDragThreshold points vertically from where it began, the list follows it
//   and any Button inside the list being touched gets Cancelled. A tap (no drag) leaves the
//   buttons' Began + Ended alone.
// - On release the list glides on with the finger's speed and slows down; with bounce on it may
//   be pulled past an end (at half the finger's pace) and springs back, with bounce off it stops
//   at the ends. All motion is driven by the frame's dt.
// - The scroll bar (a thin bar on the right edge) shows while the list moves, at the scroll bar
//   opacity (0 = never drawn), and fades out shortly after.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/node.h"

namespace eng {

class ListView : public Node {
 public:
  static constexpr double kDragThreshold = 10;  // design points

  static std::unique_ptr<ListView> create() { return std::make_unique<ListView>(); }
  // Registers the list's touch listener with the running director.
  ListView();

  Node* innerContainer() const { return inner_; }
  template <class T>
  T* addItem(std::unique_ptr<T> item, int z = 0) {
    return inner_->addChild(std::move(item), z);
  }
  // The scrollable size of the content (at least the visible size).
  void setInnerContainerSize(Size s);
  Size innerContainerSize() const;

  void setBounceEnabled(bool on) { bounce_ = on; }
  void setScrollBarOpacity(uint8_t o) { barOpacity_ = o; }

  // The inner container's y: from (visible height − inner height) at the top, to 0 at the bottom.
  double scrollOffset() const;
  void jumpToTop();
  void jumpToBottom();
  // True while the finger drags the list or it still glides or springs back.
  bool isScrolling() const { return dragging_ || moving_; }
  // True when the design-space point lies inside the visible area.
  bool containsWorldPoint(Vec2 world) const;

  void update(double dt) override;
  void visit(Renderer& renderer, const Affine& parentToWorld) override;

 private:
  // Re-aligns the content when a size has changed since the last look.
  void layout() const;
  double minOffset() const;
  void setOffset(double y);
  void dragBy(double dy);
  void release();
  void cancelButtonTouches(Node& node);
  void drawScrollBar(Renderer& renderer, const Affine& nodeToWorld);

  Node* inner_ = nullptr;
  Size innerRequested_;
  mutable Size laidOutView_{-1, -1}, laidOutInner_{-1, -1};
  bool bounce_ = false;
  uint8_t barOpacity_ = 100;
  bool touching_ = false, dragging_ = false, moving_ = false;
  double velocity_ = 0;    // points per second, in the list's units
  double movedThisFrame_ = 0;
  double barAlpha_ = 0;    // 0..1, the scroll bar's fade
  double idleTime_ = 0;
};

}  // namespace eng
