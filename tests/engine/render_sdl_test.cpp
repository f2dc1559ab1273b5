// SPDX-License-Identifier: GPL-3.0-or-later
// Pixels drawn by the SDL renderer: the accelerated backend on the offscreen video driver and
// the software renderer, checked against expected colours and against each other; where the
// draws land as the frame moves between its targets (the scene, its regions, the static
// layer, the finished output); and the errors it reports to the sink it is made with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/file_io.h"
#include "engine/base/image.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/render/frame_placement.h"
#include "engine/scene/director.h"
#include "engine/scene/director_errors.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "offscreen_director.h"

namespace eng {
namespace {

using sdl::OffscreenBackend;

struct Rgb {
  int r, g, b;
};

Image solid(int w, int h, Rgb c, uint8_t a = 255) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = img.at(x, y);
      p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g), p[2] = static_cast<uint8_t>(c.b), p[3] = a;
    }
  return img;
}

// A smooth picture (no hard edges inside), so that linear and nearest sampling nearly agree.
Image gradient(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = img.at(x, y);
      p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
      p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
      p[2] = 128;
      p[3] = 255;
    }
  return img;
}

const char* backendName(OffscreenBackend b) { return b == OffscreenBackend::Software ? "Software" : "Accelerated"; }

class SdlRenderTest : public ::testing::TestWithParam<OffscreenBackend> {
 protected:
  void SetUp() override { ASSERT_TRUE(test::startOffscreenDirector(GetParam(), renderer, director)); }

  // A scene holding one layer; sprites go into the layer.
  Layer* newScene() {
    scene = Scene::create();
    return scene->addChild(Layer::create());
  }
  Sprite* addSprite(Layer* layer, const Image& img, Vec2 pos) {
    auto s = Sprite::createWithTexture(renderer->createTexture(img));
    s->setPosition(pos);
    return layer->addChild(std::move(s));
  }
  Image render(int w = 768, int h = 1024) {
    std::optional<Image> img = director->renderToImage(*scene, w, h);
    EXPECT_TRUE(img.has_value());
    return img ? *img : Image();
  }

  std::unique_ptr<sdl::SdlRenderer> renderer;
  std::unique_ptr<Director> director;
  std::unique_ptr<Scene> scene;
};

void expectPixel(const Image& img, int x, int y, Rgb want, int tolerance, const std::string& what) {
  ASSERT_FALSE(img.empty());
  const uint8_t* p = img.at(x, y);
  EXPECT_NEAR(p[0], want.r, tolerance) << what << " red at " << x << "," << y;
  EXPECT_NEAR(p[1], want.g, tolerance) << what << " green at " << x << "," << y;
  EXPECT_NEAR(p[2], want.b, tolerance) << what << " blue at " << x << "," << y;
  // The frame is opaque, but each blend onto it may round its alpha down a step (254, 253).
  EXPECT_GE(p[3], 250) << what << " alpha at " << x << "," << y;
}

// A 20 × 20 white sprite, centred on `pos`; probes in pixel coordinates (rows from the top).
struct SpriteCase {
  const char* what;
  Vec2 pos;
  Color3B tint;
  uint8_t opacity;
  int frameW, frameH;
  struct Probe {
    int x, y;
    Rgb want;
  } probes[3];
};

