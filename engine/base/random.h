// SPDX-License-Identifier: GPL-3.0-or-later
// Random: the program's one uniform generator, for everything seeded. Seedable so a replay
// draws the same numbers.
//
// Contract: the same seed gives the same numbers on every standard library and platform (the
// desktop's and the browser's alike): the raw 64-bit values come from std::mt19937_64, whose
// sequence the standard fixes, and every draw is made from them by hand here, never through
// the standard's distributions, which each library implements its own way. Each stream of
// its own (the game's, the grown-ups gate's, the monkey's, a particle system's) is an
// instance of its own.
#pragma once

#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : gen_(seed) {}
  void seed(uint64_t s) { gen_.seed(s); }
  // Uniform integer in the closed range [lo, hi]; hi < lo gives lo.
  int intInRange(int lo, int hi);
  // Uniform real in [0, 1), a multiple of 2^-53 (one raw value a draw).
  double unit();
  // Uniform real in the half-open range [lo, hi); hi <= lo gives lo.
  double realInRange(double lo, double hi);
  // Uniform real in [-1, 1), the spread of a "variance" value.
  double minusOneToOne() { return realInRange(-1.0, 1.0); }
  // True with probability p (none for p <= 0, always for p >= 1); one draw either way.
  bool chance(double p) { return unit() < p; }

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
