// SPDX-License-Identifier: GPL-3.0-or-later
// PixelRect: a rectangle of whole pixels of a frame or picture, counted from its top-left
// corner, rows down.
#pragma once

#include <cstdint>

namespace eng {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool empty() const { return w <= 0 || h <= 0; }
  constexpr int64_t area() const { return empty() ? 0 : int64_t{w} * h; }
  constexpr int right() const { return x + w; }
  constexpr int bottom() const { return y + h; }
  constexpr bool intersects(const PixelRect& o) const {
    return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  PixelRect intersection(const PixelRect& o) const;
  // The smallest rectangle holding both (an empty one adds nothing).
  PixelRect united(const PixelRect& o) const;
  constexpr bool operator==(const PixelRect&) const = default;
};

}  // namespace eng