const SpriteCase kSpriteCases[] = {
    // Design (90..110, 190..210) → pixel columns 90..109, rows 1024-210 = 814 .. 833.
    {"placed, y up",
     {100, 200},
     Color3B::white(),
     255,
     768,
     1024,
     {{100, 824, {255, 255, 255}}, {88, 824, {0, 0, 0}}, {100, 811, {0, 0, 0}}}},
    {"near the bottom edge",
     {30, 10},
     Color3B::white(),
     255,
     768,
     1024,
     {{30, 1020, {255, 255, 255}}, {30, 1000, {0, 0, 0}}, {45, 1020, {0, 0, 0}}}},
    {"tinted",
     {100, 200},
     {255, 0, 0},
     255,
     768,
     1024,
     {{100, 824, {255, 0, 0}}, {109, 833, {255, 0, 0}}, {111, 824, {0, 0, 0}}}},
    {"half opacity over black",
     {100, 200},
     {0, 255, 255},
     128,
     768,
     1024,
     {{100, 824, {0, 128, 128}}, {91, 815, {0, 128, 128}}, {100, 836, {0, 0, 0}}}},
    // Half the frame size: the design space still fills it exactly.
    {"half-size frame",
     {100, 200},
     Color3B::white(),
     255,
     384,
     512,
     {{50, 412, {255, 255, 255}}, {43, 412, {0, 0, 0}}, {50, 419, {0, 0, 0}}}},
};

TEST_P(SdlRenderTest, SpritePixelsFollowPositionTintAndOpacity) {
  for (const SpriteCase& c : kSpriteCases) {
    Layer* layer = newScene();
    Sprite* s = addSprite(layer, solid(20, 20, {255, 255, 255}), c.pos);
    s->setColor(c.tint);
    s->setOpacity(c.opacity);
    Image img = render(c.frameW, c.frameH);
    ASSERT_EQ(img.width, c.frameW);
    ASSERT_EQ(img.height, c.frameH);
    for (const auto& p : c.probes) expectPixel(img, p.x, p.y, p.want, 2, c.what);
  }
}

TEST_P(SdlRenderTest, BlendModesCombineWithWhatIsBelow) {
  // Grey (100) below, then a quad of colour (200, 50, 0) at alpha 128 with the blend under test.
  struct Case {
    const char* what;
    BlendFunc blend;
    Rgb want;
    bool builtIn;  // a mode every backend has
  };
  const Case cases[] = {
      {"normal", BlendFunc::normal(), {150, 75, 50}, true},
      {"additive", BlendFunc::additive(), {200, 125, 100}, true},
      {"multiply", BlendFunc::multiply(), {128, 69, 50}, true},
      {"premultiplied normal", BlendFunc::premultipliedNormal(), {250, 100, 50}, false},
      {"premultiplied additive", BlendFunc::premultipliedAdditive(), {255, 150, 100}, false},
      {"screen", BlendFunc::screen(), {222, 130, 100}, false},
  };
  auto quad = [&](Color4B c, BlendFunc blend) {
    Vertex v[4] = {{0, 0, 0, 0, c}, {64, 0, 0, 0, c}, {64, 64, 0, 0, c}, {0, 64, 0, 0, c}};
    renderer->drawQuad(nullptr, v, blend);
  };
  for (const Case& c : cases) {
    if (!c.builtIn && GetParam() == OffscreenBackend::Software) continue;  // approximated there
    renderer->beginFrame(64, 64, 64, 64, true);
    quad({100, 100, 100, 255}, BlendFunc::normal());
    quad({200, 50, 0, 128}, c.blend);
    std::optional<Image> img = renderer->readPixels();
    ASSERT_TRUE(img);
    expectPixel(*img, 32, 32, c.want, 3, c.what);
  }
}

TEST_P(SdlRenderTest, ClipsNestAndIntersect) {
  renderer->beginFrame(100, 100, 100, 100, true);
  renderer->pushClip({10, 10, 50, 50});
  renderer->pushClip({30, 30, 50, 50});  // in force: design (30..60, 30..60)
  Color4B white{255, 255, 255, 255};
  Vertex v[4] = {{0, 0, 0, 0, white}, {100, 0, 0, 0, white}, {100, 100, 0, 0, white}, {0, 100, 0, 0, white}};
  renderer->drawQuad(nullptr, v, BlendFunc::normal());
  renderer->popClip();
  renderer->popClip();
  std::optional<Image> img = renderer->readPixels();
  ASSERT_TRUE(img);
  expectPixel(*img, 45, 100 - 45, {255, 255, 255}, 0, "inside both");
  expectPixel(*img, 20, 100 - 20, {0, 0, 0}, 0, "inside the outer only");
  expectPixel(*img, 70, 100 - 70, {0, 0, 0}, 0, "inside the inner only");
}

