// SPDX-License-Identifier: GPL-3.0-or-later
// DamageCheck: the damage tracker's oracle. Each frame is drawn twice offscreen, first as the
// director draws it (only what changed, over the frame before) and then whole, and the two
// pictures must be the same pixel for pixel; alpha alone may read back 254 on one side and 255
// on the other. The whole frame is the one left kept, so each check starts from a right frame.
// Checking only every n-th frame is cheaper: the frames between are drawn tracked only, each
// over the last, so a pixel any of them left stale is still wrong at the next check.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/image.h"

namespace eng {

class Director;

// The first pixel (x, y) at which `a` and `b` differ by more than the read-back's alpha; a
// difference of size counts at (0, 0).
std::optional<std::array<int, 2>> firstDifference(const Image& a, const Image& b);

class DamageCheck {
 public:
  struct Mismatch {
    uint64_t frame;
    int x, y;
    std::array<uint8_t, 4> tracked, whole;  // RGBA ({} when a picture could not be read)
    size_t rects;                           // damaged rectangles of the tracked frame
  };

  DamageCheck(Director& director, int pixelWidth, int pixelHeight, unsigned every = 1)
      : director_(director), width_(pixelWidth), height_(pixelHeight), every_(every < 1 ? 1 : every) {}
  // Draws the current frame tracked and, on every n-th call, whole too, and compares them.
  std::optional<Mismatch> check();
  static std::string describe(const Mismatch& m);
  // The pixels the last tracked frame redrew (its damaged rectangles' area).
  int64_t damagedPixels() const { return damaged_; }

 private:
  Director& director_;
  int width_, height_;
  unsigned every_;
  uint64_t calls_ = 0;
  int64_t damaged_ = 0;
};

}  // namespace eng
