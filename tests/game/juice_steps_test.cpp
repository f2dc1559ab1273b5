// SPDX-License-Identifier: GPL-3.0-or-later
// The juice scene: the clock-seeded recipe, which fruits the blender takes, the pauses, the
// blender button and its lid, the jar's pouring window, and the hand-over to the feeding scene.
#include <cstdlib>
#include <set>

#include "feeding_fixture.h"
#include "game/app/hand_indication.h"

namespace game::test {
namespace {

// The POSIX 48-bit generator as the C library gives it, drawn the way the recipe draws.
std::vector<int> libcOrder(long seed, int n) {
  srand48(seed);
  std::vector<int> a(n);
  for (int i = 0; i < n; ++i) a[i] = i;
  for (int i = 0; i < n - 1; ++i) {
    const long j = i + lrand48() / (2147483647 / (n - i) + 1);
    std::swap(a[i], a[j]);
  }
  for (int& v : a) ++v;
  return a;
}

struct JuiceFixture : FeedingFixture {
  // A clock of its own, as the headless runner's --epoch gives it.
  host::HeadlessHostServices clock{director, dataDir.string(), 1700000123.25};
  JuiceFixture() { BridgeClass::setHost(&clock); }

  // Fruits, milk, the blender and the pour: `afterPour` seconds after the jar reached the big
  // glass (the whipper starts to slide in at 5.89 s and rests from 6.89 s).
  void pourJuice(juice_popup& juice, double afterPour) {
    addRecipe(juice);
    pourMilk(juice);
    tap(kBlenderButton);
    wait(3.8);
    drag(kJarRest, kGlassMouth);
    wait(afterPour);
  }
};

TEST_F(JuiceFixture, RecipeComesFromTheClockSeededGeneratorAndIsSharedWithinASecond) {
  juice_popup* juice = startJuice(0);
  ASSERT_NE(juice, nullptr);
  const std::vector<int> order(juice->fruit_order, juice->fruit_order + 6);
  EXPECT_EQ(order, libcOrder(1700000123, 6));
  EXPECT_EQ(std::set<int>(order.begin(), order.end()), (std::set<int>{1, 2, 3, 4, 5, 6}));
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(juice->recipe_fruits[k]->tag(), order[k]);
    EXPECT_EQ(juice->fruit_pieces[k + 1]->imageFile(), "fruit_use_" + std::to_string(order[k]) + ".png");
  }
  // The first hint starts on the shelf of the first recipe fruit.
  EXPECT_EQ(juice_hint->hand->position(), juice->fruit_home[order[0]]);
  EXPECT_GE(juice_color, 1);
  EXPECT_LE(juice_color, 6);

