// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel density: how many output pixels one design point covers, and which baked set of
// pictures that calls for. Every picture is baked twice from the same vector drawing: the 1×
// set at its size in design points ("name.png") and the 2× set at twice that in each direction
// ("name@2x.png", beside it). The engine draws the set that matches the output, always at the
// design size, so a tablet's 2× screen or a large window gets sharp edges while layout, touch
// areas and dumps stay in design points.
//
// The baker and the engine share these few rules so that the names and the threshold cannot
// drift apart.
#pragma once

#include <algorithm>
#include <string>

namespace eng {

// The baked sets, smallest first.
inline constexpr int kPictureScales[] = {1, 2};

// Output pixels per design point for a frame of `pixelWidth` × `pixelHeight` showing the
// 768 × 1024 design space: the smaller of the two directions, so a picture never has fewer
// pixels than the output gives it in either.
inline double pixelsPerPoint(double pixelWidth, double pixelHeight) {
  return std::min(pixelWidth / 768.0, pixelHeight / 1024.0);
}

// The set to draw at `pixelsPerPoint`: 1× up to 1.25 (slightly enlarged 1× pictures still look
// sharp, and their memory is a quarter), 2× above.
inline int pictureScaleFor(double pixelsPerPoint) { return pixelsPerPoint <= 1.25 ? 1 : 2; }

// The file of the `scale` set for the 1× file `file`: "dir/duck.png" → "dir/duck@2x.png"
// (the suffix goes before the extension of the last path part; a name without one gets it at
// the end). Scale 1 is the file itself.
inline std::string scaledFileName(const std::string& file, int scale) {
  if (scale == 1) return file;
  const std::string suffix = "@" + std::to_string(scale) + "x";
  const size_t slash = file.find_last_of('/');
  const size_t dot = file.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return file + suffix;
  return file.substr(0, dot) + suffix + file.substr(dot);
}

}  // namespace eng
