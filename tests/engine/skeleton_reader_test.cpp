// SPDX-License-Identifier: GPL-3.0-or-later
// The atlas and skeleton JSON readers, and how animations sample: both spellings of each format,
// curves, and the files that must be refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/atlas.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_data.h"

namespace eng {
namespace {

// --- atlas -----------------------------------------------------------------------------------

constexpr const char* kNewSpelling = R"(hero.png
size: 256, 128
filter: Linear, Linear
pma: true
hero/body
bounds: 2, 2, 60, 90
offsets: 2, 3, 64, 96
rotate: 90
spark
bounds: 156, 2, 16, 16
index: 0

items.png
chest
bounds: 0, 0, 8, 4
)";

// The old spelling of the same pages and regions. Size and position come as "xy" and "size",
// trimming as "orig" and "offset", and a quarter turn as "rotate: true". CRLF line ends, a leading
// blank line and indented keys must not change the result, so they are written as escapes where
// they can be seen.
constexpr const char* kOldSpelling =
    "\r\nhero.png\r\nsize: 256,128\r\nformat: RGBA8888\r\nfilter: Linear,Linear\r\n"
    "repeat: none\r\nhero/body\r\n  rotate: true\r\n  xy: 2, 2\r\n  size: 60, 90\r\n"
    "  orig: 64, 96\r\n  offset: 2, 3\r\n  index: -1\r\nspark\r\n  rotate: false\r\n"
    "  xy: 156, 2\r\n  size: 16, 16\r\n  orig: 16, 16\r\n  offset: 0, 0\r\n  index: 0\r\n"
    "\r\nitems.png\r\nchest\r\n  xy: 0, 0\r\n  size: 8, 4\r\n";

// One set of expectations runs over both texts, so a value that one spelling leaves out must get
// the default that the other states outright.
TEST(SkeletonAtlas, BothSpellingsReadTheSameRegionsAndPages) {
  for (const char* text : {kNewSpelling, kOldSpelling}) {
    std::string error;
    std::optional<Atlas> atlas = Atlas::parse(text, &error);
    ASSERT_TRUE(atlas) << error;
    ASSERT_EQ(atlas->pages().size(), 2u);
    EXPECT_EQ(atlas->pages()[0].name, "hero.png");
    EXPECT_EQ(atlas->pages()[0].width, 256);
    EXPECT_EQ(atlas->pages()[0].height, 128);
    EXPECT_EQ(atlas->pages()[1].name, "items.png");
    EXPECT_EQ(atlas->pages()[1].width, 0);  // left out: the image's size is used

    const AtlasRegion* body = atlas->findRegion("hero/body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->page, 0);
    EXPECT_EQ(std::tie(body->x, body->y, body->width, body->height), std::make_tuple(2, 2, 60, 90));
    // The new "offsets: 2, 3, 64, 96" packs offset and untrimmed size into one line; the old text
    // has them as "offset: 2, 3" and "orig: 64, 96".
    EXPECT_EQ(std::tie(body->offsetX, body->offsetY, body->originalWidth, body->originalHeight),
              std::make_tuple(2, 3, 64, 96));
    EXPECT_EQ(body->degrees, 90);
    // The new text gives this region no index and the old one says -1, so -1 stands for "no index"
    // and stays distinct from the real index 0 of "spark".
    EXPECT_EQ(body->index, -1);

    const AtlasRegion* spark = atlas->findRegion("spark");
    ASSERT_TRUE(spark);
    EXPECT_EQ(spark->degrees, 0);
    EXPECT_EQ(spark->index, 0);
    // Without an "offsets" line in the new text, the original size falls back to the 16 x 16 of
    // the bounds.
    EXPECT_EQ(std::tie(spark->originalWidth, spark->originalHeight), std::make_tuple(16, 16));

    const AtlasRegion* chest = atlas->findRegion("chest");
    ASSERT_TRUE(chest);
    // The blank line ends the first page, so the next name opens page 1 instead of being read as
    // another region.
    EXPECT_EQ(chest->page, 1);
    EXPECT_EQ(std::tie(chest->originalWidth, chest->originalHeight), std::make_tuple(8, 4));  // untrimmed
  }
  // Checked outside the loop because the texts differ here: the old one has no "pma" line, and a
  // page without one reads as false.
  EXPECT_TRUE(Atlas::parse(kNewSpelling)->pages()[0].pma);
  EXPECT_FALSE(Atlas::parse(kOldSpelling)->pages()[0].pma);
}

// Width and height describe the upright image. At 90 degrees they swap on the page: 30 x 40 at
// (10, 20) ends at u2 = (10 + 40) / 100 and v2 = (20 + 30) / 200, while at 0 and 180 degrees it
// ends at 40 / 100 and 60 / 200.
TEST(SkeletonAtlas, CornerTextureCoordinatesFollowTheRegionsRotation) {
  AtlasRegion r;
  r.x = 10, r.y = 20, r.width = 30, r.height = 40;
  // The packed rectangle keeps its top-left corner at (x, y) whatever the rotation, so u and v are
  // shared by the cases and just u2 and v2 vary.
  const float u = 10 / 100.f, v = 20 / 200.f;
  struct Case {
    int degrees;
    float u2, v2;
    // Expected (u, v) of the image's bottom-left, top-left, top-right, bottom-right.
    std::array<std::pair<char, char>, 4> corners;  // 'a' = u or v, 'b' = u2 or v2
  };
  // Each quarter turn shifts the corner list by one place: at 90 degrees the image's bottom-left
  // takes (u2, v2), which belongs to the bottom-right when unrotated, and at 180 degrees it takes
  // (u2, v), two places away.
  const Case cases[] = {
      {0, 40 / 100.f, 60 / 200.f, {{{'a', 'b'}, {'a', 'a'}, {'b', 'a'}, {'b', 'b'}}}},
      {90, 50 / 100.f, 50 / 200.f, {{{'b', 'b'}, {'a', 'b'}, {'a', 'a'}, {'b', 'a'}}}},
      {180, 40 / 100.f, 60 / 200.f, {{{'b', 'a'}, {'b', 'b'}, {'a', 'b'}, {'a', 'a'}}}},
  };
  for (const Case& c : cases) {
    r.degrees = c.degrees;
    auto uv = r.cornerUVs(100, 200);
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE("degrees " + std::to_string(c.degrees) + " corner " + std::to_string(k));
      EXPECT_FLOAT_EQ(uv[k].u, c.corners[k].first == 'a' ? u : c.u2);
      EXPECT_FLOAT_EQ(uv[k].v, c.corners[k].second == 'a' ? v : c.v2);
    }
  }
}

TEST(SkeletonAtlas, MalformedLinesAreRefusedWithTheirLine) {
  struct Case {
    const char* what;
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"bounds with three numbers", "p.png\nr\nbounds: 1, 2, 3\n", "line 3"},
      {"xy not numbers", "p.png\nr\nxy: a, b\nsize: 1, 1\n", "line 3"},
      {"rotation not a quarter turn", "p.png\nr\nbounds: 0, 0, 1, 1\nrotate: 45\n", "line 4"},
      {"pma neither true nor false", "p.png\npma: maybe\n", "line 2"},
      {"page size with one number", "p.png\nsize: 64\n", "line 2"},
      {"region without bounds", "p.png\nr\nindex: 1\n", "region 'r'"},
      {"empty text", "\n\n", "no pages"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Atlas::parse(c.text, &error)) << c.what;
    EXPECT_NE(error.find(c.line), std::string::npos) << c.what << ": " << error;
  }
}