  // Another scene half a second later, still in the same second of the clock.
  wait(0.5);
  director.replaceScene(juice_popup::createScene());
  frames(1);
  juice_popup* again = running<juice_popup>();
  ASSERT_NE(again, juice);
  EXPECT_EQ(std::vector<int>(again->fruit_order, again->fruit_order + 6), order);
}

TEST_F(JuiceFixture, AFruitTakenInIsLetGoWhileTheFingerStaysDown) {
  juice_popup* juice = startJuice();
  const int first = juice->fruit_order[0];
  drag(juice->fruit_home[first], kBlenderMouth, false);
  ASSERT_EQ(juice->next_piece, 2);
  // The finger stays down past the pause and wanders on: the folded fruit stays at home.
  wait(1.5);
  for (eng::Vec2 p : {eng::Vec2{300, 600}, eng::Vec2{600, 300}}) {
    move(p);
    EXPECT_EQ(juice->fruits[first]->position(), juice->fruit_home[first]);
  }
  up({600, 300});
  EXPECT_EQ(juice->fruits[first]->position(), juice->fruit_home[first]);
  EXPECT_EQ(juice->fruits[first]->scaleX(), 0);
  EXPECT_EQ(juice->selected_fruit, 0);
}

TEST_F(JuiceFixture, OnlyRecipeFruitsGoInEachOnce) {
  juice_popup* juice = startJuice();
  const int stranger = notInRecipe(*juice);

  drag(juice->fruit_home[stranger], kBlenderMouth);
  EXPECT_EQ(juice->next_piece, 1);
  EXPECT_EQ(countLogs("Done-----"), 0u);
  EXPECT_EQ(juice->fruits[stranger]->position(), juice->fruit_home[stranger]);
  EXPECT_EQ(juice->fruits[stranger]->scaleX(), 1);
  EXPECT_FALSE(juice->fruit_pieces[1]->isVisible());

  const int first = juice->fruit_order[0];
  drag(juice->fruit_home[first], kBlenderMouth);
  EXPECT_EQ(juice->next_piece, 2);
  EXPECT_EQ(juice->dropped_fruit, first);
  EXPECT_TRUE(juice->fruit_pieces[1]->isVisible());
  EXPECT_EQ(juice->fruits[first]->scaleX(), 0);

  // Back on its shelf but at scale 0: it cannot be taken again.
  wait(1.3);
  drag(juice->fruit_home[first], kBlenderMouth);
  EXPECT_EQ(juice->next_piece, 2);
  EXPECT_EQ(countLogs("Done-----"), 1u);
  EXPECT_EQ(juice->fruits[first]->scaleX(), 0);
  EXPECT_FALSE(juice->fruit_pieces[2]->isVisible());

  // The other two complete the recipe; the shelves are then done and the bottle grows.
  for (int k = 1; k < 3; ++k) {
    drag(juice->fruit_home[juice->fruit_order[k]], kBlenderMouth);
    wait(1.3);
  }
  EXPECT_EQ(juice->next_piece, 4);
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(juice->fruits[n]->opacity(), 150) << n;
  EXPECT_NEAR(juice->milk_bottle->scaleX(), 1, 1e-9);
  drag(juice->fruit_home[stranger], kBlenderMouth);
  EXPECT_EQ(countLogs("move fruit tag " + std::to_string(stranger)), 0u);
}

// After each fruit taken in, the hand slides again, from the next recipe fruit on the shelf (the
// one taken in is gone from it) to the blender, once touches are back.
TEST_F(JuiceFixture, TheHandShowsTheNextRecipeFruitAfterEachOneTakenIn) {
  juice_popup* juice = startJuice();
  for (int k = 0; k < 2; ++k) {
    drag(juice->fruit_home[juice->fruit_order[k]], kBlenderMouth);
    const eng::Vec2 next = juice->fruit_home[juice->fruit_order[k + 1]];
    bool fromNext = false;
    for (int f = 0; f < 4 * 60 && !fromNext; ++f) {
      frames(1);
      fromNext = handShows(juice_hint) && (juice_hint->hand->position() - next).length() < 1;
    }
    EXPECT_TRUE(fromNext) << "after fruit " << k + 1;
    EXPECT_TRUE(juice->touch_listener && juice->touch_listener->isEnabled());
  }
}

// A fruit outside the recipe is not picked up: it wobbles with the "not yet" sound, and the hand
// points at a recipe fruit still on the shelf.
TEST_F(JuiceFixture, AFruitOutsideTheRecipeSaysNotYetAndTheHandShowsARecipeFruit) {
  juice_popup* juice = startJuice(3.0);
  juice_hint->HideHand();
  const int stranger = notInRecipe(*juice);
  eng::Sprite* fruit = juice->fruits[stranger];
  down(juice->fruit_home[stranger]);
  EXPECT_EQ(juice->selected_fruit, 0);
  EXPECT_EQ(effectsOf("tap button.mp3"), 0u);
  EXPECT_EQ(effectsOf("not_yet.mp3"), 1u);
  frames(6);
  EXPECT_NE(fruit->rotation(), 0);
  move(kBlenderMouth);
  EXPECT_EQ(fruit->position(), juice->fruit_home[stranger]);
  up(kBlenderMouth);
  wait(0.4);
  EXPECT_EQ(fruit->rotation(), 0);
  ASSERT_TRUE(handShows(juice_hint));
  const eng::Vec2 hand = juice_hint->hand->position();
  bool onRecipe = false;
  for (int fruitNo : recipe(*juice)) onRecipe = onRecipe || juice->fruits[fruitNo]->boundingBox().containsPoint(hand);
  EXPECT_TRUE(onRecipe) << "the hand at (" << hand.x << ", " << hand.y << ")";
}

// A fruit whose touch never ended (touches switched off under the finger) is not left hanging
// over the blender: the next touch puts it back on its shelf, under the blender.
TEST_F(JuiceFixture, AFruitLeftByALostTouchGoesBackUnderTheBlender) {
  juice_popup* juice = startJuice();
  const int first = juice->fruit_order[0], second = juice->fruit_order[1];
  down(juice->fruit_home[first]);
  move({600, 300});
  juice->touch_off(0);
  up({600, 300});
  juice->touch_on(0);
  drag(juice->fruit_home[second], {650, 250});
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(juice->fruits[n]->position(), juice->fruit_home[n]);
    EXPECT_LT(juice->fruits[n]->localZOrder(), juice->blender->localZOrder());
  }
}

