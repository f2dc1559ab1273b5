// SPDX-License-Identifier: GPL-3.0-or-later
// FramePlacement: where the design picture (768 × 1024 points, Director::kDesignSize) lies in an output of W × H
// pixels (a window, a screen, a picture file). It is shown as large as it fits with its
// proportions kept, centred; what is left over on two opposite sides are the margins, which
// the renderer fills from the picture's edges (none on a 3:4 output).
//
// Output coordinates are counted from the output's top-left corner, y down, as windows and
// pictures count them; design points from the picture's bottom-left corner, y up.
// - scale: output pixels per design point, min(W / 768, H / 1024), the same both ways: the
//   figure that picks the set of baked pictures (pixelsPerPoint, engine/base/pixel_density.h).
// - picture: the picture's rectangle in whole pixels: its sides are the design sides times
//   `scale`, rounded, and it is centred (an odd pixel left over goes to the right or bottom).
// - designPoint(p): the design point shown at output point p; none in a margin. A touch that
//   begins there goes nowhere. clampedDesignPoint(p): the nearest point of the picture, for a
//   touch that began in it and wandered out into a margin.
// Any unit works for the output as long as W, H and p share it (window points or pixels).
#pragma once

#include <optional>

#include "engine/base/pixel_rect.h"
#include "engine/base/vec2.h"

namespace eng {

struct FramePlacement {
  Size output;
  Size design;
  double scale = 1;
  PixelRect picture;

  // The placement of `design` in `output` (an empty output gives an empty picture and
  // scale 0).
  static FramePlacement fit(Size output, Size design);

  // True when the picture does not cover the whole output.
  bool hasMargins() const;
  // The bands beside the picture's four sides, each as long as that side and possibly empty.
  // Only one pair is ever wider than nothing, so together they are the margins.
  PixelRect leftMargin() const { return {0, picture.y, picture.x, picture.h}; }
  PixelRect rightMargin() const;
  PixelRect topMargin() const { return {picture.x, 0, picture.w, picture.y}; }
  PixelRect bottomMargin() const;

  std::optional<Vec2> designPoint(Vec2 outputPoint) const;
  Vec2 clampedDesignPoint(Vec2 outputPoint) const;
  // Where a design point is shown in the output (the inverse of designPoint).
  Vec2 outputPoint(Vec2 designPoint) const;

 private:
  int outputWidth() const;
  int outputHeight() const;
  Vec2 unclamped(Vec2 outputPoint) const;
};

}  // namespace eng
