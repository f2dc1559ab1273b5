// SPDX-License-Identifier: GPL-3.0-or-later
// Damage tracking: which rectangles two draw lists damage, and, with real pixels, that a frame
// redrawn only where it changed is the frame drawn whole (the oracle), and that the oracle
// catches a damage rule that misses a change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "draw_helpers.h"
#include "engine/platform/null/recording_renderer.h"
#include "engine/platform/sdl/sdl_renderer.h"
#include "engine/render/damage.h"
#include "engine/render/frame_compositor.h"
#include "engine/scene/damage_check.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "offscreen_director.h"

namespace eng {
namespace {

using test::drawRect;
using test::picture;

int64_t areaOf(const std::vector<PixelRect>& rects) {
  int64_t a = 0;
  for (const PixelRect& r : rects) a += r.area();
  return a;
}

bool covers(const std::vector<PixelRect>& rects, const PixelRect& box) {
  for (const PixelRect& r : rects)
    if (r.intersection(box) == box) return true;
  return false;
}

TEST(DamageMerge, MergesWhatIsCheaperTogetherAndCapsTheCount) {
  // Boxes that overlap enough become one; far-apart ones stay apart, and so do two that
  // overlap by a corner only (drawing the corner twice costs less than the union).
  auto two = mergeRects({{0, 0, 10, 10}, {2, 2, 10, 10}, {100, 100, 4, 4}}, 8);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_TRUE(covers(two, {0, 0, 12, 12}));
  EXPECT_EQ(mergeRects({{0, 0, 10, 10}, {8, 8, 10, 10}}, 8).size(), 2u);
  EXPECT_TRUE(covers(two, {100, 100, 4, 4}));
  // A box that a merge grows into reaching another joins it too.
  auto chain = mergeRects({{0, 0, 10, 10}, {20, 0, 10, 10}, {8, 0, 14, 10}}, 8);
  ASSERT_EQ(chain.size(), 1u);
  EXPECT_EQ(chain[0], (PixelRect{0, 0, 30, 10}));
  // Beyond the cap the cheapest pairs merge, and every box stays covered.
  std::vector<PixelRect> many;
  for (int i = 0; i < 20; ++i) many.push_back({i * 40, (i % 3) * 300, 8, 8});
  auto capped = mergeRects(many, 4);
  EXPECT_EQ(capped.size(), 4u);
  for (const PixelRect& b : many) EXPECT_TRUE(covers(capped, b)) << b.x << "," << b.y;
  EXPECT_TRUE(mergeRects({{3, 3, 0, 5}}, 4).empty());
  // Thousands of scattered boxes (a screen of particles) still come to the cap, all covered.
  std::vector<PixelRect> scattered;
  for (int y = 0; y < 1024; y += 16)
    for (int x = 0; x < 768; x += 16) scattered.push_back({x, y, 3, 3});
  auto few = mergeRects(scattered, 32);
  EXPECT_LE(few.size(), 32u);
  for (const PixelRect& b : scattered) EXPECT_TRUE(covers(few, b)) << b.x << "," << b.y;
  // With slack, boxes merge while their union adds no more than it: near ones join, far ones
  // stay apart.
  EXPECT_EQ(mergeRects({{0, 0, 10, 10}, {30, 0, 10, 10}, {500, 500, 10, 10}}, 8, 400).size(), 2u);
  EXPECT_EQ(mergeRects({{0, 0, 10, 10}, {30, 0, 10, 10}}, 8, 199).size(), 2u);
}

// Sparks down the two edges of the frame, however many: joining them by place never joins a
// box of one edge with one of the other, so what is redrawn stays the two edges.
TEST(DamageMerge, ManyBoxesDownTheTwoEdgesStayTwoNarrowColumns) {
  const int64_t frame = 768 * 1024;
  for (int n : {200, 2000, 2047, 2049, 2200, 5000, 20000}) {
    SCOPED_TRACE(n);
    std::vector<PixelRect> boxes;
    uint32_t seed = 7;
    for (int i = 0; i < n; ++i) {
      seed = seed * 1664525u + 1013904223u;
      boxes.push_back({i % 2 ? 768 - 16 : 0, static_cast<int>((seed >> 8) % (1024 - 16)), 16, 16});
    }
    const auto rects = mergeRects(boxes, FrameCompositor::kMaxDamageRects, FrameCompositor::kDamageSlack);
    EXPECT_LE(rects.size(), FrameCompositor::kMaxDamageRects);
    EXPECT_LE(static_cast<double>(areaOf(rects)), 0.15 * frame);
    for (const PixelRect& b : boxes) ASSERT_TRUE(covers(rects, b)) << b.x << "," << b.y;
  }
}

// Two draw lists recorded by the same code, with one change between them.
class DamageLists : public ::testing::Test {
 protected:
  RecordingRenderer target;
  DrawList before{target}, after{target};
  std::shared_ptr<Texture> a = target.createTexture(Image(20, 20));
  std::shared_ptr<Texture> b = target.createTexture(Image(20, 20));

