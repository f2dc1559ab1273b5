// SPDX-License-Identifier: GPL-3.0-or-later
// MarginFill: puts the finished design picture in its place in the output and fills the
// margins beside it (FramePlacement) with a soft, dimmed continuation of the picture's own
// edges, so that on a screen of another shape the scene seems to go on instead of ending at
// black bars.
//
// The softness is cheap and made from what was drawn: a copy of every fourth pixel of the
// picture, each way, is halved step by step, each step a linear-filtered copy (every texel
// the mean of four below it), until its longer side is at most kSoftSide pixels; that is
// stretched back up, linearly, to a quarter of the picture's size (smooth however the
// margins are sampled: the software renderer samples triangles nearest). Together these
// passes fill about a seventh of the picture's pixels. Each
// margin shows the band of the soft copy along its side of the picture, mirrored at the seam
// and stretched kStretch times outward, shaded from kSeamShade next to the picture to
// kOuterShade at the output's edge. The rest of the work is a fill of the margins and a copy
// of the picture; nothing is cleared.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/sdl/sdl_target_texture.h"
#include "engine/render/frame_placement.h"

namespace eng::sdl {

class MarginFill {
 public:
  static constexpr int kSoftSide = 16;
  static constexpr double kStretch = 3.0;
  static constexpr uint8_t kSeamShade = 200, kOuterShade = 120;

  // Draws into `output` (null: the window) the margins, then `picture` (a texture of the
  // size of placement.picture) at its place. False when a texture for the soft copy cannot
  // be made (the picture is shown all the same, on black).
  bool show(SDL_Renderer* renderer, SDL_Texture* output, SDL_Texture* picture, const FramePlacement& placement);

 private:
  // The soft copy of `picture` (w × h), or null.
  SDL_Texture* soften(SDL_Renderer* renderer, SDL_Texture* picture, int w, int h);

  std::vector<std::unique_ptr<TargetTexture>> steps_;
  TargetTexture soft_;
};

}  // namespace eng::sdl
