// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures drawn as the polygon around their visible pixels (TextureOutline): the polygon
// holds every pixel linear filtering can show, is dropped when it saves too little, and drawing
// through it gives the very pixels the whole rectangle gives, for fewer shaded pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "engine/particles/particle_system.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "offscreen_director.h"

namespace eng {
namespace {

// A soft disc of `size` texels, opaque in the middle and fading out at its rim, in colours that
// vary over it (so a texel read from the wrong place shows); `margin` transparent texels
// around it.
Image disc(int size, int margin = 0) {
  Image img(size + 2 * margin, size + 2 * margin);
  const double r = size / 2.0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const double d = std::hypot(x - margin + 0.5 - r, y - margin + 0.5 - r) / r;
      uint8_t* p = img.at(x, y);
      p[0] = static_cast<uint8_t>(x * 7), p[1] = static_cast<uint8_t>(y * 5), p[2] = 200;
      p[3] = static_cast<uint8_t>(std::clamp((1.0 - d) * 3.0, 0.0, 1.0) * 255);
    }
  return img;
}

bool inside(const std::vector<OutlinePoint>& poly, double x, double y) {
  double sign = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const OutlinePoint &a = poly[i], &b = poly[(i + 1) % poly.size()];
    const double c = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    if (std::abs(c) < 1e-6) continue;
    if (sign == 0) sign = c;
    if ((c > 0) != (sign > 0)) return false;
  }
  return true;
}

TEST(TextureOutline, HoldsEveryTexelTheFilterCanReadInAFewCornersInsideThePicture) {
  struct Case {
    const char* what;
    Image image;
  };
  Image corner(40, 30);  // a triangle of visible texels in the top-left corner
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x + y < 30; ++x) corner.at(x, y)[3] = 1;
  const Case cases[] = {{"a disc", disc(64)}, {"a disc with margins", disc(50, 9)}, {"a corner", corner}};
  for (const Case& c : cases) {
    // With corners for free, so that even these small pictures get an outline.
    const TextureOutline o = outlineOf(c.image, kOutlineCorners, 0);
    ASSERT_FALSE(o.empty()) << c.what;
    EXPECT_GE(o.corners.size(), 3u) << c.what;
    EXPECT_LE(o.corners.size(), size_t(kOutlineCorners)) << c.what;
    for (const OutlinePoint& p : o.corners) {
      EXPECT_TRUE(p.x >= 0 && p.x <= c.image.width && p.y >= 0 && p.y <= c.image.height) << c.what;
    }
    EXPECT_LE(outlineArea(o.corners), 0.9 * c.image.width * c.image.height) << c.what;
    // A visible texel's square grown by half a texel, where it lies in the picture.
    for (int y = 0; y < c.image.height; ++y)
      for (int x = 0; x < c.image.width; ++x) {
        if (c.image.at(x, y)[3] == 0) continue;
        for (double cx : {x - 0.5, x + 1.5})
          for (double cy : {y - 0.5, y + 1.5})
            EXPECT_TRUE(inside(o.corners, std::clamp(cx, 0.0, double(c.image.width)),
                               std::clamp(cy, 0.0, double(c.image.height))))
                << c.what << ": texel " << x << "," << y;
      }
  }
}

TEST(TextureOutline, IsLeftOutWhereItWouldSaveTooLittle) {
  Image opaque(20, 20), rounded(40, 40), clear(8, 8);
  for (Image* img : {&opaque, &rounded})
    for (size_t i = 3; i < img->rgba.size(); i += 4) img->rgba[i] = 255;
  // A rectangle with one transparent texel at each corner: a polygon could cut off only slivers.
  for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 39}, {39, 39}}) rounded.at(x, y)[3] = 0;
  EXPECT_TRUE(outlineOf(opaque).empty());
  EXPECT_TRUE(outlineOf(rounded).empty());
  EXPECT_TRUE(outlineOf(clear).empty()) << "nothing visible: drawn as the rectangle, which shows nothing";
  EXPECT_TRUE(outlineOf(Image()).empty());
  // The texels a small disc's polygon saves cost less than its triangles more.
  EXPECT_TRUE(outlineOf(disc(64)).empty());
  EXPECT_FALSE(outlineOf(disc(64), kOutlineCorners, 0).empty());
  const TextureOutline big = outlineOf(disc(256));
  ASSERT_FALSE(big.empty());
  EXPECT_NEAR(1 - outlineArea(big.corners) / (256 * 256), 0.16, 0.02) << "an octagon's share of the square";
}

// Each case draws a scene with textures from `make`, which gives them their outline or not.
using Make = std::function<std::shared_ptr<Texture>(const Image&)>;

class OutlineDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::startOffscreenDirector(sdl::OffscreenBackend::Accelerated, renderer, director));
  }
  // The frame of `build`'s scene over a patterned backdrop, and the pixels it shaded.
  Image draw(const std::function<void(Scene&)>& build, double& shaded) {
    auto scene = Scene::create();
    Image back(768, 1024);
    for (int y = 0; y < 1024; ++y)
      for (int x = 0; x < 768; ++x) {
        uint8_t* p = back.at(x, y);
        p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 60, p[3] = 255;
      }
    Sprite* s = scene->addChild(Sprite::createWithTexture(renderer->createTexture(back)));
    s->setAnchorPoint({0, 0});
    build(*scene);
    std::optional<Image> img = director->renderToImage(*scene, 768, 1024);
    EXPECT_TRUE(img.has_value());
    shaded = renderer->stats().shadedPixels - 768 * 1024;
    return img ? *img : Image();
  }
  std::unique_ptr<sdl::SdlRenderer> renderer;
  std::unique_ptr<Director> director;
};

