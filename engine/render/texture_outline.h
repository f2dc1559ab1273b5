// SPDX-License-Identifier: GPL-3.0-or-later
// TextureOutline: a convex polygon of a few corners around every pixel of a picture that can
// show, worked out once when a texture gets its pixels, so that drawing it can shade the
// polygon instead of the whole rectangle.
//
// - It encloses each texel with alpha > 0 widened by the reach of linear filtering: a sample
//   taken less than one texel from a texel's centre reads it, so the texel's square grown by
//   half a texel on every side. Everywhere outside it a sample reads alpha 0 (with nearest
//   sampling too), which under a blend whose source factor is the source alpha and whose
//   destination factor is one or one minus it leaves the pixel below as it was.
// - It lies inside the texture's rectangle and has at most kOutlineCorners corners, in order
//   around it, in the texture's pixels (x right, y down from the top-left corner).
// - Each corner more than the rectangle's four costs a triangle, and on a rasterizer in
//   software a triangle costs about as much as shading kOutlineCornerCost pixels; so of the
//   polygons tried the one whose saving less that cost is largest is kept, for a picture drawn
//   about one texel to a pixel (as the 1× and 2× sets are). Empty when none gains (small
//   pictures: a 64 × 64 disc saves about 580 texels with eight corners, less than its four
//   triangles more cost), for a picture of no visible pixel, and for an opaque one: those are
//   drawn as their rectangle.
#pragma once

#include <vector>

#include "engine/base/image.h"

namespace eng {

// The most corners: an octagon cuts about 16 % off a disc's square, twelve corners 18 %, for
// half as many triangles more again.
inline constexpr int kOutlineCorners = 8;
// What a triangle more costs, in pixels shaded: llvmpipe on one core spends about 2 µs setting
// up and binning a triangle, the time of 500 to 700 blended pixels (sprite benchmark).
inline constexpr double kOutlineCornerCost = 500;

struct OutlinePoint {
  double x = 0, y = 0;
};

struct TextureOutline {
  std::vector<OutlinePoint> corners;  // empty: the whole rectangle
  bool empty() const { return corners.empty(); }
};

// The outline of `image` (see above) with at most `maxCorners` corners, each corner past four
// costing `cornerCost` texels.
TextureOutline outlineOf(const Image& image, int maxCorners = kOutlineCorners, double cornerCost = kOutlineCornerCost);

// The area of a polygon given by its corners in order.
double outlineArea(const std::vector<OutlinePoint>& corners);

}  // namespace eng