  void record(DrawList& list, const std::function<void(DrawList&)>& draw, int w = 768, int h = 1024) {
    list.beginFrame(w, h, 768, 1024, true);
    draw(list);
  }
};

TEST_F(DamageLists, EachKindOfChangeDamagesTheBoxesItTouches) {
  // In pixels, rows from the top: a quad at design (x, y, w, h) covers x..x+w and
  // 1024-y-h..1024-y, widened by one pixel on every side.
  auto px = [](int x, int y, int w, int h) { return PixelRect{x - 1, 1024 - y - h - 1, w + 2, h + 2}; };
  struct Case {
    const char* name;
    std::function<void(DrawList&)> draw;
    std::vector<PixelRect> damaged;  // each must be covered
    int64_t atMost;                  // total area redrawn
  };
  auto base = [&](DrawList& l) {
    drawRect(l, a.get(), 0, 0, 768, 1024);
    drawRect(l, b.get(), 100, 100, 50, 50);
    drawRect(l, a.get(), 400, 600, 30, 30);
  };
  const std::vector<Case> cases = {
      {"nothing", base, {}, 0},
      {"moved",
       [&](DrawList& l) {
         drawRect(l, a.get(), 0, 0, 768, 1024);
         drawRect(l, b.get(), 110, 100, 50, 50);
         drawRect(l, a.get(), 400, 600, 30, 30);
       },
       {px(100, 100, 60, 50)},
       62 * 52},
      {"faded",
       [&](DrawList& l) {
         drawRect(l, a.get(), 0, 0, 768, 1024);
         drawRect(l, b.get(), 100, 100, 50, 50, 128);
         drawRect(l, a.get(), 400, 600, 30, 30);
       },
       {px(100, 100, 50, 50)},
       52 * 52},
      {"other picture of the same size",
       [&](DrawList& l) {
         drawRect(l, a.get(), 0, 0, 768, 1024);
         drawRect(l, a.get(), 100, 100, 50, 50);
         drawRect(l, a.get(), 400, 600, 30, 30);
       },
       {px(100, 100, 50, 50)},
       52 * 52},
      {"order swapped",
       [&](DrawList& l) {
         drawRect(l, a.get(), 0, 0, 768, 1024);
         drawRect(l, a.get(), 400, 600, 30, 30);
         drawRect(l, b.get(), 100, 100, 50, 50);
       },
       {},
       52 * 52},
      {"gone",
       [&](DrawList& l) {
         drawRect(l, a.get(), 0, 0, 768, 1024);
         drawRect(l, b.get(), 100, 100, 50, 50);
       },
       {px(400, 600, 30, 30)},
       32 * 32},
      {"clipped",
       [&](DrawList& l) {
         drawRect(l, a.get(), 0, 0, 768, 1024);
         l.pushClip({100, 100, 25, 50});
         drawRect(l, b.get(), 100, 100, 50, 50);
         l.popClip();
         drawRect(l, a.get(), 400, 600, 30, 30);
       },
       {px(100, 100, 50, 50)},
       52 * 52},
  };
  record(before, base);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record(after, c.draw);
    std::vector<PixelRect> damage = damageBetween(before, after, 8);
    for (const PixelRect& box : c.damaged) EXPECT_TRUE(covers(damage, box)) << box.x << "," << box.y;
    EXPECT_LE(areaOf(damage), c.atMost);
    if (c.atMost > 0) {
      EXPECT_GT(areaOf(damage), 0);
    }
  }
}

TEST_F(DamageLists, OneMovedTriangleOfABatchDamagesOnlyItsPlaceAndAnotherSizeEverything) {
  // A skeleton-like call: two quads in one batch, the second one moves.
  auto batch = [&](float dx) {
    return [this, dx](DrawList& l) {
      Color4B c;
      const Vertex v[12] = {{0, 0, 0, 1, c},        {50, 0, 1, 1, c},        {50, 50, 1, 0, c},
                            {0, 0, 0, 1, c},        {50, 50, 1, 0, c},       {0, 50, 0, 0, c},
                            {300 + dx, 0, 0, 1, c}, {350 + dx, 0, 1, 1, c},  {350 + dx, 50, 1, 0, c},
                            {300 + dx, 0, 0, 1, c}, {350 + dx, 50, 1, 0, c}, {300 + dx, 50, 0, 0, c}};
      l.drawTriangles(a.get(), v, 12, BlendFunc::normal());
    };
  };
  record(before, batch(0));
  record(after, batch(5));
  std::vector<PixelRect> damage = damageBetween(before, after, 8);
  EXPECT_TRUE(covers(damage, {299, 1024 - 51, 57, 51}));  // cut at the frame's bottom edge
  for (const PixelRect& r : damage) EXPECT_GE(r.x, 200) << "the quad that stayed is not redrawn";
  record(after, batch(0), 384, 512);
  EXPECT_EQ(damageBetween(before, after, 8), (std::vector<PixelRect>{{0, 0, 384, 512}}));
}

// Particles spread over the frame are one batch; when one more is emitted the batch is another
// call, and it damages each particle's place, not the box around them all. Replayed into one
// small region, only the particles that reach it are drawn.
TEST_F(DamageLists, AScatteredBatchDamagesAndRedrawsOnlyItsParticlesPlaces) {
  auto sparks = [&](int n) {
    return [this, n](DrawList& l) {
      drawRect(l, a.get(), 0, 0, 768, 1024);
      std::vector<Vertex> v;
      for (int i = 0; i < n; ++i) {
        const float x = 40.0f + 90.0f * i, y = 60.0f + 110.0f * i;
        const Color4B c;
        v.insert(v.end(), {{x, y, 0, 1, c},
                           {x + 8, y, 1, 1, c},
                           {x + 8, y + 8, 1, 0, c},
                           {x, y, 0, 1, c},
                           {x + 8, y + 8, 1, 0, c},
                           {x, y + 8, 0, 0, c}});
      }
      l.drawItems(b.get(), v.data(), static_cast<int>(v.size()), 6, BlendFunc::additive());
    };
  };
  record(before, sparks(7));
  record(after, sparks(8));
  std::vector<PixelRect> damage = damageBetween(before, after, FrameCompositor::kMaxDamageRects,
                                                FrameCompositor::kDamageSlack);
  EXPECT_GE(damage.size(), 4u);
  EXPECT_LE(areaOf(damage), 8 * 10 * 10 + 8 * FrameCompositor::kDamageSlack);
  for (int i = 0; i < 8; ++i) {
    const int x = 40 + 90 * i, y = 1024 - 68 - 110 * i;
    EXPECT_TRUE(covers(damage, {x - 1, y - 1, 10, 10})) << "spark " << i;
  }
  RecordingRenderer out;
  out.beginFrame(768, 1024, 768, 1024, true);
  after.replay(out, {310, 1024 - 398, 10, 10}, 1);  // around the fourth spark only
  ASSERT_EQ(out.calls().size(), 1u);
  EXPECT_EQ(out.calls()[0].vertices.size(), 6u);
}

// A call damages item by item as it was drawn: a picture's outline (a polygon) is one
// item (one box), each particle of a batch is one, each triangle of drawTriangles is one.
TEST_F(DamageLists, EachItemOfACallDamagesItsOwnBox) {
  // The corners of an octagon of radius 20 around (x, y).
  auto octagon = [](float x, float y, Vertex out[8]) {
    for (int k = 0; k < 8; ++k) {
      const double t = k * 3.14159265358979 / 4;
      out[k] = {float(x + 20 * std::cos(t)), float(y + 20 * std::sin(t)), 0.5f, 0.5f, {}};
    }
  };
  // Three octagons, 200 points apart, as the triangles of polygonTriangles.
  auto spread = [&] {
    int index[kMaxPolygonIndices];
    const int n = polygonTriangles(8, index);
    std::vector<Vertex> v;
    for (int i = 0; i < 3; ++i) {
      Vertex c[8];
      octagon(100.0f + 200 * i, 300, c);
      for (int k = 0; k < n; ++k) v.push_back(c[index[k]]);
    }
    return v;
  };
  struct Case {
    const char* name;
    std::function<void(DrawList&)> draw;
    size_t boxes;
  };
  const std::vector<Case> cases = {
      {"an outline of eight corners",
       [&](DrawList& l) {
         Vertex c[8];
         octagon(100, 300, c);
         l.drawPolygon(a.get(), c, 8, BlendFunc::normal());
       },
       1},
      {"a batch of three octagon particles",
       [&](DrawList& l) { l.drawItems(a.get(), spread().data(), 3 * 18, 18, BlendFunc::additive()); }, 3},
      {"the same as triangles",
       [&](DrawList& l) { l.drawTriangles(a.get(), spread().data(), 3 * 18, BlendFunc::additive()); }, 18},
      {"items that do not divide the batch: its triangles",
       [&](DrawList& l) { l.drawItems(a.get(), spread().data(), 3 * 18, 15, BlendFunc::additive()); }, 18},
      {"items of no polygon: its triangles",
       [&](DrawList& l) { l.drawItems(a.get(), spread().data(), 3 * 18, 2, BlendFunc::additive()); }, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    record(after, c.draw);
    ASSERT_EQ(after.calls().size(), 1u);
    std::vector<PixelRect> boxes;
    after.boxesOf(after.calls()[0], boxes);
    EXPECT_EQ(boxes.size(), c.boxes);
  }
  // One particle of the batch moved: its two places are damaged, the others' are not.
  record(before, [&](DrawList& l) { l.drawItems(a.get(), spread().data(), 3 * 18, 18, BlendFunc::additive()); });
  record(after, [&](DrawList& l) {
    std::vector<Vertex> v = spread();
    for (size_t i = 18; i < 36; ++i) v[i].y += 30;
    l.drawItems(a.get(), v.data(), 3 * 18, 18, BlendFunc::additive());
  });
  const std::vector<PixelRect> damage = damageBetween(before, after, 8);
  EXPECT_TRUE(covers(damage, {279, 1024 - 351, 42, 72}));
  EXPECT_LE(areaOf(damage), 42 * 72);
  // Replayed into a region around the middle one, only it is drawn, whole.
  RecordingRenderer out;
  out.beginFrame(768, 1024, 768, 1024, true);
  after.replay(out, {290, 1024 - 340, 20, 20});
  ASSERT_EQ(out.calls().size(), 1u);
  EXPECT_EQ(out.calls()[0].vertices.size(), 18u);
}

// A call touches a region when one of its triangles comes within a pixel of it: a region
// inside a triangle's box but clear of the triangle is not touched.
TEST_F(DamageLists, ACallTouchesOnlyTheRegionsItsTrianglesReach) {
  // One triangle, design (100, 100), (300, 100), (100, 300): in pixels, rows from the top, its
  // corners are (100, 924), (300, 924), (100, 724), the long edge from (300, 924) to (100, 724).
  const Color4B white{255, 255, 255, 255};
  const Vertex tri[3] = {{100, 100, 0, 0, white}, {300, 100, 1, 0, white}, {100, 300, 0, 1, white}};
  record(after, [&](DrawList& l) { l.drawTriangles(a.get(), tri, 3, BlendFunc::normal()); });
  ASSERT_EQ(after.calls().size(), 1u);
  const DrawList::Call& call = after.calls()[0];
  struct Case {
    PixelRect region;
    bool touched;
  };
  for (const Case& c : std::vector<Case>{{{110, 900, 10, 10}, true},    // inside
                                         {{280, 730, 15, 15}, false},   // beyond the long edge
                                         {{196, 818, 4, 4}, true},      // on it
                                         {{298, 726, 3, 3}, false},     // in the box's empty corner
                                         {{400, 400, 10, 10}, false}})  // outside the box
    EXPECT_EQ(after.touches(call, c.region), c.touched) << c.region.x << "," << c.region.y;
}

// --- with pixels --------------------------------------------------------------------------

class DamageOracle : public ::testing::TestWithParam<sdl::OffscreenBackend> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::startOffscreenDirector(GetParam(), renderer, director));
    auto s = Scene::create();
    scene = s.get();
    background = add(picture(768, 1024, 40, 90, 160, 255), 384, 512, 0);
    a = add(picture(120, 90, 200, 30, 30, 200), 250, 400, 1);
    b = add(picture(80, 80, 20, 220, 40, 255), 300, 430, 2);
    c = add(picture(64, 40, 250, 250, 0, 160), 600, 800, 3);
    c->setRotation(20);
    director->runWithScene(std::move(s));
    check.emplace(*director, 768, 1024);
    director->step();
    ASSERT_FALSE(check->check());  // the first frame is drawn whole
  }
  Sprite* add(const Image& img, double x, double y, int z) {
    Sprite* s = scene->addChild(Sprite::createWithTexture(renderer->createTexture(img)), z);
    s->setPosition(x, y);
    return s;
  }

  std::unique_ptr<sdl::SdlRenderer> renderer;
  std::unique_ptr<Director> director;
  std::optional<DamageCheck> check;
  Scene* scene = nullptr;
  Sprite *background = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_P(DamageOracle, EveryKindOfChangeRedrawsOnlyItsPartAndGivesTheWholeFrame) {
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"move by a fraction of a pixel", [&] { a->setPosition(263.4, 391.7); }},
      {"fade", [&] { a->setOpacity(90); }},
      {"tint",
       [&] {
         b->setColor({255, 128, 0});
       }},
      {"turn and scale",
       [&] {
         c->setRotation(47);
         c->setScale(1.3, 0.8);
       }},
      {"z swap of overlapping pictures", [&] { a->setLocalZOrder(5); }},
      {"another picture of the same size",
       [&] { b->setTexture(renderer->createTexture(picture(80, 80, 255, 255, 255, 120))); }},
      {"hide", [&] { b->setVisible(false); }},
      {"show", [&] { b->setVisible(true); }},
      {"flip", [&] { a->setFlippedX(true); }},
      {"remove", [&] { c->removeFromParent(); }},
  };
  for (const Change& ch : changes) {
    SCOPED_TRACE(ch.name);
    ch.apply();
    director->step();
    std::optional<DamageCheck::Mismatch> m = check->check();
    EXPECT_FALSE(m) << DamageCheck::describe(*m);
    EXPECT_GT(check->damagedPixels(), 0);
    EXPECT_LT(check->damagedPixels(), 768 * 1024 / 4) << "a small change redraws a small part";
  }
  // A frame with no change draws nothing and presents nothing.
  director->step();
  EXPECT_FALSE(director->draw(768, 1024, true));
  EXPECT_TRUE(director->lastDamage().empty());
  EXPECT_FALSE(check->check());
  EXPECT_EQ(check->damagedPixels(), 0);
}