// --- skeleton JSON ----------------------------------------------------------------------------

// Poses a skeleton with `animation` at `time` (seconds since it was set).
struct Posed {
  // Both pointers stay null when parsing fails. The constructor then records a failure but does
  // not stop the test, so assert on data before calling at(), which dereferences the skeleton.
  std::shared_ptr<const SkeletonData> data;
  std::unique_ptr<Skeleton> skeleton;
  explicit Posed(const std::string& json, double scale = 1) {
    std::string error;
    data = SkeletonData::parse(json, scale, &error);
    EXPECT_TRUE(data) << error;
    if (data) skeleton = std::make_unique<Skeleton>(data);
  }
  // Each call starts afresh, so times may be asked for in any order. The result refers to the one
  // skeleton held here, and the next call on the same object poses it anew.
  Skeleton& at(const std::string& animation, double time, bool loop = false) {
    // Properties the animation does not touch at this time would otherwise keep what an earlier
    // call left; before a first key the tests expect the setup value.
    skeleton->setToSetupPose();
    AnimationState state(*data);
    EXPECT_TRUE(state.setAnimation(0, animation, loop));
    state.update(time);
    state.apply(*skeleton);
    // World transforms are worked out from the local pose, so this has to follow apply().
    skeleton->updateWorldTransform();
    return *skeleton;
  }
};

