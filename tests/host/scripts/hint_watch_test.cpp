// SPDX-License-Identifier: GPL-3.0-or-later
// The hint watch reads the hand's gesture the way a child watching it would: a slide is a drag
// from where the hand appears to where it goes, a blink is a tap, nothing is offered before the
// hand has shown all of it, and the touch feedback's reminder on a tool means the slide shown
// from there.
#include <gtest/gtest.h>

#include "game/app/hand_indication.h"
#include "host/scripts/hint_watch.h"
#include "tests/game/framework_fixture.h"

namespace host {
namespace {

using game::test::test_activity;

struct HintWatchFixture : game::test::GameFixture {
  HintWatch watch;
  game::Hand_Indication* hint = nullptr;

  void startActivity() {
    director.runWithScene(test_activity::createScene(game::kBathViewValues, nullptr));
    play(2);
    hint = game::bath_hint;
    ASSERT_NE(hint, nullptr);
  }
  void play(int frames) {
    for (int i = 0; i < frames; ++i) {
      director.step();
      watch.look(director);
    }
  }
  eng::Vec2 world(eng::Vec2 p) const { return hint->convertToWorldSpace(p); }
};

// A slide is first seen a frame into it (the hand shows in the frame it starts to move).
void expectNear(eng::Vec2 got, eng::Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 10) << "x";
  EXPECT_NEAR(got.y, want.y, 10) << "y";
}

TEST_F(HintWatchFixture, ReadsEachHintAsTheGestureItShowsOnceItHasShownItAll) {
  const eng::Vec2 tool{100, 120}, mouth{400, 600};
  const struct {
    const char* what;
    void (*show)(game::Hand_Indication&, eng::Vec2, eng::Vec2);
    int tooEarly;  // frames after which the gesture is not yet known
    int known;     // frames after which it is
    bool tap;
  } cases[] = {
      {"one-way slide",
       [](game::Hand_Indication& h, eng::Vec2 a, eng::Vec2 b) { h.OneWayMove(a, b, 90, 0.5f, 0.65f, -1); }, 30 + 40,
       30 + 70, false},
      {"there and back",
       [](game::Hand_Indication& h, eng::Vec2 a, eng::Vec2 b) { h.TowWayMove(a, b, 90, 0, 0.65f, -1); }, 40, 70, false},
      {"blink", [](game::Hand_Indication& h, eng::Vec2 a, eng::Vec2) { h.Blink(a, 90, 0, 0.65f, -1); }, 10, 25, true},
      {"slide onto itself",
       [](game::Hand_Indication& h, eng::Vec2 a, eng::Vec2) { h.OneWayMove(a, a, 90, 0, 0.65f, -1); }, 10, 25, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    startActivity();
    c.show(*hint, tool, mouth);
    play(c.tooEarly);
    EXPECT_FALSE(watch.gesture()) << "offered before the hand showed all of it";
    play(c.known - c.tooEarly);
    std::optional<HintWatch::Gesture> g = watch.gesture();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->isTap(), c.tap);
    expectNear(g->from, world(tool));
    expectNear(g->to, c.tap ? world(tool) : world(mouth));
    EXPECT_EQ(watch.framesUnseen(), 0u);
  }
}

TEST_F(HintWatchFixture, AHandHiddenMidwayOffersNothingAndAReminderOnTheToolMeansItsSlide) {
  startActivity();
  const eng::Vec2 tool{100, 120}, mouth{400, 600};
  hint->OneWayMove(tool, mouth, 90, 0, 0.65f, -1);
  play(30);  // half way: hidden as a touch on the tool hides it
  hint->HideHand();
  play(1);
  EXPECT_FALSE(watch.gesture()) << "half a slide is not a gesture";
  EXPECT_EQ(watch.framesUnseen(), 1u);

  // Once a whole slide has shown, the feedback's blink on its tool offers the slide again.
  hint->OneWayMove(tool, mouth, 90, 0, 0.65f, -1);
  play(70);
  hint->HideHand();
  play(90);
  EXPECT_FALSE(watch.gesture()) << "a gesture ended a while ago is not offered";
  ASSERT_TRUE(hint->pointAgain(tool + eng::Vec2{10, -6}));
  play(25);
  std::optional<HintWatch::Gesture> g = watch.gesture();
  ASSERT_TRUE(g);
  expectNear(g->from, world(tool));
  expectNear(g->to, world(mouth));

  // A blink somewhere else is a tap there.
  hint->Blink({600, 900}, 90, 0, 0.65f, -1);
  play(25);
  g = watch.gesture();
  ASSERT_TRUE(g);
  EXPECT_TRUE(g->isTap());
  expectNear(g->from, world({600, 900}));
}

TEST_F(HintWatchFixture, AnEndedGestureIsOfferedUntilFollowedAndANewSceneStartsAfresh) {
  startActivity();
  hint->Blink({300, 300}, 90, 0, 0.65f, 1);
  play(62);  // the one blink is over
  EXPECT_GT(watch.framesUnseen(), 0u);
  ASSERT_TRUE(watch.gesture()) << "just ended";
  watch.forget();
  EXPECT_FALSE(watch.gesture()) << "followed already";

  hint->Blink({300, 300}, 90, 0, 0.65f, -1);
  play(25);
  ASSERT_TRUE(watch.gesture());
  startActivity();
  play(1);
  EXPECT_FALSE(watch.gesture()) << "the old scene's hand";
  EXPECT_LE(watch.framesUnseen(), 3u) << "counted from the scene's start";
}

}  // namespace
}  // namespace host