// The bottom calls that stay put go into the layer and are drawn from it; when one of them
// changes the layer is drawn again, so no frame shows the picture it held (a stale layer
// would show the old fade inside the damaged rectangle).
TEST_P(DamageOracle, TheStaticLayerHoldsTheStillBottomAndIsDrawnAgainWhenItChanges) {
  double x = 600;
  auto frames = [&](size_t n) {
    for (size_t i = 0; i < n; ++i) {
      c->setPosition(x += 3, 800);
      director->step();
      std::optional<DamageCheck::Mismatch> m = check->check();
      ASSERT_FALSE(m) << DamageCheck::describe(*m);
    }
  };
  frames(FrameCompositor::kLayerSettleFrames + 1);
  EXPECT_EQ(director->layerCalls(), 3u) << "the background, a and b stay put under c";
  b->setPosition(320, 440);
  frames(1);
  EXPECT_EQ(director->layerCalls(), 2u) << "b leaves it and is drawn out of it where it was";
  frames(FrameCompositor::kLayerSettleFrames);
  EXPECT_EQ(director->layerCalls(), 3u) << "b is drawn over it again";
  a->setOpacity(120);
  frames(1);
  EXPECT_EQ(director->layerCalls(), 0u) << "a has not settled yet";
  frames(FrameCompositor::kLayerSettleFrames);
  EXPECT_EQ(director->layerCalls(), 3u);
  // Tracking switched off draws from the calls alone.
  director->setDamageTracking(false);
  frames(1);
  director->setDamageTracking(true);
  frames(2);
}

