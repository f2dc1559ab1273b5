// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/child/focus_ring.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/grownups/rounded_box.h"

namespace host {

namespace {
constexpr double kScreenW = 768, kScreenH = 1024;
constexpr eng::Color3B kEdgeColor{20, 16, 40}, kBandColor{255, 214, 0}, kHeldColor{64, 200, 255};
}

FocusRing::FocusRing() : root_(eng::Node::create()) {
  for (size_t i = 0; i < bars_.size(); ++i) bars_[i] = root_->addChild(RoundedBox::create({0, 0}, 0, kEdgeColor));
}

FocusRing::~FocusRing() = default;

void FocusRing::show(std::optional<eng::Rect> box, bool holding) {
  box_ = box;
  holding_ = holding;
}

void FocusRing::draw(eng::Renderer& renderer) {
  if (!box_) return;
  const double breath = kBreath * 0.5 * (1 - std::cos(2 * std::numbers::pi * clock_ / kBreathSeconds));
  for (int layer = 0; layer < 2; ++layer) {
    // The dark edges stand kEdge round the band on both sides.
    const double out = kGap + breath + kBand + (layer == 0 ? kEdge : 0);
    const double width = kBand + (layer == 0 ? 2 * kEdge : 0);
    // Kept on the screen, so an item at its edge (a page arrow) is ringed on every side.
    const eng::Rect& b = *box_;
    const double inset = layer == 0 ? 0 : kEdge;
    const double x0 = std::max(b.minX() - out, inset), y0 = std::max(b.minY() - out, inset);
    const double w = std::min(b.maxX() + out, kScreenW - inset) - x0, h = std::min(b.maxY() + out, kScreenH - inset) - y0;
    const eng::Rect sides[4] = {{x0, y0, w, width},
                                {x0, y0 + h - width, w, width},
                                {x0, y0 + width, width, h - 2 * width},
                                {x0 + w - width, y0 + width, width, h - 2 * width}};
    for (int s = 0; s < 4; ++s) {
      RoundedBox* bar = bars_[layer * 4 + s];
      bar->setColor(layer == 0 ? kEdgeColor : holding_ ? kHeldColor : kBandColor);
      bar->setRadius(width / 2);
      bar->setPosition(sides[s].origin);
      bar->setContentSize(sides[s].size);
    }
  }
  root_->visit(renderer, eng::Affine::identity());
}

}  // namespace host
