// SPDX-License-Identifier: GPL-3.0-or-later
// Damage: where two frames drawn from two draw lists can differ.
//
// The calls the two lists share in the same order are matched (equal calls, taken in the
// order they come; the longest chain of them kept in order on both sides); every other call,
// of either list, damages its box. A pixel outside every damaged box is covered by the same
// calls in the same order in both frames, so it comes out the same: those pixels can be kept.
// The boxes are then merged into a few rectangles: two merge when their union adds at most
// `slack` pixels to the two apart (what drawing one more rectangle costs, in pixels), and the
// cheapest merges go on until at most `maxRects` are left. So boxes that are small and far
// apart stay apart, and those close together become one. Thousands of boxes are first joined
// by place, those in one tile of a grid into one, so the merging stays cheap however many
// there are and boxes far apart are not joined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

namespace eng {

// The rectangles of `after`'s frame to redraw over `before`'s frame (none: nothing changed).
// Frames of different sizes differ everywhere.
std::vector<PixelRect> damageBetween(const DrawList& before, const DrawList& after, size_t maxRects, int64_t slack = 0);

// `boxes` merged as above into at most `maxRects` rectangles covering them all.
std::vector<PixelRect> mergeRects(const std::vector<PixelRect>& boxes, size_t maxRects, int64_t slack = 0);

}  // namespace eng