// A picture low down that changes every frame (a breathing figure) under a translucent cover
// of the whole frame that does not (a night) and a small thing moving above it (a star): the
// second layer holds everything under the star but the figure, and a region the figure does
// not touch is its copy and the star, the cover not blended again. Whichever layer a region is
// drawn from, the frames are the whole frames'; when a picture the layer holds changes it is
// dropped, and made again once that one has settled.
TEST_P(DamageOracle, TheLayerOverWhatMovesLeavesTheMovingPictureOutAndHoldsTheCoverAbove) {
  add(picture(768, 1024, 10, 10, 60, 136), 384, 512, 10);
  Sprite* star = add(picture(16, 16, 255, 255, 200, 255), 600, 900, 11);
  int t = 0;
  auto frames = [&](size_t n, bool figureMoves = true) {
    for (size_t i = 0; i < n; ++i, ++t) {
      if (figureMoves) a->setPosition(250 + (t % 2) * 0.5, 400);
      star->setPosition(600 - 40 * (t % 12), 900 - 20 * (t % 12));  // over the figure now and then
      director->step();
      std::optional<DamageCheck::Mismatch> m = check->check();
      ASSERT_FALSE(m) << DamageCheck::describe(*m);
    }
  };
  frames(FrameCompositor::kLayerSettleFrames + 2);
  EXPECT_EQ(director->layerCalls(), 0u) << "the background alone is under the figure: too few for a layer";
  EXPECT_EQ(director->upperLayerTop(), 5u) << "the background, b, c and the cover, without the figure a";
  // The star alone moves, far from the figure: its regions are the layer's copy and the star.
  star->setPosition(700, 980);
  director->step();
  ASSERT_TRUE(director->draw(768, 1024, true));
  int64_t damaged = 0;
  for (const PixelRect& r : director->lastDamage()) damaged += r.area();
  EXPECT_GT(damaged, 0);
  EXPECT_LT(director->lastCoveredPixels(), 2 * damaged) << "the cover is not blended again";
  frames(FrameCompositor::kLayerSettleFrames);
  b->setPosition(320, 440);
  frames(1);
  EXPECT_EQ(director->upperLayerTop(), 0u) << "b, which it holds, moved";
  frames(FrameCompositor::kLayerSettleFrames + 1);
  EXPECT_EQ(director->upperLayerTop(), 5u);
}

