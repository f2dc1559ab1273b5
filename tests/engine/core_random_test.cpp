// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's generator gives the same numbers on every standard library: each draw is made
// by hand from the raw values of std::mt19937_64, a sequence the standard fixes, so the values
// here are what the browser's library gives too (a standard distribution would not match).
#include <gtest/gtest.h>

#include <set>

#include "engine/base/random.h"

namespace eng {
namespace {

TEST(Random, DrawsTheSameNumbersOnEveryLibrary) {
  // Seed 5489 (the standard's default): its raw values begin 14514284786278117030,
  // 4620546740167642908, 13109570281517897720, 17462938647148434322, 355488278567739596,
  // 7469126240319926998; each draw below takes one of them, in turn.
  Random random(5489);
  EXPECT_EQ(random.intInRange(4, 9), 8);                        // 4 + raw % 6
  EXPECT_EQ(random.unit(), 0.2504803406880286);                 // the top 53 bits / 2^53
  EXPECT_EQ(random.realInRange(-24, 792), 555.90772284658283);  // -24 + unit × 816
  EXPECT_FALSE(random.chance(0.5));                             // unit 0.947 is not below 0.5
  EXPECT_EQ(random.intInRange(1, 100), 97);
  EXPECT_TRUE(random.chance(0.9));  // unit 0.405

  // Seeding again starts the sequence again.
  random.seed(5489);
  EXPECT_EQ(random.intInRange(4, 9), 8);
}

TEST(Random, StaysInItsRanges) {
  Random random(3);
  std::set<int> seen;
  int heads = 0;
  for (int i = 0; i < 10000; ++i) {
    const int n = random.intInRange(4, 9);
    ASSERT_TRUE(n >= 4 && n <= 9) << n;
    seen.insert(n);
    const double r = random.realInRange(-1, 1);
    ASSERT_TRUE(r >= -1 && r < 1) << r;
    ASSERT_FALSE(random.chance(0));
    ASSERT_TRUE(random.chance(1));
    heads += random.chance(0.25);
  }
  EXPECT_EQ(seen.size(), 6u);
  EXPECT_NEAR(heads, 2500, 250);
  // An empty range gives its low end.
  EXPECT_EQ(random.intInRange(5, 5), 5);
  EXPECT_EQ(random.intInRange(9, 4), 9);
  EXPECT_EQ(random.realInRange(2, 2), 2);
}

}  // namespace
}  // namespace eng