TEST_F(JuiceFixture, TouchesPauseAfterEachFruitAndDuringTheMilk) {
  juice_popup* juice = startJuice();
  drag(juice->fruit_home[juice->fruit_order[0]], kBlenderMouth);
  wait(0.6);
  drag(juice->fruit_home[juice->fruit_order[1]], kBlenderMouth);
  EXPECT_EQ(juice->next_piece, 2);  // ignored: still within the 1.2 s
  EXPECT_EQ(juice->fruits[juice->fruit_order[1]]->position(), juice->fruit_home[juice->fruit_order[1]]);
  wait(0.7);
  drag(juice->fruit_home[juice->fruit_order[1]], kBlenderMouth);
  EXPECT_EQ(juice->next_piece, 3);

  wait(1.3);
  drag(juice->fruit_home[juice->fruit_order[2]], kBlenderMouth);
  wait(2.4);
  drag(kBottleRest, {390, 400});
  // From the start of the pour until 3 s after the bottle starts to leave, nothing answers.
  wait(8.5);
  tap(kBlenderButton);
  EXPECT_TRUE(juice->blender_lid->isVisible());
  EXPECT_EQ(effectsOf("mixer on off.mp3"), 0u);
  wait(0.6);
  tap(kBlenderButton);
  EXPECT_EQ(effectsOf("mixer on off.mp3"), 1u);
}

TEST_F(JuiceFixture, BlenderButtonWaitsForTheLid) {
  juice_popup* juice = startJuice();
  tap(kBlenderButton);
  addRecipe(*juice);
  tap(kBlenderButton);
  EXPECT_EQ(effectsOf("mixer on off.mp3"), 0u);
  EXPECT_EQ(juice->blender_button->opacity(), 255);

  pourMilk(*juice);
  EXPECT_EQ(juice->milk_bottle->opacity(), 254);
  tap(kBlenderButton);
  EXPECT_EQ(effectsOf("mixer on off.mp3"), 1u);
  EXPECT_EQ(effectsOf("Mixer run.mp3"), 1u);
  EXPECT_EQ(juice->blender_button->opacity(), 254);
  EXPECT_EQ(juice->blender_button->imageFile(), "blender_onButton.png");
  wait(2.1);
  EXPECT_EQ(juice->blender->scaleX(), 1);
  EXPECT_EQ(juice->blender->scaleY(), 1);
  EXPECT_EQ(juice->juice_mix->opacity(), 255);
  tap(kBlenderButton);
  EXPECT_EQ(effectsOf("mixer on off.mp3"), 1u);
}

TEST_F(JuiceFixture, JarPoursOnlyOnceTheBigGlassHasArrivedAndOnlyOnce) {
  juice_popup* juice = startJuice();
  addRecipe(*juice);
  pourMilk(*juice);
  tap(kBlenderButton);
  const eng::Vec2 jarRest = juice->blender_glass->position();

  // Before the big glass is in, the jar stays where it is.
  wait(1);
  down(kJarRest);
  move(kGlassMouth);
  EXPECT_EQ(juice->held_item, 0);
  EXPECT_EQ(juice->blender_glass->position(), jarRest);
  up(kGlassMouth);

  wait(2.8);
  EXPECT_EQ(juice->glass_ready, 1);
  EXPECT_EQ(juice->juice_glass->position(), eng::Vec2(636.58, 306.34));
  drag(kJarRest, kGlassMouth);
  EXPECT_EQ(juice->glass_ready, 0);
  EXPECT_EQ(juice->blender_lid->scaleX(), 0);
  wait(2.2);
  EXPECT_EQ(effectsOf("Mixture pour in bowl.mp3"), 1u);

  // Poured and back at rest (5.2 s), touches on again (3 s), the blender not yet gone (5.5 s):
  // it is not taken a second time.
  wait(3.05);
  EXPECT_EQ(juice->blender_glass->position(), eng::Vec2(381, 270.4));
  down(kJarRest);
  EXPECT_EQ(juice->held_item, 0);
  up(kJarRest);
}