// The same animation in 3.8 and in 4.x spelling: Bézier rotate and translate (one shared
// normalised curve against absolute per-channel curves), a one-axis translate, a stepped
// colour, and an alpha key.
constexpr const char* kBones =
    R"("bones": [ { "name": "root" }, { "name": "b", "parent": "root", "x": 5, "rotation": 10 } ],
  "slots": [ { "name": "s", "bone": "b", "color": "ffffff80" } ],)";

// The 3.8 curve is normalised to the segment: controls (1/3, 1) and (2/3, 1), where the left-out
// "c4" counts as 1. The one curve serves both x and y. Colour and alpha share a single timeline
// here.
const std::string kSpelling38 = std::string(R"({ "skeleton": { "spine": "3.8.99" }, )") + kBones + R"(
  "animations": { "a": {
    "bones": { "b": {
      "rotate": [ { "time": 0.5, "angle": 0, "curve": 0.3333333, "c2": 1, "c3": 0.6666667 }, { "time": 2.5, "angle": 10 } ],
      "translate": [ { "time": 0.5, "x": 0, "y": 0, "curve": 0.3333333, "c2": 1, "c3": 0.6666667 },
                     { "time": 2.5, "x": 8, "y": -4 } ],
      "scale": [ { "x": 1, "curve": "stepped" }, { "time": 0.5, "x": 3 } ] } },
    "slots": { "s": { "color": [ { "color": "ff000080", "curve": "stepped" }, { "time": 2, "color": "00ff00ff" } ] } } } } })";

// The 4.x controls are absolute times and values: 0.5 + 2 / 3 = 1.1666667 and 0.5 + 4 / 3 =
// 1.8333333, at the end value. Translate lists four numbers for x, then four for y. Alpha has its
// own timeline, and 0.5019608 is the old hex 80, 128 / 255.
const std::string kSpelling4 = std::string(R"({ "skeleton": { "spine": "4.2.40" }, )") + kBones + R"(
  "animations": { "a": {
    "bones": { "b": {
      "rotate": [ { "time": 0.5, "value": 0, "curve": [ 1.1666666667, 10, 1.8333333333, 10 ] }, { "time": 2.5, "value": 10 } ],
      "translate": [ { "time": 0.5, "curve": [ 1.1666666667, 8, 1.8333333333, 8, 1.1666666667, -4, 1.8333333333, -4 ] },
                     { "time": 2.5, "x": 8, "y": -4 } ],
      "scalex": [ { "value": 1, "curve": "stepped" }, { "time": 0.5, "value": 3 } ] } },
    "slots": { "s": { "rgb": [ { "color": "ff0000", "curve": "stepped" }, { "time": 2, "color": "00ff00" } ],
                      "alpha": [ { "value": 0.5019608, "curve": "stepped" }, { "time": 2, "value": 1 } ] } } } } })";