// A change under an opaque picture that covers all of it redraws that picture alone there.
TEST_P(DamageOracle, UnderAnOpaquePictureNothingIsDrawn) {
  Sprite* d = add(picture(20, 20, 0, 0, 255, 255), 300, 430, 1);
  director->step();
  ASSERT_FALSE(check->check());
  d->setPosition(304, 433);
  director->step();
  ASSERT_TRUE(director->draw(768, 1024, true));
  ASSERT_EQ(director->lastDamage().size(), 1u);
  EXPECT_EQ(director->lastCoveredPixels(), director->lastDamage()[0].area()) << "only b, which covers d";
  // The next frame changes nothing and keeps those pixels: they are the whole frame's.
  director->step();
  std::optional<DamageCheck::Mismatch> m = check->check();
  EXPECT_FALSE(m) << DamageCheck::describe(*m);
}

// The frame kept between two draws is changed behind the director's back, the way a damage
// rule that forgets a change leaves it stale: the next tracked frame keeps the stale pixels
// and the oracle reports where.
TEST_P(DamageOracle, CatchesAChangeTheDamageMissed) {
  director->draw(768, 1024, true, Director::DrawMode::Whole);
  Color4B red{255, 0, 0, 255};
  const Vertex stale[4] = {{10, 10, 0, 0, red}, {30, 10, 0, 0, red}, {30, 30, 0, 0, red}, {10, 30, 0, 0, red}};
  renderer->drawQuad(nullptr, stale, BlendFunc::normal());
  a->setPosition(260, 400);
  director->step();
  std::optional<DamageCheck::Mismatch> m = check->check();
  ASSERT_TRUE(m);
  EXPECT_GE(m->x, 10);
  EXPECT_LE(m->x, 30);
  EXPECT_GE(m->y, 1024 - 30);
  EXPECT_EQ(m->tracked[0], 255);
  EXPECT_NE(DamageCheck::describe(*m).find("differs from the whole frame"), std::string::npos);
  // The whole frame is the one kept: the next frame checks clean.
  director->step();
  EXPECT_FALSE(check->check());
}