TEST_P(SdlRenderTest, SceneRenderedToImageIsWrittenAsPngAtomically) {
  Layer* layer = newScene();
  addSprite(layer, solid(40, 40, {0, 200, 0}), {384, 512});
  Image img = render();
  auto dir = std::filesystem::temp_directory_path() / ("quill_render_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "ScreenShot.png").string();
  ASSERT_TRUE(writeFileAtomic(path, encodePng(img)));
  auto bytes = readFileBytes(path);
  ASSERT_TRUE(bytes);
  std::optional<Image> back = decodePng(*bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 768);
  EXPECT_EQ(back->height, 1024);
  EXPECT_EQ(back->rgba, img.rgba);
  expectPixel(*back, 384, 512, {0, 200, 0}, 0, "sprite in the picture");
  // Only the picture is left behind: no temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
  std::filesystem::remove_all(dir);
}

TEST_P(SdlRenderTest, TexturesMadeBeforeTheFirstFrameAndAfterAreDrawn) {
  Layer* layer = newScene();
  addSprite(layer, solid(10, 10, {255, 0, 0}), {50, 50});
  render();  // uploads the first
  addSprite(layer, solid(10, 10, {0, 0, 255}), {150, 50});
  Image img = render();
  expectPixel(img, 50, 1024 - 50, {255, 0, 0}, 0, "first texture");
  expectPixel(img, 150, 1024 - 50, {0, 0, 255}, 0, "second texture");
}

TEST_P(SdlRenderTest, APictureDecodedLateIsDecodedWhenFirstDrawn) {
  Layer* layer = newScene();
  int made = 0;
  auto lazy = renderer->createTexture(10, 10, [&] {
    ++made;
    return solid(10, 10, {0, 255, 0});
  });
  auto s = Sprite::createWithTexture(lazy);
  s->setPosition({50, 50});
  layer->addChild(std::move(s));
  EXPECT_EQ(made, 0);
  Image img = render();
  expectPixel(img, 50, 1024 - 50, {0, 255, 0}, 0, "late picture");
  render();
  EXPECT_EQ(made, 1);
}

// A frame of any shape shows the design picture as large as it fits, centred, proportions
// kept: a circle stays a circle, what is drawn at a design point shows where a touch at that
// pixel lands, and the margins beside the picture are filled from its edges, dimmed.
TEST_P(SdlRenderTest, ThePictureKeepsItsProportionsInAnyFrame) {
  struct Frame {
    int w, h;
    PixelRect picture;  // where the picture must lie, worked out by hand
  };
  const Frame frames[] = {
      {768, 1024, {0, 0, 768, 1024}},
      {1536, 2048, {0, 0, 1536, 2048}},
      {1920, 1080, {555, 0, 810, 1080}},   // 1080 / 1024 = 1.0546875 a point
      {1080, 1920, {0, 240, 1080, 1440}},  // 1080 / 768 = 1.40625 a point
  };
  const Rgb sky{0, 90, 200};
  Layer* layer = newScene();
  addSprite(layer, solid(768, 1024, sky), {384, 512});
  Image round(200, 200);  // a white disc, 200 points across
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const double dx = x + 0.5 - 100, dy = y + 0.5 - 100;
      std::fill_n(round.at(x, y), 4, dx * dx + dy * dy <= 100.0 * 100.0 ? 255 : 0);
    }
  addSprite(layer, round, {384, 600});
  struct Mark {
    Sprite* sprite;
    Rgb colour;
  };
  const Mark marks[] = {{addSprite(layer, solid(40, 40, {255, 0, 0}), {40, 30}), {255, 0, 0}},
                        {addSprite(layer, solid(40, 40, {0, 255, 0}), {730, 1000}), {0, 255, 0}}};

  for (const Frame& f : frames) {
    const std::string what = std::to_string(f.w) + "x" + std::to_string(f.h);
    const FramePlacement placement = FramePlacement::fit({double(f.w), double(f.h)}, Director::kDesignSize);
    ASSERT_EQ(placement.picture, f.picture) << what;
    const Image img = render(f.w, f.h);
    ASSERT_EQ(img.width, f.w);
    ASSERT_EQ(img.height, f.h);
    const double scale = f.picture.w / 768.0;
    auto pixelOf = [&](Vec2 design) {
      return std::pair{static_cast<int>(f.picture.x + design.x * scale),
                       static_cast<int>(f.picture.y + (1024 - design.y) * scale)};
    };

    // The disc, measured across and down through its centre.
    auto white = [&](int x, int y) { return img.at(x, y)[0] > 128 && img.at(x, y)[1] > 128; };
    const auto [cx, cy] = pixelOf({384, 600});
    int across = 0, down = 0;
    for (int x = 0; x < f.w; ++x) across += white(x, cy);
    for (int y = 0; y < f.h; ++y) down += white(cx, y);
    EXPECT_NEAR(static_cast<double>(across) / down, 1.0, 0.02) << what << ": " << across << " by " << down;
    EXPECT_NEAR(across, 200 * scale, 200 * scale * 0.02) << what;

    // What shows at a pixel is what a touch there lands on.
    for (const Mark& m : marks) {
      const auto [x, y] = pixelOf(m.sprite->position());
      expectPixel(img, x, y, m.colour, 2, what + " mark");
      const std::optional<Vec2> touched = placement.designPoint({x + 0.5, y + 0.5});
      ASSERT_TRUE(touched) << what;
      EXPECT_TRUE(m.sprite->boundingBox().containsPoint(*touched)) << what;
    }

    // The margins: no touch lands there, and they carry the sky on, darker, never black.
    for (const PixelRect& band :
         {placement.leftMargin(), placement.rightMargin(), placement.topMargin(), placement.bottomMargin()}) {
      if (band.empty()) continue;
      const std::pair<double, double> probes[] = {{0.02, 0.5}, {0.98, 0.5}, {0.5, 0.02}, {0.5, 0.98}};
      for (const auto& [fx, fy] : probes) {
        const int x = band.x + static_cast<int>(band.w * fx), y = band.y + static_cast<int>(band.h * fy);
        EXPECT_FALSE(placement.designPoint({x + 0.5, y + 0.5})) << what << " margin at " << x << "," << y;
        const uint8_t* p = img.at(x, y);
        EXPECT_GT(p[2], 40) << what << " margin at " << x << "," << y;
        EXPECT_LT(p[2], sky.b) << what << " margin at " << x << "," << y;
        EXPECT_GT(p[2], p[0]) << what << " margin at " << x << "," << y;
      }
    }
    EXPECT_EQ(placement.hasMargins(), f.picture.w != f.w || f.picture.h != f.h) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, SdlRenderTest,
                         ::testing::Values(OffscreenBackend::Accelerated, OffscreenBackend::Software),
                         [](const auto& info) { return std::string(backendName(info.param)); });

// The two backends draw the same picture of a busy scene: rotation, unequal scale, tint,
// opacity, additive blending, overlap. Edges of rotated quads may rasterise a pixel apart and
// the software renderer samples nearest, so a few pixels may differ; the picture may not.
TEST(SdlRenderAgreement, AcceleratedAndSoftwareGiveTheSamePicture) {
  auto draw = [](OffscreenBackend backend) {
    auto renderer = sdl::createOffscreenRenderer(currentDirectorErrors(), backend);
    EXPECT_TRUE(renderer->start()) << backendName(backend) << ": " << renderer->lastError();
    Director director(*renderer);
    director.makeCurrent();
    auto scene = Scene::create();
    Layer* layer = scene->addChild(Layer::create());
    auto add = [&](const Image& img) {
      return layer->addChild(Sprite::createWithTexture(renderer->createTexture(img)));
    };
    Sprite* a = add(gradient(64, 64));
    a->setPosition(200, 700);
    a->setScale(3.0, 1.5);
    a->setRotation(30);
    Sprite* b = add(solid(80, 80, {255, 255, 255}));
    b->setPosition(400, 400);
    b->setColor({255, 160, 0});
    b->setOpacity(180);
    b->setRotation(-15);
    Sprite* c = add(solid(100, 60, {40, 40, 200}));
    c->setPosition(430, 430);
    c->setBlendFunc(BlendFunc::additive());
    Sprite* d = add(gradient(32, 32));
    d->setPosition(600, 200);
    d->setScale(4);
    std::optional<Image> img = director.renderToImage(*scene, 768, 1024);
    EXPECT_TRUE(img);
    return img ? *img : Image();
  };
  Image gl = draw(OffscreenBackend::Accelerated), sw = draw(OffscreenBackend::Software);
  ASSERT_EQ(gl.rgba.size(), sw.rgba.size());
  ASSERT_FALSE(gl.empty());
  size_t far = 0, lit = 0;
  double total = 0;
  for (size_t i = 0; i < gl.rgba.size(); i += 4) {
    int worst = 0;
    for (int ch = 0; ch < 3; ++ch) {
      int diff = std::abs(gl.rgba[i + ch] - sw.rgba[i + ch]);
      worst = std::max(worst, diff);
      total += diff;
    }
    if (worst > 24) ++far;
    if (gl.rgba[i] + gl.rgba[i + 1] + gl.rgba[i + 2] > 0) ++lit;
  }
  size_t pixels = gl.rgba.size() / 4;
  EXPECT_GT(lit, pixels / 20) << "the scene drew next to nothing";
  EXPECT_LT(far, pixels / 500) << "pixels that differ clearly between the backends";
  EXPECT_LT(total / (pixels * 3.0), 1.0) << "mean difference per channel";
}

// --- where the draws land as the frame moves between its targets ------------------------

constexpr int kSide = 40;  // the frame: kSide × kSide pixels showing as many design points

constexpr Rgb kBlack{0, 0, 0}, kBlue{0, 0, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0};

// A design rectangle (y up) drawn in a plain colour, or with `texture`.
void fill(Renderer& r, Rect at, Rgb c, const Texture* texture = nullptr) {
  const Color4B v{static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b), 255};
  const auto x0 = static_cast<float>(at.minX()), x1 = static_cast<float>(at.maxX());
  const auto y0 = static_cast<float>(at.minY()), y1 = static_cast<float>(at.maxY());
  const Vertex q[4] = {{x0, y0, 0, 1, v}, {x1, y0, 1, 1, v}, {x1, y1, 1, 0, v}, {x0, y1, 0, 0, v}};
  r.drawQuad(texture, q, BlendFunc::normal());
}
const Rect kWhole{0, 0, kSide, kSide};