TEST(SkeletonData, BothSpellingsOfAnAnimationSampleTheSame) {
  Posed old(kSpelling38), now(kSpelling4);
  ASSERT_TRUE(old.data && now.data);
  EXPECT_EQ(old.data->majorVersion(), 3);
  EXPECT_EQ(now.data->majorVersion(), 4);
  // The times cover the stretch before the first rotate key, the keys themselves, both sides of
  // the stepped colour change at 2, the end of the curve and a moment past the last key, where the
  // final pose must hold.
  for (double t : {0.0, 0.25, 0.5, 1.0, 1.5, 1.999, 2.0, 2.498, 2.5, 3.0}) {
    SCOPED_TRACE("t = " + std::to_string(t));
    const Bone& a = old.at("a", t).bones()[1];
    const Bone& b = now.at("a", t).bones()[1];
    // The curve controls are rounded decimals in both texts, so curved values get a looser
    // tolerance than the stepped scale below.
    EXPECT_NEAR(a.rotation, b.rotation, 1e-5);
    EXPECT_NEAR(a.x, b.x, 1e-5);
    EXPECT_NEAR(a.y, b.y, 1e-5);
    EXPECT_NEAR(a.scaleX, b.scaleX, 1e-9);
    const SkeletonColor& ca = old.skeleton->slots()[0].color;
    const SkeletonColor& cb = now.skeleton->slots()[0].color;
    EXPECT_NEAR(ca.r, cb.r, 1e-6);
    EXPECT_NEAR(ca.g, cb.g, 1e-6);
    EXPECT_NEAR(ca.a, cb.a, 1e-6);
  }
}

TEST(SkeletonData, SteppedAndBezierCurvesAtChosenTimes) {
  Posed p(kSpelling4);
  // The Bézier segment runs from 0.5 s to 2.5 s; its x runs straight (controls at 1/3 and 2/3)
  // and its y sits on the end value, so with f = (t − 0.5) / 2 the value is 10 − 10·(1 − f)³.
  // Rotation adds the setup 10°; before the first key the setup pose stays.
  struct Case {
    // Here rotation includes the setup 10 degrees, but x is just the animated offset; the setup x
    // of 5 is added in the check.
    double t, rotation, x, scaleX;
    float r, g, a;
  };
  // At 1.0 s, f = 0.25 and 0.75 cubed is 0.421875, giving rotation 15.78125 and offset 4.625. At
  // 1.5 s, f = 0.5 leaves an eighth, hence 8.75 and 7. At 1.999 s the stepped colour is still the
  // first key's red; by 2.5 s it is green and opaque.
  const Case cases[] = {
      {0.25, 10, 0, 1, 1, 0, 0.5019608f},
      {1.0, 10 + 10 - 10 * 0.421875, 8 - 8 * 0.421875, 3, 1, 0, 0.5019608f},
      {1.5, 10 + 8.75, 7, 3, 1, 0, 0.5019608f},
      {1.999, 10 + 10 - 10 * 0.2505 * 0.2505 * 0.2505, 8 - 8 * 0.2505 * 0.2505 * 0.2505, 3, 1, 0, 0.5019608f},
      {2.5, 20, 8, 3, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("t = " + std::to_string(c.t));
    Skeleton& s = p.at("a", c.t);
    const Bone& b = s.bones()[1];
    EXPECT_NEAR(b.rotation, c.rotation, 1e-5);
    EXPECT_NEAR(b.x, 5 + c.x, 1e-5);
    // A stepped key passes its value on without interpolation, so this can be compared exactly.
    EXPECT_DOUBLE_EQ(b.scaleX, c.scaleX);
    EXPECT_FLOAT_EQ(s.slots()[0].color.r, c.r);
    EXPECT_FLOAT_EQ(s.slots()[0].color.g, c.g);
    EXPECT_NEAR(s.slots()[0].color.a, c.a, 1e-6);
  }
}

// From 350 to 10 the short way is +20, so halfway is 360, the same direction as 0. By the numbers
// it is -340, so halfway is 180.
TEST(SkeletonData, RotationBetweenKeysTurnsTheShortWayIn3xAndByTheNumbersIn4x) {
  // The two files differ in nothing but the version and the key's name, and the version decides
  // which rule applies.
  auto file = [](const char* version, const char* key) {
    return std::string(R"({ "skeleton": { "spine": ")") + version +
           R"(" }, "bones": [ { "name": "root" } ], "animations": { "a": { "bones": { "root": { "rotate": [ { ")" +
           key + R"(": 350 }, { "time": 1, ")" + key + R"(": 10 } ] } } } } })";
  };
  Posed old(file("3.8.99", "angle")), now(file("4.1.00", "value"));
  // The remainder folds 0 and 360 together, so the test does not fix which of these equal angles
  // the reader stores.
  EXPECT_NEAR(std::remainder(old.at("a", 0.5).bones()[0].rotation, 360), 0, 1e-9);
  EXPECT_NEAR(now.at("a", 0.5).bones()[0].rotation, 180, 1e-9);
}

