// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/pixel_rect.h"

#include <algorithm>

namespace eng {

// Overlap and bounding box of pixel rectangles, both worked out from edges and turned back into
// corner and size; rectangles that do not meet give a zero width or height, not a negative one.
PixelRect PixelRect::intersection(const PixelRect& o) const {
  int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  int x1 = std::min(right(), o.right()), y1 = std::min(bottom(), o.bottom());
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect PixelRect::united(const PixelRect& o) const {
  if (o.empty()) return *this;
  if (empty()) return o;
  int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  int x1 = std::max(right(), o.right()), y1 = std::max(bottom(), o.bottom());
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
