// SPDX-License-Identifier: GPL-3.0-or-later
// The picture set follows the output's density: the 2× twin of a picture is loaded on a dense
// frame and drawn at the 1× picture's size in design points; a picture without a twin, or
// with a broken one, is the 1× picture; a change of density reaches the pictures loaded after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/image.h"
#include "engine/base/pixel_density.h"
#include "engine/scene/sprite.h"
#include "engine_fixture.h"

namespace eng::test {

namespace {

TEST(PixelDensity, FramesPickTheSetByPixelsPerPoint) {
  struct Case {
    double w, h;
    double perPoint;
    int scale;
  };
  const Case cases[] = {
      {768, 1024, 1, 1},
      {384, 512, 0.5, 1},
      {960, 1280, 1.25, 1},  // up to 1.25: 1×
      {1000, 1400, 1000.0 / 768, 2},
      {1536, 2048, 2, 2},
      {3072, 4096, 4, 2},
      {1920, 1080, 1080.0 / 1024, 1},  // wide and low: the short side decides
      {1152, 4096, 1.5, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_DOUBLE_EQ(pixelsPerPoint(c.w, c.h), c.perPoint);
    EXPECT_EQ(pictureScaleFor(pixelsPerPoint(c.w, c.h)), c.scale);
  }
}

TEST(PixelDensity, TwinNamesPutTheSuffixBeforeTheExtension) {
  struct Case {
    const char* file;
    int scale;
    const char* twin;
  };
  const Case cases[] = {{"duck.png", 2, "duck@2x.png"},
                        {"chars/hero.png", 2, "chars/hero@2x.png"},
                        {"fx/stars.plist", 2, "fx/stars@2x.plist"},
                        {"v1.0/noext", 2, "v1.0/noext@2x"},
                        {"duck.png", 1, "duck.png"},
                        {"a.b.png", 3, "a.b@3x.png"}};
  for (const Case& c : cases) EXPECT_EQ(scaledFileName(c.file, c.scale), c.twin) << c.file;
}

struct DensityTest : EngineFixture {
  std::filesystem::path dir;

  DensityTest() {
    dir = std::filesystem::path(::testing::TempDir()) /
          (std::string("quill_density_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    writePngFile(Image(8, 4), (dir / "duck.png").string());
    writePngFile(Image(16, 8), (dir / "duck@2x.png").string());
    writePngFile(Image(6, 6), (dir / "plain.png").string());  // no twin
    director.textures().setAssetDir(dir.string());
  }
  ~DensityTest() override { std::filesystem::remove_all(dir); }

  Json dumpOf(Sprite* sprite) {
    sprite->setName("pic");
    return director.dumpNamed({"pic"}).at(0);
  }
};

TEST_F(DensityTest, ADenseFrameDrawsTheTwinAtTheDesignSize) {
  director.setFrameSize({1536, 2048});
  Sprite* duck = node->addChild(Sprite::create("duck.png"));
  ASSERT_EQ(duck->texture()->pixelWidth(), 16);
  EXPECT_EQ(duck->texture()->scale(), 2);
  EXPECT_EQ(duck->contentSize(), Size(8, 4));
  duck->setPosition(100, 100);
  Json line = dumpOf(duck);
  EXPECT_EQ(line["image"], "duck.png");
  EXPECT_EQ(line["drawn"], "duck@2x.png");
  EXPECT_EQ(line["box"], Json::parse("[96, 98, 8, 4]"));
  EXPECT_TRUE(director.textures().isLoaded("duck.png"));

  // The quad covers the design size, with the whole twin on it.
  director.draw(1536, 2048, true);
  ASSERT_FALSE(renderer.calls().empty());
  const auto& quad = renderer.calls().back().vertices;
  float minX = 1e9f, maxX = -1e9f;
  for (const Vertex& v : quad) minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
  EXPECT_FLOAT_EQ(maxX - minX, 8);
  EXPECT_TRUE(events("error").empty());
}

TEST_F(DensityTest, PicturesWithoutATwinAndLowFramesUseThe1xPicture) {
  struct Case {
    Size frame;
    const char* file;
    int pixelWidth;
  };
  const Case cases[] = {{{1536, 2048}, "plain.png", 6}, {{768, 1024}, "duck.png", 8}, {{960, 1280}, "duck.png", 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    director.textures().clear();
    director.setFrameSize(c.frame);
    Sprite* s = node->addChild(Sprite::create(c.file));
    EXPECT_EQ(s->texture()->pixelWidth(), c.pixelWidth);
    EXPECT_EQ(s->texture()->scale(), 1);
    Json line = dumpOf(s);
    EXPECT_EQ(line["image"], c.file);
    EXPECT_FALSE(line.contains("drawn"));
    s->removeFromParent();
    frames(1);
  }
  EXPECT_TRUE(events("error").empty());
}

TEST_F(DensityTest, ABrokenTwinIsReportedAndThe1xPictureStandsIn) {
  std::ofstream(dir / "duck@2x.png") << "not a picture";
  director.setFrameSize({1536, 2048});
  std::shared_ptr<Texture> t = director.textures().get("duck.png");
  EXPECT_EQ(t->pixelWidth(), 8);
  EXPECT_EQ(director.textures().nameOf(t.get()), "duck.png");
  EXPECT_EQ(director.textures().get("duck.png"), t);  // reported once, then the 1× picture
  ASSERT_EQ(events("error").size(), 1u);
  EXPECT_EQ(events("error")[0]["text"], "cannot decode image \"duck@2x.png\"");
}

TEST_F(DensityTest, AChangeOfDensityReachesPicturesLoadedAfterIt) {
  std::shared_ptr<Texture> low = director.textures().get("duck.png");
  EXPECT_EQ(low->scale(), 1);
  director.setFrameSize({1536, 2048});  // e.g. the window goes full screen on a big display
  std::shared_ptr<Texture> high = director.textures().get("duck.png");
  EXPECT_EQ(high->scale(), 2);
  EXPECT_EQ(low->pixelWidth(), 8);  // what was shown stays as it was
  EXPECT_EQ(high->width(), low->width());
  std::weak_ptr<Texture> gone = low;
  low.reset();
  director.textures().releaseUnused();
  EXPECT_TRUE(gone.expired());
  director.setFrameSize({768, 1024});
  EXPECT_EQ(director.textures().get("duck.png")->scale(), 1);
}

// The screen already showing follows too: its sprites take the new set's pictures at once, at
// the same size in design points (it used to keep the 1× pictures until the next screen).
TEST_F(DensityTest, TheRunningScenesSpritesFollowAChangeOfDensityAtOnce) {
  Sprite* duck = node->addChild(Sprite::create("duck.png"));
  Sprite* nested = node->addChild(Node::create())->addChild(Sprite::create("duck.png"));
  const Size before = duck->contentSize();
  ASSERT_EQ(duck->texture()->scale(), 1);
  director.setFrameSize({1536, 2048});
  for (Sprite* s : {duck, nested}) {
    EXPECT_EQ(s->texture()->scale(), 2);
    EXPECT_EQ(s->imageFile(), "duck.png");
    EXPECT_EQ(s->contentSize().width, before.width);
  }
  director.setFrameSize({768, 1024});
  EXPECT_EQ(duck->texture()->scale(), 1);
}

}  // namespace

}  // namespace eng::test
