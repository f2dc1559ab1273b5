// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/affine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

Affine Affine::rotationClockwise(double degrees) {
  // Most nodes are not turned: the sine and cosine of their 0 (with the sign of the zero the
  // sine would give), without working them out.
  if (degrees == 0) {
    const double s = std::copysign(0.0, -degrees);
    return {1, s, -s, 1, 0, 0};
  }
  double r = -degrees * std::numbers::pi / 180.0;
  double s = std::sin(r), co = std::cos(r);
  return {co, s, -s, co, 0, 0};
}

// A NaN or infinite determinant fails too, so inverse() does not divide by one.
bool Affine::invertible() const {
  double det = determinant();
  return std::isfinite(det) && std::fabs(det) > 1e-12;
}

Affine Affine::inverse() const {
  if (!invertible()) {
    // Sends everything to a point no box of the design space reaches.
    constexpr double far = 1e15;
    return {0, 0, 0, 0, far, far};
  }
  double det = determinant();
  double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The offset is undone after the linear part: scale 2 with tx 10 inverts to scale 0.5 with tx
  // -5.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Affine::applyRect(const Rect& r) const {
  Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.minX(), r.maxY()}),
               apply({r.maxX(), r.maxY()})};
  // Rotation or a negative scale can make any corner the extreme one, so all four are compared and
  // the size never comes out negative.
  double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
