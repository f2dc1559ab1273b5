// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/scene/damage_check.h"

#include "engine/scene/director.h"

namespace eng {

// Checks damage tracking by having the director draw its current frame twice into one renderer,
// tracked first and then whole, and comparing the two read-backs. What belongs to the tracked
// pass, its rectangles, area and pixels, is taken before the second draw replaces it. A mismatch
// carries the first differing pixel of both pictures, which describe() turns into one line of
// text.
std::optional<std::array<int, 2>> firstDifference(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height || a.rgba.size() != b.rgba.size()) return std::array<int, 2>{0, 0};
  for (size_t i = 0; i < a.rgba.size(); i += 4) {
    const uint8_t* p = &a.rgba[i];
    const uint8_t* q = &b.rgba[i];
    // Alpha 254 and 255 count as equal, but 253 against 254 is a difference.
    const bool sameAlpha = p[3] == q[3] || (p[3] >= 254 && q[3] >= 254);
    if (p[0] == q[0] && p[1] == q[1] && p[2] == q[2] && sameAlpha) continue;
    // Four bytes make a pixel: in a picture 4 wide, i = 24 is pixel 6, at (2, 1).
    const int n = static_cast<int>(i / 4);
    return std::array<int, 2>{n % a.width, n / a.width};
  }
  return std::nullopt;
}

std::optional<DamageCheck::Mismatch> DamageCheck::check() {
  director_.draw(width_, height_, true, Director::DrawMode::Changes);
  const size_t rects = director_.lastDamage().size();
  damaged_ = 0;
  for (const PixelRect& r : director_.lastDamage()) damaged_ += r.area();
  // With every_ = 3, calls 3, 6 and 9 compare; damaged_ is already updated on the others.
  if (++calls_ % every_ != 0) return std::nullopt;
  std::optional<Image> tracked = director_.renderer().readPixels();
  director_.draw(width_, height_, true, Director::DrawMode::Whole);
  std::optional<Image> whole = director_.renderer().readPixels();
  if (!tracked || !whole) {
    if (!tracked && !whole) return std::nullopt;  // a backend with no pixels: nothing to compare
    return Mismatch{director_.frame(), 0, 0, {}, {}, rects};
  }
  std::optional<std::array<int, 2>> at = firstDifference(*tracked, *whole);
  if (!at) return std::nullopt;
  auto pixel = [&](const Image& img) {
    std::array<uint8_t, 4> out{};
    // Pictures of different size report (0, 0), which an empty picture does not have; its bytes
    // stay zero.
    if ((*at)[0] < img.width && (*at)[1] < img.height)
      for (int c = 0; c < 4; ++c) out[static_cast<size_t>(c)] = img.at((*at)[0], (*at)[1])[c];
    return out;
  };
  return Mismatch{director_.frame(), (*at)[0], (*at)[1], pixel(*tracked), pixel(*whole), rects};
}

std::string DamageCheck::describe(const Mismatch& m) {
  auto rgba = [](const std::array<uint8_t, 4>& p) {
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
  };
  return "damage-tracked frame " + std::to_string(m.frame) + " differs from the whole frame at pixel (" +
         std::to_string(m.x) + ", " + std::to_string(m.y) + "): " + rgba(m.tracked) + " drawn, " + rgba(m.whole) +
         " whole (" + std::to_string(m.rects) + " damaged rectangles)";
}

}  // namespace eng
