// SPDX-License-Identifier: GPL-3.0-or-later
// Affine: a 2D affine transform, p' = (a·x + c·y + tx, b·x + d·y + ty).
// Composition reads like function application: (A * B)(p) = A(B(p)).
#pragma once

#include "engine/base/rect.h"

namespace eng {

struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Affine identity() { return {}; }
  static constexpr Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static constexpr Affine scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Rotation by `degrees` clockwise on screen (the engine's rotation sense, y up).
  static Affine rotationClockwise(double degrees);

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr double determinant() const { return a * d - b * c; }
  // False when the transform squashes the plane (a scale of 0): it then has no inverse.
  bool invertible() const;
  // The inverse; for a transform that is not invertible, a transform that sends every point far
  // outside any box (never NaN or infinity), so hit tests through it fail.
  Affine inverse() const;
  // Axis-aligned box of the rectangle's four transformed corners.
  Rect applyRect(const Rect& r) const;
};

}  // namespace eng