TEST(SkeletonData, LoadScaleMultipliesLengthsButNotRatios) {
  // The 4.x curve holds absolute values, so its control value 6 is a length and must be scaled
  // along with the key.
  const char* json = R"({ "skeleton": { "spine": "4.1" },
    "bones": [ { "name": "root", "x": 3, "y": 4, "length": 10, "scaleX": 2 } ],
    "slots": [ { "name": "s", "bone": "root", "attachment": "a" } ],
    "skins": [ { "name": "default", "attachments": { "s": { "a": { "x": 1, "y": 2, "width": 30, "height": 40 } } } } ],
    "animations": { "m": { "bones": { "root": {
      "translate": [ { "curve": [ 0.25, 6, 0.75, 6, 0.25, 0, 0.75, 0 ] }, { "time": 1, "x": 6 } ],
      "scale": [ { "time": 1, "x": 2 } ] } } } } })";
  Posed one(json, 1), two(json, 2);
  const BoneData& b = two.data->bones()[0];
  EXPECT_EQ(std::make_tuple(b.x, b.y, b.length, b.scaleX), std::make_tuple(6.0, 8.0, 20.0, 2.0));
  const RegionAttachment& a = two.data->attachments()[0];
  EXPECT_EQ(std::make_tuple(a.x, a.y, a.width, a.height), std::make_tuple(2.0, 4.0, 60.0, 80.0));
  EXPECT_EQ(a.name, "a");
  // With no "path" in the file, the attachment's own key serves as its path.
  EXPECT_EQ(a.path, "a");
  // At 1.0 the key's value alone decides the result. The times 0.3 and 0.6 lie inside the curve
  // and would show control values left unscaled.
  for (double t : {0.3, 0.6, 1.0}) {
    // The setup x, 6 or 3, is taken off first to compare the animated offsets: at 1.0 they are 12
    // and 6.
    EXPECT_NEAR(two.at("m", t).bones()[0].x - 6, 2 * (one.at("m", t).bones()[0].x - 3), 1e-9) << t;
    EXPECT_DOUBLE_EQ(two.at("m", t).bones()[0].scaleX, one.at("m", t).bones()[0].scaleX) << t;
  }
}

