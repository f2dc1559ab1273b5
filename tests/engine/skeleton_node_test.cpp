// SPDX-License-Identifier: GPL-3.0-or-later
// The skeleton node: world transforms and quads, animation tracks frame by frame, slot alpha
// set by the game, dump fields, and files that cannot be read.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/engine/skeleton_test_util.h"

namespace eng {
namespace {

using skeleton_test::kHeroAtlas;
using skeleton_test::kHeroJson;
using skeleton_test::SkeletonFixture;

class SkeletonNodeTest : public SkeletonFixture {
 protected:
  SkeletonNode* hero() {
    writeHero("chars");
    return run(SkeletonNode::create("chars/hero.json", "chars/hero.atlas"));
  }
  double rotation(SkeletonNode* n, const char* bone) { return n->findBone(bone)->rotation; }
};

TEST_F(SkeletonNodeTest, LoadsFromTheAssetFolderWithPagesBesideTheAtlas) {
  SkeletonNode* n = hero();
  EXPECT_TRUE(n->isLoaded());
  EXPECT_TRUE(director.textures().isLoaded("chars/hero.png"));
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(n->contentSize(), Size());
}

TEST_F(SkeletonNodeTest, ADenseFrameDrawsTheTwinPageWithTheSameQuads) {
  // The 2× page is the same layout at twice the pixels, so the atlas's fractions hold for it.
  auto quads = [&](SkeletonNode* n) {
    n->findSlot("dress")->color.a = 0;
    n->findSlot("glow")->color.a = 0;
    const auto& calls = drawFrame();
    EXPECT_EQ(calls.size(), 1u);
    return calls.empty() ? std::pair<std::string, std::vector<Vertex>>()
                         : std::pair(director.textures().nameOf(calls[0].texture), calls[0].vertices);
  };
  SkeletonNode* first = hero();
  const auto low = quads(first);
  first->removeFromParent();
  frames(1);
  writePng("chars/hero@2x.png", 512, 256);
  director.setFrameSize({1536, 2048});
  const auto high = quads(
      director.runningScene()->addChild(SkeletonNode::create("chars/hero.json", "chars/hero.atlas")));
  EXPECT_EQ(low.first, "chars/hero.png");
  EXPECT_EQ(high.first, "chars/hero@2x.png");
  ASSERT_EQ(high.second.size(), low.second.size());
  for (size_t i = 0; i < low.second.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(high.second[i].x, low.second[i].x);
    EXPECT_FLOAT_EQ(high.second[i].y, low.second[i].y);
    EXPECT_FLOAT_EQ(high.second[i].u, low.second[i].u);
    EXPECT_FLOAT_EQ(high.second[i].v, low.second[i].v);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(SkeletonNodeTest, BoneUnderARotatedUnequallyScaledParent) {
  SkeletonNode* n = hero();
  // arm: at (10, 20) in body (which is at (0, 40)), rotated 30°, scaled (2, 0.5).
  const double c30 = std::cos(std::numbers::pi / 6), s30 = 0.5;
  const double a = c30 * 2, b = -s30 * 0.5, c = s30 * 2, d = c30 * 0.5;
  const Bone* arm = n->findBone("arm");
  EXPECT_NEAR(arm->worldX, 10, 1e-9);
  EXPECT_NEAR(arm->worldY, 60, 1e-9);
  EXPECT_NEAR(arm->a, a, 1e-9);
  EXPECT_NEAR(arm->b, b, 1e-9);
  EXPECT_NEAR(arm->c, c, 1e-9);
  EXPECT_NEAR(arm->d, d, 1e-9);
  // hand at (5, 4) in the arm's space.
  const Bone* hand = n->findBone("hand");
  EXPECT_NEAR(hand->worldX, 10 + a * 5 + b * 4, 1e-9);  // 17.660254
  EXPECT_NEAR(hand->worldY, 60 + c * 5 + d * 4, 1e-9);  // 66.732051
  EXPECT_NEAR(hand->worldX, 17.6602540, 1e-6);
  EXPECT_NEAR(hand->worldY, 66.7320508, 1e-6);
}

TEST_F(SkeletonNodeTest, RegionQuadCornersUnderTheNodesTransform) {
  SkeletonNode* n = hero();
  n->setPosition(100, 200);
  n->setScale(2);
  n->findSlot("dress")->color.a = 0;
  n->findSlot("glow")->color.a = 0;
  const auto& calls = drawFrame();
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].vertices.size(), 6u);
  EXPECT_EQ(calls[0].blend, BlendFunc::normal());
  EXPECT_EQ(director.textures().nameOf(calls[0].texture), "chars/hero.png");
  // Trimmed 60×90 inside 64×96, offset (2, 3): left −30, bottom −45, right 30, top 45; turned
  // 90° and moved by (20, 0) in the body bone at (0, 40); then ×2 and +(100, 200).
  struct Corner {
    float x, y, u, v;
  };
  const Corner bl{100 + 2 * 65, 200 + 2 * (40 - 30), 2 / 256.f, 92 / 128.f};
  const Corner br{100 + 2 * 65, 200 + 2 * (40 + 30), 62 / 256.f, 92 / 128.f};
  const Corner tr{100 + 2 * (-25), 200 + 2 * (40 + 30), 62 / 256.f, 2 / 128.f};
  const Corner tl{100 + 2 * (-25), 200 + 2 * (40 - 30), 2 / 256.f, 2 / 128.f};
  const Corner expected[6] = {bl, br, tr, bl, tr, tl};
  for (int i = 0; i < 6; ++i) {
    const Vertex& v = calls[0].vertices[i];
    SCOPED_TRACE(i);
    EXPECT_NEAR(v.x, expected[i].x, 1e-3);
    EXPECT_NEAR(v.y, expected[i].y, 1e-3);
    EXPECT_FLOAT_EQ(v.u, expected[i].u);
    EXPECT_FLOAT_EQ(v.v, expected[i].v);
    EXPECT_EQ(v.color, (Color4B{255, 255, 255, 255}));
  }
}

TEST_F(SkeletonNodeTest, RotatedRegionPremultipliedPageBlendAndColours) {
  write("hero.json", kHeroJson);
  write("hero.atlas",
        "hero.png\nsize: 256, 128\npma: true\nhero/body\nbounds: 2, 2, 60, 90\noffsets: 2, 3, 64, 96\n"
        "rotate: 90\nspark\nbounds: 156, 2, 16, 16\n");
  writePng("hero.png", 256, 128);
  SkeletonNode* n = run(SkeletonNode::create("hero.json", "hero.atlas"));
  n->setOpacity(128);
  n->findSlot("dress")->color.a = 0;
  const auto& calls = drawFrame();
  ASSERT_EQ(calls.size(), 2u);  // body (normal) and glow (additive) cannot share a call
  // Rotated: the 60×90 image takes 90×60 of the page; its bottom-left is the page's (u2, v2)
  // with u2 = (x + h) / PW, v2 = (y + w) / PH, and its top-left is (u, v2).
  const Vertex& bl = calls[0].vertices[0];
  EXPECT_FLOAT_EQ(bl.u, 92 / 256.f);
  EXPECT_FLOAT_EQ(bl.v, 62 / 128.f);
  const Vertex& tl = calls[0].vertices[5];
  EXPECT_FLOAT_EQ(tl.u, 2 / 256.f);
  EXPECT_FLOAT_EQ(tl.v, 62 / 128.f);
  EXPECT_EQ(calls[0].blend, BlendFunc::premultipliedNormal());
  EXPECT_EQ(calls[0].vertices[0].color, (Color4B{128, 128, 128, 128}));
  // glow: slot colour ff8080, node opacity 128/255, premultiplied.
  EXPECT_EQ(calls[1].blend, BlendFunc::premultipliedAdditive());
  const uint8_t half = 128, quarter = static_cast<uint8_t>(std::lround(128.0 / 255 * 128.0 / 255 * 255));
  EXPECT_EQ(calls[1].vertices[0].color, (Color4B{half, quarter, quarter, half}));
}

TEST_F(SkeletonNodeTest, QueuedAfterALoopStartsAtTheEndOfTheLoopInProgress) {
  SkeletonNode* n = hero();
  ASSERT_TRUE(n->setAnimation(0, "spin", true));  // 1 s loop
  frames(78);                                     // 1.3 s: in the second loop
  ASSERT_TRUE(n->addAnimation(0, "walk", false, 0));
  EXPECT_EQ(n->queuedAnimation(), "walk");
  frames(41);  // 1.983 s
  EXPECT_EQ(n->currentAnimation(), "spin");
  frames(1);  // 2.0 s
  EXPECT_EQ(n->currentAnimation(), "walk");
  EXPECT_EQ(n->queuedAnimation(), "");
  // Replaced: what spin keyed and walk does not (the rotation) is back to the setup pose.
  EXPECT_NEAR(rotation(n, "body"), 0, 1e-9);
  frames(15);  // 0.25 s into walk
  EXPECT_NEAR(n->findBone("body")->x, 5, 1e-6);
}

TEST_F(SkeletonNodeTest, QueueDelaysAndLeftoverTime) {
  SkeletonNode* n = hero();
  struct Case {
    const char* what;
    bool firstLoops;
    double delay;
    int framesBefore;  // frames during which the first entry still plays
    double start;      // when the queued entry starts
  };
  const Case cases[] = {
      {"after a one-shot, no delay: at its end", false, 0, 119, 2.0},  // grow lasts 2 s
      {"positive delay: that long after the first started", false, 0.5, 29, 0.5},
      {"positive delay between frames, shorter than a loop", true, 0.26, 15, 0.26},
      {"negative delay: that much before the end", false, -0.5, 89, 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    n->clearTracks();
    n->setAnimation(0, "grow", c.firstLoops);
    n->addAnimation(0, "spin", false, c.delay);
    frames(c.framesBefore);
    EXPECT_EQ(n->currentAnimation(), "grow");
    frames(1);
    EXPECT_EQ(n->currentAnimation(), "spin");
    frames(30);  // spin turns 0 → 90° in 1 s, counted from its exact start, not from the frame
    EXPECT_NEAR(rotation(n, "body"), 90 * ((c.framesBefore + 31) / 60.0 - c.start), 1e-6);
  }
}

TEST_F(SkeletonNodeTest, NonLoopingHoldsItsLastFrameAndClearKeepsThePose) {
  SkeletonNode* n = hero();
  n->setAnimation(0, "spin", false);
  frames(90);
  EXPECT_NEAR(rotation(n, "body"), 90, 1e-9);
  EXPECT_EQ(n->currentAnimation(), "spin");

  n->setAnimation(0, "spin", true);
  frames(15);
  n->clearTracks();
  frames(30);
  EXPECT_NEAR(rotation(n, "body"), 22.5, 1e-6);
  EXPECT_EQ(n->currentAnimation(), "");

  n->setAnimation(1, "walk", true);
  frames(15);
  n->clearTrack(1);
  frames(10);
  EXPECT_NEAR(n->findBone("body")->x, 5, 1e-6);
  EXPECT_NEAR(rotation(n, "body"), 22.5, 1e-6);
}

TEST_F(SkeletonNodeTest, SetDropsTheQueueAndHigherTracksOverrideOnlyWhatTheyKey) {
  SkeletonNode* n = hero();
  n->setAnimation(0, "spin", true);
  n->addAnimation(0, "walk", true, 0.1);
  n->setAnimation(0, "grow", false);
  EXPECT_EQ(n->queuedAnimation(), "");
  frames(120);
  EXPECT_EQ(n->currentAnimation(), "grow");
  EXPECT_NEAR(n->findBone("body")->x, 0, 1e-9);  // walk never played

  n->setAnimation(0, "spin", true);
  n->setAnimation(2, "walk", true);
  frames(15);
  EXPECT_NEAR(rotation(n, "body"), 22.5, 1e-6);
  EXPECT_NEAR(n->findBone("body")->x, 5, 1e-6);
  EXPECT_EQ(n->currentAnimation(2), "walk");
}

TEST_F(SkeletonNodeTest, SlotAlphaSetByTheGameSurvivesAnimationsThatDoNotKeyIt) {
  SkeletonNode* n = hero();
  const size_t all = verticesDrawn();
  EXPECT_EQ(all, 18u);
  n->findSlot("dress")->color.a = 0;
  n->setAnimation(0, "fade", true);  // keys glow's alpha and body's attachment
  n->setAnimation(1, "spin", true);
  frames(150);
  EXPECT_EQ(n->findSlot("dress")->color.a, 0.f);
  EXPECT_NEAR(n->findSlot("glow")->color.a, 0.5, 1e-6);  // keyed: the animation's value
  // 2.5 s: body hidden by its attachment key, dress by the game, glow at half alpha.
  EXPECT_EQ(verticesDrawn(), 6u);
  n->findSlot("dress")->color.a = 1;
  frames(1);
  EXPECT_EQ(verticesDrawn(), 12u);
}

TEST_F(SkeletonNodeTest, UnknownSlotsAnimationsAndTracksAreHarmless) {
  SkeletonNode* n = hero();
  n->setAnimation(0, "spin", true);
  n->addAnimation(0, "walk", true, 0);
  frames(15);
  EXPECT_EQ(n->findSlot("nope"), nullptr);
  EXPECT_FALSE(n->setSlotAlpha("nope", 0));
  EXPECT_FALSE(n->setAnimation(0, "Idel", true));
  EXPECT_FALSE(n->addAnimation(0, "Idel", true, 0));
  EXPECT_FALSE(n->setAnimation(-1, "spin", true));
  ASSERT_EQ(errors.size(), 3u);  // the slot, the animation once, the track
  EXPECT_NE(errors[1].find("no animation 'Idel'"), std::string::npos);
  EXPECT_EQ(n->currentAnimation(), "spin");
  EXPECT_EQ(n->queuedAnimation(), "walk");
  frames(15);
  EXPECT_NEAR(rotation(n, "body"), 45, 1e-6);
}

TEST_F(SkeletonNodeTest, DumpFields) {
  SkeletonNode* n = hero();
  auto dump = [&] {
    auto lines = director.dumpNamed({"hero"});
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? Json() : lines[0];
  };
  Json line = dump();
  EXPECT_TRUE(line["animation"].is_null());
  EXPECT_TRUE(line["queued"].is_null());
  EXPECT_EQ(line["slots"], Json::object());

  n->setAnimation(0, "spin", false);
  n->addAnimation(0, "walk", true, 0);
  n->findSlot("dress")->color.a = 0;
  n->setSlotAlpha("glow", 0.18f);
  line = dump();
  EXPECT_EQ(line["animation"], "spin");
  EXPECT_EQ(line["queued"], "walk");
  EXPECT_EQ(line["slots"].dump(), R"({"dress":0.0,"glow":0.18})");
}

// A title screen entered again makes its characters again: a broken file is still one error.
TEST_F(SkeletonNodeTest, ABrokenFileIsReportedOnceHoweverManyNodesAreMadeFromIt) {
  writeHero();
  write("bad.json", "{ \"bones\": [");
  write("bad.atlas", "hero.png\nspark\nbounds: 1, 2\n");
  write("other.atlas", "hero.png\nsize: 64, 64\nnothing\n  bounds: 0, 0, 4, 4\n");
  for (int i = 0; i < 3; ++i) {
    run(SkeletonNode::create("bad.json", "hero.atlas"), "a" + std::to_string(i));
    run(SkeletonNode::create("hero.json", "bad.atlas"), "b" + std::to_string(i));
    run(SkeletonNode::create("hero.json", "other.atlas"), "c" + std::to_string(i));  // regions missing
    run(SkeletonNode::create("gone.json", "hero.atlas"), "d" + std::to_string(i));
  }
  ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("bad.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("bad.atlas"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("has no region"), std::string::npos) << errors[2];
  EXPECT_NE(errors[3].find("gone.json"), std::string::npos) << errors[3];
}

TEST_F(SkeletonNodeTest, UnreadableFilesGiveAnEmptyWorkingNodeAndOneError) {
  writeHero();
  struct Case {
    const char* what;
    const char* json;   // written as a.json unless null (then the hero's)
    const char* atlas;  // written as a.atlas unless null (then the hero's)
    bool missingJson = false, missingAtlas = false;
  };
  const Case cases[] = {
      {"missing JSON", nullptr, nullptr, true, false},
      {"missing atlas", nullptr, nullptr, false, true},
      {"truncated JSON", R"({ "bones": [ { "name": "root" )", nullptr},
      {"wrong types", R"({ "bones": [ { "name": "root", "rotation": true } ] })", nullptr},
      {"missing bones", R"({ "slots": [ { "name": "s", "bone": "root" } ] })", nullptr},
      {"bad atlas line", nullptr, "hero.png\nspark\nbounds: 1, 2\n"},
      {"atlas of random bytes", nullptr, "\x89\xfe\x13garbage\x01\x7f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    errors.clear();
    director.textures().clear();  // a broken file is reported once per name; each case is new
    if (c.json) write("a.json", c.json);
    if (c.atlas) write("a.atlas", c.atlas);
    std::string json = c.missingJson ? "gone.json" : c.json ? "a.json" : "hero.json";
    std::string atlas = c.missingAtlas ? "gone.atlas" : c.atlas ? "a.atlas" : "hero.atlas";
    SkeletonNode* n = run(SkeletonNode::create(json, atlas));
    EXPECT_FALSE(n->isLoaded());
    EXPECT_FALSE(n->setAnimation(0, "spin", true));
    EXPECT_FALSE(n->addAnimation(0, "spin", true, 0));
    n->clearTracks();
    EXPECT_EQ(n->findSlot("body"), nullptr);
    frames(3);
    EXPECT_EQ(verticesDrawn(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.missingAtlas || c.atlas ? "atlas" : "skeleton"), std::string::npos) << errors[0];
  }
}

TEST_F(SkeletonNodeTest, AttachmentsWithoutARegionAreReportedOnceAndSkipped) {
  writeHero();
  write("thin.atlas", "hero.png\nsize: 256, 128\nspark\nbounds: 156, 2, 16, 16\n");
  SkeletonNode* n = run(SkeletonNode::create("hero.json", "thin.atlas"));
  EXPECT_TRUE(n->isLoaded());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("'hero/body'"), std::string::npos);
  EXPECT_EQ(verticesDrawn(), 12u);  // dress and glow
}

}  // namespace
}  // namespace eng
