// SPDX-License-Identifier: GPL-3.0-or-later
// The long press's disc in the title's corner: big enough to see under a grown-up's finger,
// wholly on the screen wherever the press is, and filling up as the three seconds run.
#include <gtest/gtest.h>

#include "host/grownups/host_overlay.h"

namespace host {
namespace {

TEST(HoldDisc, ABigDiscWhollyOnTheScreenFillsAsThePressRuns) {
  const eng::Rect corner = HostOverlay::kCorner;
  const eng::Vec2 presses[] = {{corner.minX(), corner.minY()}, {corner.maxX(), corner.maxY()}, {corner.midX(), corner.midY()}};
  for (eng::Vec2 at : presses) {
    SCOPED_TRACE(at.x);
    EXPECT_EQ(HostOverlay::holdDisc(at, HostOverlay::kDiscShowsAfter - 0.1).ring, 0);
    double lastFill = -1;
    for (double held = HostOverlay::kDiscShowsAfter; held <= HostOverlay::kLongPressSeconds + 1e-9; held += 0.25) {
      const HostOverlay::HoldDisc d = HostOverlay::holdDisc(at, held);
      EXPECT_GE(2 * d.ring, 120) << "a disc a finger does not hide";
      EXPECT_GE(d.centre.x - d.ring, 0);
      EXPECT_LE(d.centre.x + d.ring, 768);
      EXPECT_GE(d.centre.y - d.ring, 0);
      EXPECT_LE(d.centre.y + d.ring, 1024);
      EXPECT_GT(d.fill, lastFill);
      EXPECT_LE(d.fill, d.ring);
      lastFill = d.fill;
    }
    EXPECT_DOUBLE_EQ(HostOverlay::holdDisc(at, HostOverlay::kLongPressSeconds).fill,
                     HostOverlay::holdDisc(at, HostOverlay::kLongPressSeconds).ring);
  }
}

}  // namespace
}  // namespace host
