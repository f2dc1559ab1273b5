// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/action/interval_actions.h"
#include "engine/widgets/progress_bar.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

// Checks which part of its picture a progress bar draws, and how its percentage is set and
// animated. The fixture adds one bar with a 100 × 50 picture to the scene. Tests set the bar's
// state, then have drawnQuad() draw a frame and find the call that uses the bar's current texture;
// its vertices give position, texture coordinates and colour. That pointer refers to the
// renderer's recorded calls, so it is read before the next draw. Action tests step frames instead
// and read the percentage.
struct Bars : EngineFixture {
  ProgressBar* bar = nullptr;
  Bars() {
    director.textures().add("bar.png", Image(100, 50));
    bar = scene->addChild(ProgressBar::create("bar.png"));
    bar->setAnchorPoint({0, 0});  // node space = design space
  }
  // The bar's quad in this frame, or null when nothing of it is drawn.
  const RecordingRenderer::Call* drawnQuad() {
    director.draw(768, 1024, true);
    for (const auto& c : renderer.calls())
      if (c.texture == bar->texture().get()) return &c;
    return nullptr;
  }
};

TEST_F(Bars, DrawnPartOfThePictureForEachFillDirection) {
  struct Case {
    const char* direction;
    // The midpoint picks the edge the fill grows from and the rate picks the axis it grows along.
    // From the right at 25 percent, the quad spans x 75 to 100 and u 0.75 to 1, so the picture is
    // cut, not squeezed.
    Vec2 midpoint, rate;
    double percent;
    Rect quad;  // in design points; empty = nothing drawn
    float u0, u1, vTop, vBottom;
  };
  const Case cases[] = {
      {"from the left", {0, 0}, {1, 0}, 0, {}, 0, 0, 0, 0},
      {"from the left", {0, 0}, {1, 0}, 50, {0, 0, 50, 50}, 0, 0.5f, 0, 1},
      {"from the left", {0, 0}, {1, 0}, 100, {0, 0, 100, 50}, 0, 1, 0, 1},
      {"from the bottom", {0, 0}, {0, 1}, 0, {}, 0, 0, 0, 0},
      {"from the bottom", {0, 0}, {0, 1}, 50, {0, 0, 100, 25}, 0, 1, 0.5f, 1},
      {"from the bottom", {0, 0}, {0, 1}, 100, {0, 0, 100, 50}, 0, 1, 0, 1},
      {"from the top", {0, 1}, {0, 1}, 0, {}, 0, 0, 0, 0},
      {"from the top", {0, 1}, {0, 1}, 50, {0, 25, 100, 25}, 0, 1, 0, 0.5f},
      {"from the top", {0, 1}, {0, 1}, 100, {0, 0, 100, 50}, 0, 1, 0, 1},
      {"from the right", {1, 0}, {1, 0}, 25, {75, 0, 25, 50}, 0.75f, 1, 0, 1},
  };
  // One bar serves all the rows, so each row sets midpoint, rate and percentage afresh.
  for (const Case& c : cases) {
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percent);
    const RecordingRenderer::Call* call = drawnQuad();
    std::string label = std::string(c.direction) + " at " + std::to_string(c.percent);
    // At 0 percent no call may be recorded at all, not even one with an empty quad.
    if (c.quad.empty()) {
      EXPECT_EQ(call, nullptr) << label;
      continue;
    }
    ASSERT_NE(call, nullptr) << label;
    ASSERT_EQ(call->vertices.size(), 6u);
    const Vertex& bl = call->vertices[0];  // bottom-left, then bottom-right, top-right
    const Vertex& tr = call->vertices[2];
    EXPECT_FLOAT_EQ(bl.x, c.quad.minX()) << label;
    EXPECT_FLOAT_EQ(bl.y, c.quad.minY()) << label;
    EXPECT_FLOAT_EQ(tr.x, c.quad.maxX()) << label;
    EXPECT_FLOAT_EQ(tr.y, c.quad.maxY()) << label;
    EXPECT_FLOAT_EQ(bl.u, c.u0) << label;
    EXPECT_FLOAT_EQ(tr.u, c.u1) << label;
    EXPECT_FLOAT_EQ(bl.v, c.vBottom) << label;
    EXPECT_FLOAT_EQ(tr.v, c.vTop) << label;
  }
}

TEST_F(Bars, PercentageIsClampedAndTintAndOpacityColourTheBar) {
  bar->setPercentage(150);
  EXPECT_EQ(bar->percentage(), 100);
  bar->setPercentage(-3);
  EXPECT_EQ(bar->percentage(), 0);
  bar->setPercentage(40);
  // NaN compares false with both limits, so it needs its own handling: the earlier 40 has to
  // stand.
  bar->setPercentage(std::nan(""));
  EXPECT_EQ(bar->percentage(), 40);

  bar->setColor({200, 100, 0});
  bar->setOpacity(160);
  const RecordingRenderer::Call* call = drawnQuad();
  ASSERT_NE(call, nullptr);
  // Opacity goes into alpha alone; the tint's red, green and blue are not multiplied by it.
  EXPECT_EQ(call->vertices[0].color, (Color4B{200, 100, 0, 160}));
  bar->setOpacity(0);
  EXPECT_EQ(drawnQuad(), nullptr);
}

TEST_F(Bars, ProgressActionsDriveTheBar) {
  bar->setPercentage(20);
  bar->runAction(ProgressTo::create(1.0, 100));
  // Thirty frames are half a second, so the bar is halfway from 20 to 100: 20 + 0.5 · 80 = 60.
  frames(30);
  EXPECT_NEAR(bar->percentage(), 60, 1e-6);  // from where it was, 20
  frames(30);
  EXPECT_NEAR(bar->percentage(), 100, 1e-6);

  // Starts at 50 although the bar stands at 100. After 60 frames, half of the two seconds, it is
  // at 75.
  bar->runAction(ProgressFromTo::create(2.0, 50, 100));
  frames(60);
  EXPECT_NEAR(bar->percentage(), 75, 1e-6);
  bar->stopAllActions();
  // Had the action kept running, ten more frames would have moved the bar to about 79.
  frames(10);
  EXPECT_NEAR(bar->percentage(), 75, 1e-6);
}

TEST_F(Bars, SwappingThePictureResizesTheBarAndTheDumpShowsIt) {
  director.textures().add("other.png", Image(40, 80));
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({0, 1});
  bar->setPercentage(25);
  // Midpoint, rate and percentage set before the swap still apply to the new picture.
  bar->setTexture("other.png");
  EXPECT_EQ(bar->contentSize(), Size(40, 80));
  const RecordingRenderer::Call* call = drawnQuad();
  ASSERT_NE(call, nullptr);
  EXPECT_FLOAT_EQ(call->vertices[2].y, 20);  // a quarter of 80

  bar->setName("song_progress");
  auto lines = director.dumpNamed({"song_progress"});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["image"], "other.png");
  EXPECT_EQ(lines[0]["percent"], 25);
}

}  // namespace
}  // namespace eng::test