// Pixel regions (rows from the top): the top-left and bottom-right quarters.
const PixelRect kTopLeft{0, 0, kSide / 2, kSide / 2};
const PixelRect kBottomRight{kSide / 2, kSide / 2, kSide / 2, kSide / 2};

struct Probe {
  int x, y;  // pixels, rows from the top
  Rgb want;
};

// Each case continues a kept frame that is blue all over, makes its calls, and reads it back.
struct TargetCase {
  const char* what;
  std::function<void(sdl::SdlRenderer&)> calls;
  std::vector<Probe> probes;
};

const TargetCase kCases[] = {
    {"a region clips what is drawn in it",
     [](sdl::SdlRenderer& r) {
       r.beginRegion(kTopLeft);
       fill(r, kWhole, kRed);
       r.endRegion();
     },
     {{5, 5, kRed}, {30, 30, kBlue}, {30, 5, kBlue}}},
    {"a region nothing is drawn in shows black",
     [](sdl::SdlRenderer& r) {
       r.beginRegion(kTopLeft);
       r.endRegion();
     },
     {{5, 5, kBlack}, {30, 30, kBlue}}},
    {"a region begun in a region ends the first",
     [](sdl::SdlRenderer& r) {
       r.beginRegion(kTopLeft);
       r.beginRegion(kBottomRight);
       fill(r, kWhole, kRed);
       r.endRegion();
     },
     {{5, 5, kBlack}, {30, 30, kRed}, {30, 5, kBlue}}},
    {"finishing the scene ends its open region",
     [](sdl::SdlRenderer& r) { r.beginRegion(kTopLeft); },
     {{5, 5, kBlack}, {30, 30, kBlue}}},
    {"the layer's draws show only where the layer is drawn",
     [](sdl::SdlRenderer& r) {
       const Texture* layer = r.beginLayer();
       ASSERT_NE(layer, nullptr);
       fill(r, kWhole, kGreen);
       r.endLayer();
       r.beginRegion(kTopLeft);
       fill(r, kWhole, {255, 255, 255}, layer);
       r.endRegion();
     },
     {{5, 5, kGreen}, {30, 30, kBlue}}},
    {"a region of the layer is cleared in the layer",
     [](sdl::SdlRenderer& r) {
       const Texture* layer = r.beginLayer();
       ASSERT_NE(layer, nullptr);
       fill(r, kWhole, kGreen);
       r.beginRegion(kTopLeft);
       r.endRegion();
       r.endLayer();
       fill(r, kWhole, {255, 255, 255}, layer);
     },
     {{5, 5, kBlack}, {30, 30, kGreen}}},
    {"a kept layer keeps its pixels",
     [](sdl::SdlRenderer& r) {
       ASSERT_NE(r.beginLayer(), nullptr);
       fill(r, kWhole, kGreen);
       r.endLayer();
       const Texture* layer = r.beginLayer(/*keep=*/true);
       r.beginRegion(kBottomRight);
       fill(r, kWhole, kRed);
       r.endRegion();
       r.endLayer();
       fill(r, kWhole, {255, 255, 255}, layer);
     },
     {{5, 5, kGreen}, {30, 30, kRed}}},
    {"no layer in a region, in the layer or over the finished scene",
     [](sdl::SdlRenderer& r) {
       r.beginRegion(kTopLeft);
       EXPECT_EQ(r.beginLayer(), nullptr);
       fill(r, kWhole, kRed);
       r.endRegion();
       ASSERT_NE(r.beginLayer(), nullptr);
       EXPECT_EQ(r.beginLayer(), nullptr);
       r.endLayer();
       r.finishScene();
       EXPECT_EQ(r.beginLayer(), nullptr);
     },
     {{5, 5, kRed}, {30, 30, kBlue}}},
    {"over the finished scene draws go to the output, whatever is ended after",
     [](sdl::SdlRenderer& r) {
       ASSERT_NE(r.beginLayer(), nullptr);
       r.finishScene();
       r.endLayer();
       r.beginRegion(kTopLeft);
       fill(r, {0, 0, kSide, kSide / 2}, kRed);
       r.endRegion();
     },
     {{5, 5, kBlue}, {5, 30, kRed}, {30, 30, kRed}}},
};