TEST_F(JuiceFixture, CreamHandsOverToAFeedingSceneAtTheDrinkingStep) {
  juice_popup* juice = startJuice();
  pourJuice(*juice, 7.0);
  EXPECT_EQ(juice->whipper->position(), eng::Vec2(197.31, 243.44));
  drag(kWhipperRest, kGlassTop);
  EXPECT_EQ(is_juice_done, 1);
  wait(4.9);
  EXPECT_EQ(running<juice_popup>(), juice);
  EXPECT_EQ(juice->ice_cream->opacity(), 255);
  const eng::Color3B colour = juice->juice_colours[juice_color];
  wait(0.2);

  food_view* food = running<food_view>();
  ASSERT_NE(food, nullptr);
  EXPECT_EQ(food->glass_drink->color(), colour);
  EXPECT_EQ(food->glass_drink->percentage(), 100);
  EXPECT_EQ(food->juice_glass->position(), eng::Vec2(125, 120));
  EXPECT_FALSE(food->tools[food_view::kGlassTool]->isVisible());
}

TEST_F(JuiceFixture, WhipperBusyWithTheCreamCannotBeTakenAgain) {
  // Seconds after the cream step began: moving to the glass, tilted over it, leaving.
  for (double busy : {0.5, 2.5, 4.2}) {
    SCOPED_TRACE(busy);
    juice_popup* juice = startJuice();
    pourJuice(*juice, 7.0);
    drag(kWhipperRest, kGlassTop);
    ASSERT_EQ(is_juice_done, 1);
    const size_t taps = effectsOf("tap button.mp3"), bursts = effectsOf("tool_particle.mp3");
    wait(busy);
    const eng::Vec2 at = drawnAt(*juice->whipper);
    ASSERT_TRUE(at.x > 0 && at.x < 768);  // on screen
    drag(at, kGlassTop);
    EXPECT_EQ(juice->held_item, 0);
    EXPECT_EQ(effectsOf("tap button.mp3"), taps);

    wait(4.9 - busy - 0.1);
    EXPECT_EQ(running<juice_popup>(), juice);
    EXPECT_EQ(effectsOf("cream put in cup cake stand.mp3"), 1u);
    EXPECT_EQ(effectsOf("tool_particle.mp3"), bursts + 1);
    EXPECT_GT(juice->whipper->position().x, 768);  // on its way out, not in a finger
    wait(0.2);
    EXPECT_NE(running<food_view>(), nullptr);  // 5 s after the one cream step
    trace.clear();
  }
}

TEST_F(JuiceFixture, WhipperTakenAsItSlidesInRestsWhenLetGo) {
  juice_popup* juice = startJuice();
  pourJuice(*juice, 5.89 + 0.6);
  const eng::Vec2 at = drawnAt(*juice->whipper);
  ASSERT_GT(at.x, 0);
  drag(at, {300, 300});
  wait(1);
  EXPECT_EQ(juice->whipper->position(), eng::Vec2(197.31, 243.44));
  drag(kWhipperRest, kGlassTop);
  EXPECT_EQ(is_juice_done, 1);
}

TEST_F(JuiceFixture, HandPointsAtTheBlenderButtonOnlyOnceItAnswers) {
  juice_popup* juice = startJuice();
  addRecipe(*juice);
  wait(1.1);
  drag(kBottleRest, {390, 400});
  int off = 0;
  for (; !juice->touch_listener->isEnabled() && off < 900; ++off, frames(1)) ASSERT_FALSE(handShows(juice_hint)) << off;
  EXPECT_GT(off, 500);
  wait(0.5);
  EXPECT_TRUE(handShows(juice_hint));
  tap(kBlenderButton);
  EXPECT_EQ(effectsOf("mixer on off.mp3"), 1u);
}

}  // namespace
}  // namespace game::test
