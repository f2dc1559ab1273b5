// SPDX-License-Identifier: GPL-3.0-or-later
// RoundedBox: a plain-coloured rectangle with rounded corners, the size of its content, tinted
// by its colour and opacity; its position is its lower-left corner. The host's own pictures
// (the grown-ups gate, toasts) are made of these and of labels, so they need no image file.
#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace host {

class RoundedBox : public eng::Node {
 public:
  static std::unique_ptr<RoundedBox> create(eng::Size size, double radius, eng::Color3B color, uint8_t opacity = 255);
  RoundedBox() { setIgnoreAnchorForPosition(true); }

  void setRadius(double r) { radius_ = r; }
  double radius() const { return radius_; }
  void draw(eng::Renderer& renderer, const eng::Affine& nodeToWorld) override;

 private:
  double radius_ = 0;
};

}  // namespace host
