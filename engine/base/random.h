// SPDX-License-Identifier: GPL-3.0-or-later
// Random: the engine's one uniform generator. Seedable so a replay draws the same numbers.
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
  // Uniform real in the half-open range [lo, hi); hi <= lo gives lo.
  double realInRange(double lo, double hi);
  // Uniform real in [-1, 1), the spread of a "variance" value.
  double minusOneToOne() { return realInRange(-1.0, 1.0); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
