// SPDX-License-Identifier: GPL-3.0-or-later
// The frame compositor on its own, with hand-made draw lists on an offscreen renderer: what it
// redraws, when calls join the static layer, and that a frame it draws by regions is the frame
// drawn whole.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "draw_helpers.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/render/frame_compositor.h"
#include "engine/scene/damage_check.h"
#include "offscreen_director.h"

namespace eng {
namespace {

using test::drawRect;
using test::picture;
using Mode = FrameCompositor::Mode;
using Frame = std::function<void(DrawList&)>;

class Compositor : public ::testing::TestWithParam<sdl::OffscreenBackend> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::startOffscreenRenderer(GetParam(), renderer));
    compositor.emplace(*renderer);
  }
  std::shared_ptr<Texture> texture(const Image& img) { return renderer->createTexture(img); }
  bool draw(const Frame& frame, Mode mode = Mode::Changes) {
    frame(compositor->beginList(768, 1024, {768, 1024}, true));
    return compositor->draw(mode);
  }
  // Compares the frame the renderer keeps, as the compositor drew it, with `frame` drawn whole.
  ::testing::AssertionResult keptIsWhole(const Frame& frame) {
    std::optional<Image> tracked = renderer->readPixels();
    draw(frame, Mode::Whole);
    std::optional<Image> whole = renderer->readPixels();
    if (!tracked || !whole) return ::testing::AssertionFailure() << "no pixels read back";
    if (std::optional<std::array<int, 2>> at = firstDifference(*tracked, *whole))
      return ::testing::AssertionFailure()
             << "pixel (" << (*at)[0] << ", " << (*at)[1] << ") differs from the whole frame";
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<sdl::SdlRenderer> renderer;
  std::optional<FrameCompositor> compositor;
};

TEST_P(Compositor, DrawsTheFirstFrameWholeThenOnlyWhatChangedThenNothing) {
  auto background = texture(picture(768, 1024, 40, 90, 160, 255));
  auto spark = texture(picture(20, 20, 250, 200, 0, 180));
  auto frame = [&](float x) {
    return [&, x](DrawList& l) {
      drawRect(l, background.get(), 0, 0, 768, 1024);
      drawRect(l, spark.get(), x, 500, 20, 20);
    };
  };
  ASSERT_TRUE(draw(frame(100)));
  EXPECT_EQ(compositor->lastDamage(), (std::vector<PixelRect>{{0, 0, 768, 1024}}));
  // Its old and new places (one pixel wider on every side), rows from the top.
  ASSERT_TRUE(draw(frame(110)));
  EXPECT_EQ(compositor->lastDamage(), (std::vector<PixelRect>{{99, 503, 32, 22}}));
  EXPECT_TRUE(keptIsWhole(frame(110)));
  ASSERT_TRUE(draw(frame(120)));
  EXPECT_EQ(compositor->lastDamage(), (std::vector<PixelRect>{{109, 503, 32, 22}}));
  EXPECT_FALSE(draw(frame(120))) << "nothing changed: nothing drawn";
  EXPECT_TRUE(compositor->lastDamage().empty());
  EXPECT_TRUE(draw(frame(120), Mode::ChangesPresented)) << "begun all the same";
  EXPECT_TRUE(compositor->lastDamage().empty());
  compositor->setDamageTracking(false);
  EXPECT_TRUE(draw(frame(120)));
  EXPECT_EQ(compositor->lastDamage(), (std::vector<PixelRect>{{0, 0, 768, 1024}}));
}

// An opaque picture clipped to a small square covers only the square: a change under it whose
// box reaches a pixel beyond the clip is drawn there from the calls under it (a cover that
// ignored the clip would leave that ring of pixels black).
TEST_P(Compositor, AClippedOpaquePictureHidesNothingBeyondItsClip) {
  auto background = texture(picture(768, 1024, 240, 200, 40, 255));
  const std::shared_ptr<Texture> under[2] = {texture(picture(40, 40, 0, 255, 0, 255)),
                                             texture(picture(40, 40, 255, 0, 255, 255))};
  auto cover = texture(picture(240, 240, 20, 20, 200, 255));
  ASSERT_TRUE(cover->opaque());
  auto frame = [&](int k) {
    return [&, k](DrawList& l) {
      drawRect(l, background.get(), 0, 0, 768, 1024);
      drawRect(l, under[k].get(), 300, 300, 40, 40);
      l.pushClip({300, 300, 40, 40});
      drawRect(l, cover.get(), 200, 200, 240, 240);
      l.popClip();
    };
  };
  draw(frame(0));
  for (int k : {1, 0}) {
    ASSERT_TRUE(draw(frame(k)));
    // The changed picture's box, one pixel wider than the clip all round.
    EXPECT_EQ(compositor->lastDamage(), (std::vector<PixelRect>{{299, 683, 42, 42}}));
    EXPECT_TRUE(keptIsWhole(frame(k)));
  }
}

// A call joins the layer once it has stayed the same for kLayerSettleFrames frames after the
// one it first came in, not a frame sooner or later; one that changes leaves it, with those
// over it, and comes back as late.
TEST_P(Compositor, CallsJoinTheLayerAfterExactlyTheSettlingFrames) {
  auto background = texture(picture(768, 1024, 40, 90, 160, 255));
  auto a = texture(picture(120, 90, 200, 30, 30, 200));
  auto b = texture(picture(80, 80, 20, 220, 40, 255));
  auto c = texture(picture(64, 40, 250, 250, 0, 160));
  float bx = 300, cx = 100;
  auto frame = [&](DrawList& l) {
    drawRect(l, background.get(), 0, 0, 768, 1024);
    drawRect(l, a.get(), 250, 400, 120, 90);
    drawRect(l, b.get(), bx, 430, 80, 80);
    drawRect(l, c.get(), cx, 800, 64, 40);  // moves every frame
  };
  constexpr size_t kSettle = FrameCompositor::kLayerSettleFrames;
  auto step = [&] {
    cx += 3;
    draw(frame);
    return compositor->layerCalls();
  };
  for (size_t f = 1; f <= kSettle; ++f) ASSERT_EQ(step(), 0u) << "frame " << f;
  ASSERT_EQ(step(), 3u) << "frame " << kSettle + 1 << ": the background, a and b";
  bx = 320;
  ASSERT_EQ(step(), 2u) << "b moved: it leaves the layer";
  for (size_t f = 1; f < kSettle; ++f) ASSERT_EQ(step(), 2u) << f << " frames after b moved";
  EXPECT_EQ(step(), 3u) << kSettle << " frames after b moved";
  EXPECT_TRUE(keptIsWhole(frame));
}

INSTANTIATE_TEST_SUITE_P(Backends, Compositor,
                         ::testing::Values(sdl::OffscreenBackend::Accelerated, sdl::OffscreenBackend::Software),
                         [](const auto& info) {
                           return info.param == sdl::OffscreenBackend::Software ? "Software" : "Accelerated";
                         });

}  // namespace
}  // namespace eng
