// SPDX-License-Identifier: GPL-3.0-or-later
// Text labels and the SDL_ttf rasterizer behind them, with a font from the system.
#include <gtest/gtest.h>

#include "engine/platform/null/recording_renderer.h"
#include "engine/platform/sdl/sdl_fonts.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/widgets/label.h"
#include "tests/engine/audio_test_util.h"

namespace eng {
namespace {

using media_test::TraceLog;

// fonts-dejavu-core (listed in scripts/setup).
constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu";
// Checks text from the font file to the drawn quad. FontTest calls the rasterizer directly and
// looks at the pixels, sizes and traced errors it gives. LabelTest hands the rasterizer to a
// director with setFonts, so that labels size themselves by it, and draws scenes into a recording
// renderer. Both use fonts installed on the system, so limits are kept loose where exact pixels
// depend on the font.
constexpr const char* kFont = "DejaVuSans.ttf";

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The log is attached before the rasterizer is made, so that errors from its creation are
    // caught too.
    log.attach(trace);
    fonts = createSdlFonts(trace, kFontDir);
  }
  Trace trace;
  TraceLog log;
  // Declared after the trace it was created with, so it is destroyed before it.
  std::unique_ptr<FontRasterizer> fonts;
};

TEST_F(FontTest, RendersWhiteGlyphsWithCoverageInAlpha) {
  auto image = fonts->render("Music 1", kFont, 20);
  ASSERT_TRUE(image);
  EXPECT_GT(image->width, image->height);
  EXPECT_GE(image->height, 20);
  int solid = 0, clear = 0;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      const uint8_t* p = image->at(x, y);
      if (p[3] == 0) ++clear;
      if (p[3] == 255) ++solid;
      // Partly covered edge pixels must be pure white as well: the shape is in alpha alone, and a
      // tint then gives the exact colour without dark fringes.
      if (p[3] > 0) {
        ASSERT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << x << "," << y;
      }
    }
  EXPECT_GT(solid, 20);
  EXPECT_GT(clear, solid);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(FontTest, SizeLinesAndEmptyText) {
  auto small = fonts->render("Ag", kFont, 10);
  auto big = fonts->render("Ag", kFont, 40);
  auto twoLines = fonts->render("Ag\nAg", kFont, 10);
  auto empty = fonts->render("", kFont, 10);
  // Empty text still gives an image, of zero width, and not an empty optional, which stands for a
  // failure.
  ASSERT_TRUE(small && big && twoLines && empty);
  // Heights are whole pixels, so the ratio is only near 4. With a small height of 12, big heights
  // from 41 to 55 would pass.
  EXPECT_NEAR(double(big->height) / small->height, 4.0, 0.6);
  EXPECT_NEAR(double(big->width) / small->width, 4.0, 0.8);
  EXPECT_GT(twoLines->height, small->height * 3 / 2);
  EXPECT_EQ(empty->width, 0);
  EXPECT_EQ(empty->height, small->height);  // an emptied label keeps its line height
}

// A string the font has no glyphs for is drawn whole in the first fallback that has them all;
// one the font can draw keeps it. Quicksand (fonts-quicksand) has no Cyrillic, DejaVu has.
TEST_F(FontTest, AStringTheFontLacksIsDrawnInTheFirstFallbackThatHasIt) {
  const std::string quicksand = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
  auto withFallbacks = createSdlFonts(trace, kFontDir, {"missing.ttf", "DejaVuSansMono.ttf", kFont});
  const auto same = [](const std::optional<Image>& a, const std::optional<Image>& b) {
    return a && b && a->width == b->width && a->height == b->height && a->rgba == b->rgba;
  };
  // Cyrillic: the first fallback there is (the missing one passed over without an error).
  EXPECT_TRUE(
      same(withFallbacks->render("Музыка 1", quicksand, 20), fonts->render("Музыка 1", "DejaVuSansMono.ttf", 20)));
  EXPECT_FALSE(same(fonts->render("Музыка 1", quicksand, 20), fonts->render("Музыка 1", "DejaVuSansMono.ttf", 20)));
  // Latin stays in its own font.
  EXPECT_TRUE(same(withFallbacks->render("Music 1", quicksand, 20), fonts->render("Music 1", quicksand, 20)));
  // No fallback has it all: the font itself.
  EXPECT_TRUE(same(withFallbacks->render("音乐", quicksand, 20), fonts->render("音乐", quicksand, 20)));
  EXPECT_TRUE(log.of("error").empty());
}

// Devanagari is laid out by its script's rules: the vowel sign of "कि" (ka, then the sign i in
// the text) is drawn before the consonant, over its stem. Unshaped, the two would stand side by
// side, as wide as each drawn alone.
TEST_F(FontTest, DevanagariIsShapedAsItsScript) {
  const std::string lohit = "/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf";
  auto ka = fonts->render("क", lohit, 30), sign = fonts->render("ि", lohit, 30), ki = fonts->render("कि", lohit, 30);
  ASSERT_TRUE(ka && sign && ki);
  EXPECT_LT(ki->width, (ka->width + sign->width) * 0.8);
  // The script is told for each string: Latin after it is drawn as before.
  auto latin = fonts->render("Music 1", lohit, 20);
  auto fresh = createSdlFonts(trace, kFontDir)->render("Music 1", lohit, 20);
  ASSERT_TRUE(latin && fresh);
  EXPECT_EQ(latin->rgba, fresh->rgba);
}

TEST_F(FontTest, MissingOrBrokenFontsGiveNothingAndOneErrorEach) {
  media_test::TempDir dir;
  // 3000 equal bytes: the file exists and can be read, but it is no font.
  dir.write("broken.ttf", std::vector<uint8_t>(3000, 0x42));
  auto fromDir = createSdlFonts(trace, dir.path());
  EXPECT_FALSE(fromDir->render("x", "missing.ttf", 20));
  // Another text and another size, but the same font, so no second error: failures are counted by
  // font and not by request.
  EXPECT_FALSE(fromDir->render("y", "missing.ttf", 30));
  EXPECT_FALSE(fromDir->render("x", "broken.ttf", 20));
  EXPECT_FALSE(fromDir->render("x", "broken.ttf", 20));
  auto errors = log.of("error");
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0]["text"].get<std::string>().find("missing.ttf"), std::string::npos);
  EXPECT_NE(errors[1]["text"].get<std::string>().find("broken.ttf"), std::string::npos);
  // An absolute path is used as it is.
  EXPECT_TRUE(fromDir->render("x", std::string(kFontDir) + "/" + kFont, 20));
}

class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Label::create is given no director, so the one to use must be made current before a test
    // creates a label.
    director.makeCurrent();
    log.attach(director.trace());
    fonts = createSdlFonts(director.trace(), kFontDir);
    director.setFonts(fonts.get());
  }
  // Runs a scene holding `label` and draws one frame.
  void drawFrame() {
    director.step();
    director.draw(768, 1024, true);
  }
  // Counts the textures made from images and otherwise records as usual. The using line brings
  // back the base class's other createTexture overloads, which the override would hide.
  struct CountingRenderer : RecordingRenderer {
    int texturesMade = 0;
    std::shared_ptr<Texture> createTexture(const Image& image) override {
      ++texturesMade;
      return RecordingRenderer::createTexture(image);
    }
    using RecordingRenderer::createTexture;
  } renderer;
  // Declared after the renderer because it is constructed with a reference to it.
  Director director{renderer};
  TraceLog log;
  std::unique_ptr<FontRasterizer> fonts;
};

TEST_F(LabelTest, ContentSizeFollowsTheText) {
  auto label = Label::create("Music 1", kFont, 20);
  auto image = fonts->render("Music 1", kFont, 20);
  EXPECT_EQ(label->contentSize(), Size(image->width, image->height));
  double before = label->contentSize().width;
  label->setString("Music 1 and more");
  EXPECT_GT(label->contentSize().width, before);
  EXPECT_EQ(label->string(), "Music 1 and more");
  label->setPosition(629, 502);
  Rect box = label->boundingBox();
  // The position is the middle of the box, as a label is anchored at its centre by default.
  EXPECT_NEAR(box.midX(), 629, 1e-9);
  EXPECT_NEAR(box.midY(), 502, 1e-9);
  Json line;
  label->dumpFields(line);
  EXPECT_EQ(line["text"], "Music 1 and more");
}