class SdlFrameTargetTest : public ::testing::TestWithParam<OffscreenBackend> {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    renderer = sdl::createOffscreenRenderer([this](const std::string& m) { errors.push_back(m); }, GetParam());
    ASSERT_TRUE(renderer->start()) << renderer->lastError();
  }
  // Begins a frame blue all over and reads it back, so that it is kept.
  void keptBlueFrame() {
    renderer->beginFrame(kSide, kSide, kSide, kSide, true);
    fill(*renderer, kWhole, kBlue);
    ASSERT_TRUE(renderer->readPixels());
    ASSERT_TRUE(renderer->keepsFrame(renderer->frameSerial(), kSide, kSide, true));
  }

  std::vector<std::string> errors;
  std::unique_ptr<sdl::SdlRenderer> renderer;
};

TEST_P(SdlFrameTargetTest, DrawsLandInTheTargetTheCallsLeadTo) {
  for (const TargetCase& c : kCases) {
    keptBlueFrame();
    renderer->continueFrame();
    c.calls(*renderer);
    std::optional<Image> img = renderer->readPixels();
    ASSERT_TRUE(img) << c.what;
    for (const Probe& p : c.probes) expectPixel(*img, p.x, p.y, p.want, 1, c.what);
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_P(SdlFrameTargetTest, ADrawOverTheFinishedOffscreenSceneLeavesNoFrameKept) {
  keptBlueFrame();
  renderer->continueFrame();
  const uint64_t serial = renderer->frameSerial();
  renderer->finishScene();
  EXPECT_TRUE(renderer->keepsFrame(serial, kSide, kSide, true));
  fill(*renderer, kWhole, kRed);
  EXPECT_FALSE(renderer->keepsFrame(serial, kSide, kSide, true));
  // With nothing kept there is no frame to continue: it stays the one drawn.
  renderer->continueFrame();
  EXPECT_EQ(renderer->frameSerial(), serial);
}

TEST_P(SdlFrameTargetTest, WithoutAFrameNothingIsDrawnOrRead) {
  // Before the first frame, and after one that cannot be begun (an empty size), draws are
  // dropped and there is nothing to read back or continue.
  fill(*renderer, kWhole, kRed);
  EXPECT_FALSE(renderer->readPixels());
  keptBlueFrame();
  renderer->beginFrame(0, kSide, kSide, kSide, true);
  fill(*renderer, kWhole, kRed);
  renderer->beginRegion(kTopLeft);
  EXPECT_EQ(renderer->beginLayer(), nullptr);
  EXPECT_FALSE(renderer->readPixels());
  EXPECT_FALSE(renderer->keepsFrame(renderer->frameSerial(), 0, kSide, true));
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Each case begins a new frame over one left red in the frame and in the layer, makes its
// calls, and reads it back: what was not cleared or drawn would still be red.
struct ClearCase {
  const char* what;
  std::function<void(sdl::SdlRenderer&, const Texture* green)> calls;
  std::vector<Probe> probes;
  double cleared;  // pixels
};

constexpr double kFrame = kSide * kSide;

const ClearCase kClearCases[] = {
    {"an opaque picture over the whole frame first: no clear",
     [](sdl::SdlRenderer& r, const Texture* green) {
       fill(r, kWhole, {255, 255, 255}, green);
     },
     {{5, 5, kGreen}, {35, 35, kGreen}},
     0},
    {"a picture over part of the frame: cleared first",
     [](sdl::SdlRenderer& r, const Texture* green) {
       fill(r, {0, 0, kSide / 2, kSide}, {255, 255, 255}, green);
     },
     {{5, 5, kGreen}, {35, 5, kBlack}},
     kFrame},
    {"a plain colour over the whole frame: cleared first",
     [](sdl::SdlRenderer& r, const Texture*) { fill(r, kWhole, kBlue); },
     {{5, 5, kBlue}},
     kFrame},
    {"nothing drawn: black", [](sdl::SdlRenderer&, const Texture*) {}, {{5, 5, kBlack}}, kFrame},
    {"a fresh layer under its first picture, and its copy over the frame: no clear",
     [](sdl::SdlRenderer& r, const Texture* green) {
       const Texture* layer = r.beginLayer();
       ASSERT_NE(layer, nullptr);
       fill(r, kWhole, {255, 255, 255}, green);
       r.endLayer();
       fill(r, kWhole, {255, 255, 255}, layer);
     },
     {{5, 5, kGreen}},
     0},
    {"a fresh layer nothing is drawn in is black",
     [](sdl::SdlRenderer& r, const Texture*) {
       const Texture* layer = r.beginLayer();
       ASSERT_NE(layer, nullptr);
       r.endLayer();
       fill(r, kWhole, {255, 255, 255}, layer);
     },
     {{5, 5, kBlack}},
     kFrame},
    {"finished inside a fresh layer: the layer and the scene are cleared",
     [](sdl::SdlRenderer& r, const Texture*) {
       ASSERT_NE(r.beginLayer(), nullptr);
       r.finishScene();
     },
     {{5, 5, kBlack}},
     2 * kFrame},
    {"a region begun in a new frame clears the frame first",
     [](sdl::SdlRenderer& r, const Texture* green) {
       r.beginRegion(kTopLeft);
       fill(r, kWhole, {255, 255, 255}, green);
       r.endRegion();
     },
     {{5, 5, kGreen}, {35, 35, kBlack}},
     kFrame},
};

TEST_P(SdlFrameTargetTest, ClearsWaitForTheFirstDrawAndAreLeftOutUnderAnOpaqueCopy) {
  const std::shared_ptr<Texture> green = renderer->createTexture(solid(kSide, kSide, kGreen));
  for (const ClearCase& c : kClearCases) {
    renderer->beginFrame(kSide, kSide, kSide, kSide, true);
    ASSERT_NE(renderer->beginLayer(), nullptr);
    fill(*renderer, kWhole, kRed);
    renderer->endLayer();
    fill(*renderer, kWhole, kRed);
    ASSERT_TRUE(renderer->readPixels());
    renderer->beginFrame(kSide, kSide, kSide, kSide, true);
    c.calls(*renderer, green.get());
    std::optional<Image> img = renderer->readPixels();
    ASSERT_TRUE(img) << c.what;
    for (const Probe& p : c.probes) expectPixel(*img, p.x, p.y, p.want, 1, c.what);
    EXPECT_EQ(renderer->stats().clearedPixels, c.cleared) << c.what;
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Backends, SdlFrameTargetTest,
                         ::testing::Values(OffscreenBackend::Accelerated, OffscreenBackend::Software),
                         [](const auto& info) { return std::string(backendName(info.param)); });

// Larger than any texture the accelerated backend makes (its drivers stop at 16384 or 32768).
constexpr int kTooWide = 100000;

TEST(SdlRendererErrors, WhatCannotBeMadeIsReportedToTheSinkItIsGiven) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::vector<std::string> errors;
  auto renderer = sdl::createOffscreenRenderer([&](const std::string& m) { errors.push_back(m); },
                                               OffscreenBackend::Accelerated);
  ASSERT_TRUE(renderer->start()) << renderer->lastError();
  EXPECT_TRUE(errors.empty());

  // A picture too wide to upload: reported once, drawn as nothing, its size kept for layout.
  std::shared_ptr<Texture> wide = renderer->createTexture(Image(kTooWide, 1));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("cannot upload a 100000x1 picture: ", 0), 0u) << errors[0];
  EXPECT_EQ(wide->pixelWidth(), kTooWide);
  renderer->beginFrame(kSide, kSide, kSide, kSide, true);
  fill(*renderer, kWhole, {255, 255, 255}, wide.get());
  std::optional<Image> img = renderer->readPixels();
  ASSERT_TRUE(img);
  expectPixel(*img, 5, 5, kBlack, 1, "a picture that could not be uploaded");
  EXPECT_EQ(errors.size(), 1u);

  // A frame too wide to make: reported, and no frame is begun.
  renderer->beginFrame(kTooWide, 4, kSide, kSide, true);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1].rfind("cannot make a 100000x4 offscreen frame: ", 0), 0u) << errors[1];
  EXPECT_EQ(renderer->lastError().rfind("offscreen frame: ", 0), 0u) << renderer->lastError();
  EXPECT_FALSE(renderer->readPixels());
}

}  // namespace
}  // namespace eng
