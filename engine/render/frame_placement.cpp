// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/frame_placement.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Fits the design picture into an output and converts points between the two. fit() settles the
// scale and the whole-pixel rectangle; margins and conversions then work from that rectangle, not
// from the scale, so they agree with its rounded sides. An output of 1001 × 1024 with a 768 × 1024
// design gives scale 1 and picture.x = 233 / 2 = 116, which leaves 117 pixels on the right.
FramePlacement FramePlacement::fit(Size output, Size design) {
  FramePlacement p;
  p.output = output;
  p.design = design;
  // Negated comparisons, so that a NaN side ends here too.
  if (!(output.width > 0) || !(output.height > 0) || !(design.width > 0) || !(design.height > 0)) {
    p.scale = 0;
    return p;
  }
  p.scale = std::min(output.width / design.width, output.height / design.height);
  const int outW = p.outputWidth(), outH = p.outputHeight();
  // At least one pixel, so a very thin output cannot round a side away; the inner max keeps the
  // clamp's bounds in order when the output itself rounds to 0.
  p.picture.w = std::clamp(static_cast<int>(std::lround(design.width * p.scale)), 1, std::max(1, outW));
  p.picture.h = std::clamp(static_cast<int>(std::lround(design.height * p.scale)), 1, std::max(1, outH));
  p.picture.x = (outW - p.picture.w) / 2;
  p.picture.y = (outH - p.picture.h) / 2;
  return p;
}

int FramePlacement::outputWidth() const { return static_cast<int>(std::lround(output.width)); }
int FramePlacement::outputHeight() const { return static_cast<int>(std::lround(output.height)); }

bool FramePlacement::hasMargins() const {
  return picture.x > 0 || picture.y > 0 || picture.w < outputWidth() || picture.h < outputHeight();
}

PixelRect FramePlacement::rightMargin() const {
  const int x = picture.x + picture.w;
  return {x, picture.y, outputWidth() - x, picture.h};
}

PixelRect FramePlacement::bottomMargin() const {
  const int y = picture.y + picture.h;
  return {picture.x, y, picture.w, outputHeight() - y};
}

Vec2 FramePlacement::unclamped(Vec2 p) const {
  if (picture.empty()) return {};
  // The y axis flips here: p.y = picture.y, the picture's top, gives design.height.
  return {(p.x - picture.x) / picture.w * design.width, (1.0 - (p.y - picture.y) / picture.h) * design.height};
}

std::optional<Vec2> FramePlacement::designPoint(Vec2 p) const {
  if (picture.empty() || p.x < picture.x || p.y < picture.y || p.x > picture.x + picture.w ||
      p.y > picture.y + picture.h)
    return std::nullopt;
  return unclamped(p);
}

Vec2 FramePlacement::clampedDesignPoint(Vec2 p) const {
  const Vec2 d = unclamped(p);
  return {std::clamp(d.x, 0.0, design.width), std::clamp(d.y, 0.0, design.height)};
}

Vec2 FramePlacement::outputPoint(Vec2 d) const {
  return {picture.x + d.x / design.width * picture.w, picture.y + (1.0 - d.y / design.height) * picture.h};
}

}  // namespace eng
