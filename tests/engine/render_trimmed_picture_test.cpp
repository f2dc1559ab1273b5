// SPDX-License-Identifier: GPL-3.0-or-later
// A picture baked without its transparent margins: its PNG carries the frame it was cut from,
// it keeps the frame's size for layout and touch, and it draws the same pixels as the whole
// picture would, flipped or not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/base/file_io.h"
#include "engine/base/image.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/menu_item_image.h"
#include "engine/widgets/progress_bar.h"
#include "offscreen_director.h"

namespace eng {
namespace {

// 40 × 30, transparent but for a patterned block; the kept pixels are the block and the
// transparent pixel around it (as the baker keeps them, for filtering), 12 × 9 from (21, 4).
constexpr int kW = 40, kH = 30, kX = 21, kY = 4, kBw = 12, kBh = 9;

Image whole() {
  Image img(kW, kH);
  for (int y = kY + 1; y < kY + kBh - 1; ++y)
    for (int x = kX + 1; x < kX + kBw - 1; ++x) {
      uint8_t* p = img.at(x, y);
      p[0] = static_cast<uint8_t>(x * 20), p[1] = static_cast<uint8_t>(y * 25), p[2] = 90, p[3] = 255;
    }
  return img;
}

Image block() {
  Image all = whole(), img(kBw, kBh);
  for (int y = 0; y < kBh; ++y)
    for (int x = 0; x < kBw; ++x)
      for (int c = 0; c < 4; ++c) img.at(x, y)[c] = all.at(kX + x, kY + y)[c];
  return img;
}

// The offset counts from the picture's bottom-left corner.
const PictureFrame kFrame{kW, kH, kX, kH - kY - kBh};

TEST(TrimmedPicture, TheFrameTravelsInThePngAndOnlyAFrameHoldingThePixelsIsRead) {
  const std::vector<uint8_t> plain = encodePng(block());
  EXPECT_FALSE(pngFrame(plain).has_value());
  const std::vector<uint8_t> framed = withPngFrame(plain, kFrame);
  ASSERT_TRUE(pngFrame(framed).has_value());
  EXPECT_EQ(*pngFrame(framed), kFrame);
  std::optional<Image> decoded = decodePng(framed);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->rgba, block().rgba);
  // A frame too small for the pixels, or one placing them past its edge, is no frame.
  for (const PictureFrame& bad :
       {PictureFrame{kBw - 1, kBh, 0, 0}, PictureFrame{kW, kH, kW - kBw + 1, 0}, PictureFrame{kW, kH, 0, kH - kBh + 1}})
    EXPECT_FALSE(pngFrame(withPngFrame(plain, bad)).has_value()) << bad.width << "x" << bad.height;
}

class TrimmedPictureDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::startOffscreenDirector(sdl::OffscreenBackend::Accelerated, renderer, director));
  }
  // The frame drawn with one sprite of `texture`, placed, scaled and flipped alike each time.
  Image draw(std::shared_ptr<Texture> texture, bool flipX, bool flipY) {
    auto scene = Scene::create();
    Layer* layer = scene->addChild(Layer::create());
    auto s = Sprite::createWithTexture(std::move(texture));
    s->setPosition({300, 400});
    s->setScale(2, 3);
    s->setFlippedX(flipX);
    s->setFlippedY(flipY);
    size = s->contentSize();
    layer->addChild(std::move(s));
    std::optional<Image> img = director->renderToImage(*scene, 768, 1024);
    EXPECT_TRUE(img.has_value());
    return img ? *img : Image();
  }
  std::unique_ptr<sdl::SdlRenderer> renderer;
  std::unique_ptr<Director> director;
  Size size;
};

TEST_F(TrimmedPictureDrawing, DrawsTheSamePixelsAsTheWholePictureAndKeepsItsSize) {
  for (bool flipX : {false, true})
    for (bool flipY : {false, true}) {
      const Image want = draw(renderer->createTexture(whole()), flipX, flipY);
      auto cut = renderer->createTexture(block());
      cut->setFrame(kFrame);
      const Image got = draw(cut, flipX, flipY);
      EXPECT_EQ(size, Size(kW, kH)) << "the sprite keeps the whole picture's size";
      ASSERT_EQ(got.rgba.size(), want.rgba.size());
      // Filtered linearly, the two differ by no more than rounding.
      int worst = 0, at = 0;
      for (size_t i = 0; i < got.rgba.size(); ++i)
        if (std::abs(got.rgba[i] - want.rgba[i]) > worst)
          worst = std::abs(got.rgba[i] - want.rgba[i]), at = static_cast<int>(i / 4);
      EXPECT_LE(worst, 2) << "flipX " << flipX << " flipY " << flipY << ", at " << at % 768 << "," << at / 768;
    }
}

TEST_F(TrimmedPictureDrawing, EveryPictureNodeOfAFramedFileIsLaidOutAtTheFrameSize) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("quill_trim_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(writeFileAtomic((dir / "cut.png").string(), withPngFrame(encodePng(block()), kFrame)));
  director->textures().setAssetDir(dir.string());
  EXPECT_EQ(Sprite::create("cut.png")->contentSize(), Size(kW, kH));
  EXPECT_EQ(Button::create("cut.png")->contentSize(), Size(kW, kH));
  EXPECT_EQ(MenuItemImage::create("cut.png", "", nullptr)->contentSize(), Size(kW, kH));
  EXPECT_EQ(ProgressBar::create("cut.png")->contentSize(), Size(kW, kH));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng
