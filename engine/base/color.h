// SPDX-License-Identifier: GPL-3.0-or-later
// Colours: Color3B is a node's tint (0..255 per channel); Color4B a vertex colour with alpha.
#pragma once

#include <cstdint>

namespace eng {

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

// Vertex colour of a picture tinted `tint` and drawn at `opacity`, further multiplied by `mod`.
constexpr Color4B tinted(Color3B tint, uint8_t opacity) { return {tint.r, tint.g, tint.b, opacity}; }

}  // namespace eng