TEST_F(LabelTest, DrawsOneTintedQuadOverItsBox) {
  auto scene = Scene::create();
  Label* label = scene->addChild(Label::create("14.40", kFont, 10));
  label->setPosition(704, 469);
  label->setScale(2.0, 1.5);
  label->setColor({255, 0, 0});
  label->setOpacity(128);
  director.runWithScene(std::move(scene));
  drawFrame();
  ASSERT_EQ(renderer.calls().size(), 1u);
  const auto& call = renderer.calls()[0];
  ASSERT_NE(call.texture, nullptr);
  // The texture has the unscaled size of the text, and the scale is applied only to the vertices.
  EXPECT_EQ(call.texture->width(), static_cast<int>(label->contentSize().width));
  Rect box = label->boundingBox();
  // The extremes are collected over all vertices, so the check does not depend on their order in
  // the quad.
  float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const Vertex& v : call.vertices) {
    EXPECT_EQ(v.color, (Color4B{255, 0, 0, 128}));
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
  }
  // Vertices are floats, whose steps near 704 are about 0.00006, so they cannot match the box's
  // doubles exactly.
  EXPECT_NEAR(minX, box.minX(), 1e-3);
  EXPECT_NEAR(maxX, box.maxX(), 1e-3);
  EXPECT_NEAR(minY, box.minY(), 1e-3);
  EXPECT_NEAR(maxY, box.maxY(), 1e-3);

  // A colour change reuses the picture; a new text makes a new one (counted, as the new one
  // may well take the old one's address).
  const Texture* first = call.texture;
  const int made = renderer.texturesMade;
  // The colour travels in the vertices, so the white picture can stay as it is.
  label->setColor({0, 0, 255});
  drawFrame();
  EXPECT_EQ(renderer.calls()[0].texture, first);
  EXPECT_EQ(renderer.texturesMade, made);
  label->setString("8.47");
  drawFrame();
  EXPECT_EQ(renderer.texturesMade, made + 1);
}

TEST_F(LabelTest, EmptyTextDrawsNothingButKeepsItsHeight) {
  auto scene = Scene::create();
  Label* label = scene->addChild(Label::create("", kFont, 20));
  director.runWithScene(std::move(scene));
  drawFrame();
  EXPECT_TRUE(renderer.calls().empty());
  EXPECT_EQ(label->contentSize().width, 0);
  // The height is kept although nothing is drawn, so the label's box does not collapse when its
  // text is emptied.
  EXPECT_GT(label->contentSize().height, 0);
  EXPECT_TRUE(log.of("error").empty());
}

TEST_F(LabelTest, MissingFontOrNoRasterizerGivesAnEmptyLabel) {
  auto scene = Scene::create();
  Label* a = scene->addChild(Label::create("Music 1", "BD_Cartoon_Shout_0.ttf", 20));
  Label* b = scene->addChild(Label::create("Music 2", "BD_Cartoon_Shout_0.ttf", 10));
  director.runWithScene(std::move(scene));
  drawFrame();
  EXPECT_TRUE(renderer.calls().empty());
  EXPECT_EQ(a->contentSize(), Size());
  EXPECT_EQ(b->contentSize(), Size());
  // Two labels with different texts and sizes share one missing font, which is reported once.
  EXPECT_EQ(log.of("error").size(), 1u);

  director.setFonts(nullptr);
  auto orphan = Label::create("x", kFont, 20);
  orphan->setString("y");
  EXPECT_EQ(orphan->contentSize(), Size());
  // Creating the label and changing its text both need a rasterizer, yet together they add only
  // one error.
  EXPECT_EQ(log.of("error").size(), 2u);
}

}  // namespace
}  // namespace eng