// Draws `q` of `texture` as a sprite would, through its outline.
class QuadNode : public Node {
 public:
  QuadNode(std::shared_ptr<Texture> t, PictureQuad q, BlendFunc b) : texture_(std::move(t)), q_(q), blend_(b) {}
  void draw(Renderer& renderer, const Affine& m) override {
    QuadCorner c[kMaxQuadCorners];
    Vertex v[kMaxQuadCorners];
    const int n = outlineCorners(texture_.get(), q_, blend_, c);
    for (int i = 0; i < n; ++i) {
      const Vec2 p = m.apply({c[i].x, c[i].y});
      v[i] = {static_cast<float>(p.x), static_cast<float>(p.y), c[i].u, c[i].v, {255, 255, 255, 255}};
    }
    renderer.drawPolygon(texture_.get(), v, n, blend_);
  }

 private:
  std::shared_ptr<Texture> texture_;
  PictureQuad q_;
  BlendFunc blend_;
};

struct DrawCase {
  const char* what;
  std::function<void(Scene&, const Make&)> build;
  double saving;  // the share of the pictures' pixels the outline saves, at least
  int rounding;   // the largest difference allowed in a channel
};

Sprite* addSprite(Scene& scene, const Make& make, const Image& image, Vec2 at) {
  Sprite* s = scene.addChild(Sprite::createWithTexture(make(image)));
  s->setPosition(at);
  return s;
}

const DrawCase kDrawCases[] = {
    {"a soft disc, turned, scaled, tinted and faded",
     [](Scene& scene, const Make& make) {
       Sprite* s = addSprite(scene, make, disc(254, 1), {301.3, 402.7});
       s->setRotation(33);
       s->setScale(1.7, 1.3);
       s->setColor({200, 150, 255});
       s->setOpacity(180);
     },
     0.12, 1},
    {"discs drawn 1:1 on whole pixels, one flipped",
     [](Scene& scene, const Make& make) {
       addSprite(scene, make, disc(254, 1), {200, 200});
       addSprite(scene, make, disc(254, 1), {500, 200})->setFlippedX(true);
     },
     0.12, 0},
    {"a trimmed picture, flipped both ways",
     [](Scene& scene, const Make& make) {
       std::shared_ptr<Texture> t = make(disc(200, 1));
       t->setFrame({230, 220, 7, 11});
       auto s = Sprite::createWithTexture(t);
       s->setPosition({400, 700});
       s->setScale(1.5);
       s->setFlippedX(true);
       s->setFlippedY(true);
       scene.addChild(std::move(s));
     },
     0.12, 1},
    {"part of a page, as an atlas frame shows it",
     [](Scene& scene, const Make& make) {
       // The page's top-left quarter, a quarter of its disc, drawn twice the size.
       Node* n = scene.addChild(std::make_unique<QuadNode>(
           make(disc(254, 1)), PictureQuad{0, 0, 256, 256, 0, 0.5f, 0, 0.5f}, BlendFunc::normal()));
       n->setPosition({400, 300});
     },
     0.12, 1},
    {"additive particles",
     [](Scene& scene, const Make& make) {
       EmitterConfig c;
       c.maxParticles = 40;
       c.life = 3;
       c.angleVar = 180;
       c.speed = 120;
       c.startSize = 48;
       c.endSize = 20;
       c.endSpin = 300;
       c.blend = BlendFunc::additive();
       auto ps = ParticleSystem::createWithConfig(c, make(disc(158, 1)));
       ps->setPosition({384, 512});
       for (int i = 0; i < 60; ++i) ps->update(1.0 / 60);
       scene.addChild(std::move(ps));
     },
     0.12, 2},  // overlapping, each particle's rounding adds up
    {"a blend that shows transparent texels: the whole rectangle",
     [](Scene& scene, const Make& make) {
       addSprite(scene, make, disc(254, 1), {400, 500})->setBlendFunc(BlendFunc::multiply());
     },
     0, 0},
};

TEST_F(OutlineDrawing, GivesThePixelsOfTheWholeRectangleForFewerShadedPixels) {
  const Make withOutline = [&](const Image& image) { return renderer->createTexture(image); };
  const Make without = [&](const Image& image) {
    auto t = renderer->createTexture(image);
    t->setOutline({});
    return t;
  };
  for (const DrawCase& c : kDrawCases) {
    double shadedWith = 0, shadedWithout = 0;
    director->random().seed(5);
    const Image got = draw([&](Scene& s) { c.build(s, withOutline); }, shadedWith);
    director->random().seed(5);
    const Image want = draw([&](Scene& s) { c.build(s, without); }, shadedWithout);
    ASSERT_EQ(got.rgba.size(), want.rgba.size()) << c.what;
    // Scaled or turned, the polygon's texture coordinates interpolate with other rounding than
    // the rectangle's, a step of the last bit at a few pixels; a pixel the polygon missed or
    // added would differ by much more.
    int worst = 0, at = -1;
    for (size_t i = 0; i < got.rgba.size(); ++i) {
      const int d = std::abs(got.rgba[i] - want.rgba[i]) - (i % 4 == 3 ? 1 : 0);  // alpha may read 254
      if (d > worst) worst = d, at = static_cast<int>(i / 4);
    }
    EXPECT_LE(worst, c.rounding) << c.what << ": at " << at % 768 << "," << at / 768;
    EXPECT_GT(shadedWithout, 0) << c.what;
    if (c.saving > 0)
      EXPECT_LE(shadedWith, shadedWithout * (1 - c.saving)) << c.what;
    else
      EXPECT_DOUBLE_EQ(shadedWith, shadedWithout) << c.what;
  }
}

}  // namespace
}  // namespace eng