// On a frame of another shape the design picture is what is tracked and kept: a small change
// redraws a small part of it, and the margins, filled again from it, come out as a whole
// frame's. The host's layer, drawn over the finished scene, shows in the output but never
// enters the kept picture.
TEST_P(DamageOracle, OnAFrameWithMarginsThePictureIsTrackedAndTheHostLayerStaysOut) {
  const Color4B red{255, 0, 0, 255};
  const Vertex layer[4] = {{10, 10, 0, 0, red}, {30, 10, 0, 0, red}, {30, 30, 0, 0, red}, {10, 30, 0, 0, red}};
  for (const auto& [w, h] : {std::pair{1280, 1024}, std::pair{768, 1400}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    DamageCheck framed(*director, w, h);
    director->step();
    ASSERT_FALSE(framed.check());  // another size: drawn whole
    a->setPosition(263, 391);
    director->step();
    std::optional<DamageCheck::Mismatch> m = framed.check();
    EXPECT_FALSE(m) << DamageCheck::describe(*m);
    EXPECT_GT(framed.damagedPixels(), 0);
    EXPECT_LT(framed.damagedPixels(), 768 * 1024 / 4);

    ASSERT_TRUE(director->draw(w, h, true, Director::DrawMode::ChangesPresented));
    renderer->finishScene();
    renderer->drawQuad(nullptr, layer, BlendFunc::normal());
    std::optional<Image> shown = renderer->readPixels();
    ASSERT_TRUE(shown);
    const Vec2 at = FramePlacement::fit({double(w), double(h)}, Director::kDesignSize).outputPoint({20, 20});
    EXPECT_EQ(shown->at(int(at.x), int(at.y))[0], 255) << "the layer shows over the picture";
    EXPECT_EQ(shown->at(int(at.x), int(at.y))[1], 0);

    a->setPosition(250, 400);
    director->step();
    m = framed.check();
    EXPECT_FALSE(m) << "the layer was left in the kept picture: " << DamageCheck::describe(*m);
    EXPECT_LT(framed.damagedPixels(), 768 * 1024 / 4) << "the picture was still kept";
  }
}

// A damage rule that reports where a moved picture went but not where it was leaves a ghost.
TEST_P(DamageOracle, CatchesARuleThatForgetsTheOldPlace) {
  DrawList before(*renderer), after(*renderer);
  before.beginFrame(768, 1024, 768, 1024, true);
  scene->visit(before, Affine::identity());
  renderer->beginFrame(768, 1024, 768, 1024, true);
  before.replay(*renderer, before.frameRect());
  b->setPosition(500, 200);
  after.beginFrame(768, 1024, 768, 1024, true);
  scene->visit(after, Affine::identity());
  // Broken rule: only the boxes of calls new to `after`.
  std::vector<PixelRect> broken;
  for (const DrawList::Call& call : after.calls()) {
    bool old = false;
    for (const DrawList::Call& o : before.calls()) old = old || after.same(call, before, o);
    if (!old) broken.push_back(call.box);
  }
  ASSERT_EQ(broken.size(), 1u);
  ASSERT_TRUE(renderer->keepsFrame(renderer->frameSerial(), 768, 1024, true));
  renderer->continueFrame();
  for (const PixelRect& r : broken) {
    renderer->beginRegion(r);
    after.replay(*renderer, r);
    renderer->endRegion();
  }
  std::optional<Image> tracked = renderer->readPixels();
  renderer->beginFrame(768, 1024, 768, 1024, true);
  after.replay(*renderer, after.frameRect());
  std::optional<Image> whole = renderer->readPixels();
  ASSERT_TRUE(tracked && whole);
  std::optional<std::array<int, 2>> at = firstDifference(*tracked, *whole);
  ASSERT_TRUE(at) << "the ghost of the old place is seen";
  EXPECT_GE((*at)[0], 260 - 1);  // b was at (300, 430), 80 × 80
  EXPECT_LE((*at)[0], 340 + 1);
  // The director's own rule damages both places.
  std::vector<PixelRect> sound = damageBetween(before, after, FrameCompositor::kMaxDamageRects);
  EXPECT_TRUE(covers(sound, {(*at)[0], (*at)[1], 1, 1}));
}

// Which call covers a region opaquely, so that nothing under it is drawn there.
TEST_P(DamageOracle, TheTopOpaqueCoverOfARegionIsFoundOnlyWhereItCoversEveryPixel) {
  auto opaque = renderer->createTexture(picture(16, 16, 10, 10, 10, 255));
  auto seeThrough = renderer->createTexture(picture(16, 16, 10, 10, 10, 254));
  ASSERT_TRUE(opaque->opaque());
  // In design points (y up); pixels are rows from the top (y = 1024 - design y).
  // A convex polygon of eight corners on a circle of radius 100 around (400, 500).
  auto octagon = [&](Renderer& r) {
    Vertex corners[8];
    for (int k = 0; k < 8; ++k) {
      const double t = k * 3.14159265358979 / 4;
      corners[k] = {float(400 + 100 * std::cos(t)), float(500 + 100 * std::sin(t)), 0.5f, 0.5f, {255, 255, 255, 255}};
    }
    r.drawPolygon(opaque.get(), corners, 8, BlendFunc::normal());
  };
  DrawList list(*renderer);
  list.beginFrame(768, 1024, 768, 1024, true);
  drawRect(list, opaque.get(), 0, 0, 768, 512);         // 0: rows 512..1024
  drawRect(list, opaque.get(), 100, 100, 100, 100);     // 1: pixels 100..200, rows 824..924
  drawRect(list, seeThrough.get(), 100, 100, 50, 50);   // 2: a picture with a translucent pixel
  drawRect(list, opaque.get(), 150, 150, 50, 50, 200);  // 3: faded
  octagon(list);                                        // 4
  list.pushClip({600, 600, 50, 50});
  drawRect(list, opaque.get(), 550, 550, 200, 200);  // 5: clipped to pixels 600..650, rows 374..424
  list.popClip();
  struct Case {
    const char* name;
    PixelRect region;
    std::optional<size_t> cover;
  };
  const Case cases[] = {
      {"inside the square", {160, 830, 30, 20}, 1},
      {"the square's very pixels", {100, 824, 100, 100}, 1},
      {"one pixel beyond the square: the bottom call", {100, 823, 100, 100}, 0},
      {"under a translucent picture and a faded one", {110, 860, 80, 50}, 1},
      {"inside the octagon, across its triangles", {340, 460, 120, 120}, 4},
      {"in its box but beyond a slanted edge", {475, 430, 20, 20}, std::nullopt},
      {"inside the clip", {610, 380, 30, 30}, 5},
      {"beyond the clip", {590, 380, 30, 30}, std::nullopt},
      {"the clip's box, one pixel wider than the clip", {599, 373, 52, 52}, std::nullopt},
  };
  for (const Case& k : cases) EXPECT_EQ(list.topCover(k.region), k.cover) << k.name;
}

TEST(FrameCompare, AllowsOnlyTheAlphaReadBack) {
  Image a(2, 1), b(2, 1);
  for (Image* img : {&a, &b})
    for (int x = 0; x < 2; ++x) img->at(x, 0)[3] = 255;
  EXPECT_FALSE(firstDifference(a, b));
  b.at(1, 0)[3] = 254;
  EXPECT_FALSE(firstDifference(a, b));
  b.at(1, 0)[3] = 200;
  EXPECT_EQ(firstDifference(a, b), (std::array<int, 2>{1, 0}));
  b.at(1, 0)[3] = 255;
  b.at(1, 0)[1] = 1;
  EXPECT_EQ(firstDifference(a, b), (std::array<int, 2>{1, 0}));
  EXPECT_EQ(firstDifference(a, Image(1, 1)), (std::array<int, 2>{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Backends, DamageOracle,
                         ::testing::Values(sdl::OffscreenBackend::Accelerated, sdl::OffscreenBackend::Software),
                         [](const auto& info) {
                           return info.param == sdl::OffscreenBackend::Software ? "Software" : "Accelerated";
                         });

}  // namespace
}  // namespace eng
