// SPDX-License-Identifier: GPL-3.0-or-later
// Rect: an axis-aligned box given by its lower-left corner and its size.
// Hit tests include the edges; a box of zero width or height contains no point and meets nothing.
#pragma once

#include <algorithm>

#include "engine/base/vec2.h"

namespace eng {

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(double x, double y, double w, double h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

  constexpr double minX() const { return origin.x; }
  constexpr double minY() const { return origin.y; }
  constexpr double maxX() const { return origin.x + size.width; }
  constexpr double maxY() const { return origin.y + size.height; }
  constexpr double midX() const { return origin.x + size.width / 2; }
  constexpr double midY() const { return origin.y + size.height / 2; }
  constexpr bool empty() const { return !(size.width > 0) || !(size.height > 0); }

  constexpr bool containsPoint(Vec2 p) const {
    return !empty() && p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
  }
  constexpr bool intersectsRect(const Rect& o) const {
    return !empty() && !o.empty() && maxX() >= o.minX() && o.maxX() >= minX() && maxY() >= o.minY() &&
           o.maxY() >= minY();
  }
  // The part of this rectangle inside `o` (zero-sized where they do not meet).
  Rect intersection(const Rect& o) const {
    const double x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
    const double x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