// Skins come as an object keyed by name or as an array of named entries. Both must resolve
// attachments alike: the active skin first, then the default one.
TEST(SkeletonData, SkinsOfBothShapesAndTheActiveSkinBeforeTheDefault) {
  const std::string head = R"({ "bones": [ { "name": "root" } ],
    "slots": [ { "name": "hat", "bone": "root", "attachment": "hat" }, { "name": "face", "bone": "root", "attachment": "face" } ],)";
  const std::string object = head + R"( "skins": {
    "default": { "hat": { "hat": { "path": "hat_plain", "width": 1, "height": 1 } },
                 "face": { "face": { "width": 1, "height": 1 }, "mesh": { "type": "mesh" } } },
    "party": { "hat": { "hat": { "path": "hat_party", "width": 1, "height": 1 } } } } })";
  const std::string array = head + R"( "skins": [
    { "name": "default", "attachments": { "hat": { "hat": { "path": "hat_plain", "width": 1, "height": 1 } },
                                          "face": { "face": { "width": 1, "height": 1 }, "mesh": { "type": "mesh" } } } },
    { "name": "party", "attachments": { "hat": { "hat": { "path": "hat_party", "width": 1, "height": 1 } } } } ] })";
  for (const std::string& json : {object, array}) {
    // Built anew for each shape, because setSkin and setAttachment below change the skeleton.
    Posed p(json);
    ASSERT_TRUE(p.data);
    Skeleton& s = *p.skeleton;
    // The setup attachment is found in the default skin before any skin has been set.
    ASSERT_TRUE(s.slots()[0].attachment);
    EXPECT_EQ(s.slots()[0].attachment->path, "hat_plain");
    // Setting a skin swaps what a slot already shows: the key stays "hat", and the path tells
    // which skin supplied it.
    ASSERT_TRUE(s.setSkin("party"));
    EXPECT_EQ(s.slots()[0].attachment->path, "hat_party");
    ASSERT_TRUE(s.slots()[1].attachment);  // not in "party": found in the default skin
    EXPECT_EQ(s.slots()[1].attachment->path, "face");
    s.setAttachment(1, p.data->findKey("mesh"));  // a kind that is not drawn shows nothing
    EXPECT_EQ(s.slots()[1].attachment, nullptr);
    EXPECT_FALSE(s.setSkin("nope"));
  }
}

TEST(SkeletonData, MalformedFilesAreRefusedWithAReason) {
  struct Case {
    const char* what;
    std::string json;
    // A part of the message that names the cause, so a file refused for some other reason still
    // fails the test.
    const char* reason;
  };
  // A valid bone list put in front of the later cases, so that parsing gets past the bones and
  // reaches the section under test.
  const std::string bones = R"("bones": [ { "name": "root" } ])";
  // The inputs are otherwise plausible: the bad colour has the right eight characters with one
  // that is no hex digit, and the three-number curve sits on a translate, which takes four numbers
  // for each of its two axes.
  const Case cases[] = {
      {"truncated", R"({ "bones": [ { "name": "root" )", "not valid JSON"},
      {"not an object", "[1, 2]", "not an object"},
      {"no bones", R"({ "slots": [] })", "no bones"},
      {"bones not an array", R"({ "bones": { "name": "root" } })", "not an array"},
      {"number as text", R"({ "bones": [ { "name": "root", "x": "12" } ] })", "'x' is not a number"},
      {"nameless bone", R"({ "bones": [ { "x": 1 } ] })", "has no name"},
      {"unknown parent", R"({ "bones": [ { "name": "root" }, { "name": "a", "parent": "ghost" } ] })", "ghost"},
      {"other inherit mode", R"({ "bones": [ { "name": "root", "inherit": "noScale" } ] })", "not supported"},
      {"slot on a missing bone", "{" + bones + R"(, "slots": [ { "name": "s", "bone": "ghost" } ] })", "ghost"},
      {"bad colour", "{" + bones + R"(, "slots": [ { "name": "s", "bone": "root", "color": "fz0000ff" } ] })",
       "bad colour"},
      {"skin of a missing slot", "{" + bones + R"(, "skins": [ { "name": "default", "attachments": { "s": {} } } ] })",
       "slot 's'"},
      {"animation of a missing bone",
       "{" + bones + R"(, "animations": { "a": { "bones": { "ghost": { "rotate": [ {} ] } } } } })", "ghost"},
      {"keys out of order",
       "{" + bones +
           R"(, "animations": { "a": { "bones": { "root": { "rotate": [ { "time": 1 }, { "time": 0.5 } ] } } } } })",
       "time order"},
      {"curve of the wrong length",
       "{" + bones +
           R"(, "animations": { "a": { "bones": { "root": { "translate": [ { "curve": [1, 2, 3] }, { "time": 1 } ] } } } } })",
       "curve has 3 numbers"},
      {"keys not an array", "{" + bones + R"(, "animations": { "a": { "bones": { "root": { "rotate": 5 } } } } })",
       "not an array"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(SkeletonData::parse(c.json, 1, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace eng
