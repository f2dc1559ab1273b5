// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/base/random.h"

namespace eng {

int Random::intInRange(int lo, int hi) {
  if (hi <= lo) return lo;
  // Drawn from 64 raw bits by hand: the standard distributions differ between libraries, and a
  // replay must draw the same numbers everywhere.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t v;
  do v = gen_();
  while (v >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(v % span));
}

double Random::unit() { return static_cast<double>(gen_() >> 11) * (1.0 / 9007199254740992.0); }

double Random::realInRange(double lo, double hi) {
  if (!(hi > lo)) return lo;
  double v = lo + unit() * (hi - lo);
  return v < hi ? v : lo;
}

}  // namespace eng
