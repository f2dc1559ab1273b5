// SPDX-License-Identifier: GPL-3.0-or-later
// Where the design picture lies in outputs of awkward shapes, and where touches there land.
#include <gtest/gtest.h>

#include "engine/base/pixel_density.h"
#include "engine/render/frame_placement.h"
#include "engine/scene/director.h"

namespace eng {
namespace {

FramePlacement in(double w, double h) { return FramePlacement::fit({w, h}, Director::kDesignSize); }

TEST(FramePlacement, ThePictureIsCentredInWholePixelsAndNeverLeavesTheOutput) {
  struct Case {
    double w, h;
    PixelRect picture;
    PixelRect left, top;
  };
  const Case cases[] = {
      {1921, 1080, {555, 0, 810, 1080}, {0, 0, 555, 1080}, {555, 0, 810, 0}},  // the odd pixel goes right
      {1080, 1921, {0, 240, 1080, 1440}, {0, 240, 0, 1440}, {0, 0, 1080, 240}},
      {1000, 1000, {125, 0, 750, 1000}, {0, 0, 125, 1000}, {125, 0, 750, 0}},  // 1000/1024 a point
      {1, 4096, {0, 2047, 1, 1}, {0, 2047, 0, 1}, {0, 0, 1, 2047}},            // never less than a pixel
      {3, 1, {1, 0, 1, 1}, {0, 0, 1, 1}, {1, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    const FramePlacement p = in(c.w, c.h);
    const std::string what = std::to_string(int(c.w)) + "x" + std::to_string(int(c.h));
    EXPECT_EQ(p.picture, c.picture) << what;
    EXPECT_EQ(p.leftMargin(), c.left) << what;
    EXPECT_EQ(p.topMargin(), c.top) << what;
    EXPECT_TRUE(p.hasMargins()) << what;
    EXPECT_DOUBLE_EQ(p.scale, pixelsPerPoint(c.w, c.h)) << what;  // the pictures' density agrees
    // The bands on the far sides take what is left, so picture and margins tile the output.
    const PixelRect right = p.rightMargin(), bottom = p.bottomMargin();
    EXPECT_EQ(right.x + right.w, int(c.w)) << what;
    EXPECT_EQ(bottom.y + bottom.h, int(c.h)) << what;
  }
  EXPECT_FALSE(in(768, 1024).hasMargins());
  EXPECT_FALSE(in(384, 512).hasMargins());
  EXPECT_DOUBLE_EQ(in(1536, 2048).scale, 2.0);
  EXPECT_DOUBLE_EQ(in(1920, 1080).scale, 1080.0 / 1024);
  const FramePlacement none = in(0, 1024);
  EXPECT_TRUE(none.picture.empty());
  EXPECT_FALSE(none.designPoint({0, 0}));
}

TEST(FramePlacement, TouchesLandInThePictureOnlyAndAStrayOneIsHeldAtItsEdge) {
  const FramePlacement p = in(1920, 1080);  // picture at x 555..1365, 1.0546875 pixels a point
  struct Case {
    Vec2 output;
    std::optional<Vec2> lands;
    Vec2 held;
  };
  const Case cases[] = {
      {{555, 0}, Vec2{0, 1024}, {0, 1024}},      // the picture's top-left corner
      {{1365, 1080}, Vec2{768, 0}, {768, 0}},    // its bottom-right corner
      {{960, 540}, Vec2{384, 512}, {384, 512}},  // the middle
      {{554, 540}, std::nullopt, {0, 512}},      // a pixel into the left margin
      {{1900, 100}, std::nullopt, {768, 1024 - 100 / 1.0546875}},
  };
  for (const Case& c : cases) {
    const std::optional<Vec2> got = p.designPoint(c.output);
    ASSERT_EQ(got.has_value(), c.lands.has_value()) << c.output.x << "," << c.output.y;
    if (got) {
      EXPECT_NEAR(got->x, c.lands->x, 1e-9);
      EXPECT_NEAR(got->y, c.lands->y, 1e-9);
      const Vec2 back = p.outputPoint(*got);
      EXPECT_NEAR(back.x, c.output.x, 1e-9);
      EXPECT_NEAR(back.y, c.output.y, 1e-9);
    }
    const Vec2 held = p.clampedDesignPoint(c.output);
    EXPECT_NEAR(held.x, c.held.x, 1e-9) << c.output.x << "," << c.output.y;
    EXPECT_NEAR(held.y, c.held.y, 1e-9) << c.output.x << "," << c.output.y;
  }
}

}  // namespace
}  // namespace eng
