// SPDX-License-Identifier: GPL-3.0-or-later
// The feeding scene's steps: the tools appearing, the empty glass, the drink, the bowl, the pages
// of food, eating, and the phone. Quick and mistimed touches are in feeding_touch_test.cpp.
#include "feeding_fixture.h"
#include "game/app/hand_indication.h"

namespace game::test {
namespace {

using FeedingSteps = FeedingFixture;

TEST_F(FeedingSteps, ToolsAppearAtOneSecondAndTheGlassIsActiveFromOnePointSix) {
  food_view* food = startFeeding(0.9);
  // The juice glass exists but is hidden; its fill is black while no juice colour was picked.
  EXPECT_EQ(food->juice_glass->scaleX(), 0);
  EXPECT_EQ(food->glass_drink->color(), eng::Color3B(0, 0, 0));
  EXPECT_EQ(food->tools[food_view::kPhone]->scaleX(), 0);
  EXPECT_EQ(food->tools[food_view::kBowl]->scaleX(), 0);

  wait(0.3);
  EXPECT_EQ(food->tools[food_view::kPhone]->scaleX(), 1);
  EXPECT_EQ(food->tools[food_view::kPhone]->opacity(), 255);
  wait(0.5);
  EXPECT_EQ(food->tools[food_view::kPhone]->opacity(), 150);
  EXPECT_EQ(food->tools[food_view::kGlassTool]->opacity(), 255);
  EXPECT_EQ(food->tools[food_view::kBowl]->opacity(), 150);

  tap(kGlassHome);
  EXPECT_NE(running<juice_popup>(), nullptr);
  EXPECT_EQ(events("scene", "name", "juice_popup").size(), 1u);
}

TEST_F(FeedingSteps, PhoneTakenEarlyEndsTheActivityAtOnce) {
  food_view* food = startFeeding(1.2);
  drag(kPhoneHome, kPhoneTarget);
  EXPECT_TRUE(islevelOpen[2]);
  EXPECT_TRUE(store.getBool("islevel2"));
  EXPECT_EQ(store.getInt("level_done"), 1);
  EXPECT_EQ(food->tools[food_view::kPhone]->opacity(), 150);
  EXPECT_EQ(food->tools[food_view::kPhone]->position(), eng::Vec2(655, 93));
  ASSERT_EQ(events("effect", "file", "Music_1.mp3").size(), 1u);
  EXPECT_EQ(events("effect_pause", "id", lastEffect("Music_1.mp3")["id"]).size(), 1u);
  wait(1.1);
  EXPECT_EQ(food->music_panel->scaleX(), 1);
  EXPECT_EQ(food->mom->currentAnimation(), "Eye_Close");
  EXPECT_TRUE(food_setting->panel_open);
}

TEST_F(FeedingSteps, JuiceGlassToTheMouthIsDrunkWhileTouchesPause) {
  is_juice_done = 1;
  juice_color = 3;
  food_view* food = startFeeding(2);
  EXPECT_EQ(food->juice_glass->position(), eng::Vec2(125, 120));
  EXPECT_NEAR(food->juice_glass->scaleX(), 0.7, 1e-9);
  EXPECT_EQ(food->glass_drink->percentage(), 100);
  EXPECT_EQ(food->glass_drink->color(), eng::Color3B(255, 240, 0));
  EXPECT_FALSE(food->tools[food_view::kGlassTool]->isVisible());
  // The tools' arrival leaves the hidden glass tool used and away: nothing points at it.
  EXPECT_EQ(food->tools[food_view::kGlassTool]->opacity(), 254);
  EXPECT_EQ(food->tools[food_view::kGlassTool]->numberOfRunningActions(), 0);
  EXPECT_NE(food->tools[food_view::kGlassTool]->position(), eng::Vec2(125, 120));

  down(kGlassHome);
  EXPECT_EQ(food->glass_dragging, 1);
  EXPECT_EQ(food->juice_glass->localZOrder(), 100);
  move({125, 790});  // up the side, well away from the mouth
  EXPECT_EQ(food->juice_glass->position(), eng::Vec2(125, 790));
  move(kMouth);
  EXPECT_EQ(food->glass_dragging, 0);
  EXPECT_EQ(food->tools[food_view::kBowl]->opacity(), 255);
  EXPECT_EQ(food->tools[food_view::kPhone]->opacity(), 150);
  up(kMouth);
  wait(0.3);
  EXPECT_EQ(effectsOf("Girl_Drink.mp3"), 1u);
  wait(0.2);
  EXPECT_EQ(food->mom->currentAnimation(), "Eat");
  // Touches are off while she drinks: the bowl does not answer until 4 s have passed.
  tap(kBowlHome);
  EXPECT_EQ(food->side_panel->numberOfRunningActions(), 0);
  wait(2);
  EXPECT_FALSE(food->juice_glass->isVisible());
  EXPECT_EQ(food->glass_drink->percentage(), 0);
  wait(1.5);
  tap(kBowlHome);
  EXPECT_EQ(food->side_panel->numberOfRunningActions(), 1);
}

// The glass drunk at once, before or while the bar fills, or once it has: the bowl grows the rest
// of the way and waits full size through the pause, and the phone, offered after the food, is
// never at scale 0 while it is the tool or the hand shows.
TEST_F(FeedingSteps, AQuickDrinkLeavesEveryToolGrownOnTheBar) {
  for (const double drinkAt : {0.3, 1.1, 2.0}) {
    SCOPED_TRACE(drinkAt);
    food_view* food = startDrinking(drinkAt);
    drag(kGlassHome, kMouth);
    eng::Sprite* bowl = food->tools[food_view::kBowl];
    eng::Sprite* phone = food->tools[food_view::kPhone];
    wait(1.0);
    for (int i = 0; !food->touch_listener->isEnabled() && i < 600; ++i, frames(1))
      ASSERT_EQ(bowl->scaleX(), 1) << "frame " << i << " of the pause";
    wait(0.1);
    tap(kBowlHome);
    wait(1.1);
    drag(food->food_home[1], kMouth);
    for (int i = 0; i < 8 * 60; ++i, frames(1)) {
      if (phone->opacity() == 255 || handShows(food_hint)) {
        ASSERT_GT(phone->scaleX(), 0.5) << "frame " << i << " after the food";
      }
    }
    EXPECT_EQ(phone->opacity(), 255);
  }
}

TEST_F(FeedingSteps, BowlOpensThePanelOnlyWhileNoFoodIsHeld) {
  food_view* food = startFeeding();
  food->check_opecatity(0, food_view::kBowl);
  food->selected_food = 3;
  tap(kBowlHome);
  EXPECT_EQ(food->which_tool, food_view::kPhone);  // the held item's release resets it
  wait(1.1);
  EXPECT_EQ(food->side_panel->position(), eng::Vec2(-196, 533));
  EXPECT_EQ(food->tools[food_view::kBowl]->opacity(), 255);

  tap(kBowlHome);
  EXPECT_EQ(food->tools[food_view::kBowl]->opacity(), 150);
  wait(1.1);
  EXPECT_EQ(food->side_panel->position(), eng::Vec2(96, 533));
  EXPECT_EQ(food->arrow_down->scaleX(), 1);
  EXPECT_NEAR(food->food_items[1]->position().x, food->food_home[1].x, 1e-9);
  // Dimmed, it opens nothing a second time.
  tap(kBowlHome);
  EXPECT_EQ(food->side_panel->numberOfRunningActions(), 0);
}

TEST_F(FeedingSteps, HiddenPageCannotBeTakenAndEatenItemsStayHidden) {
  food_view* food = startFeeding();
  food->check_opecatity(0, food_view::kBowl);
  tap(kBowlHome);
  wait(1.1);
  const eng::Vec2 top = food->food_home[1];  // item 6 sits in the same place on page 2

  tap(kArrowUp);  // dimmed while page 1 shows
  EXPECT_EQ(food->food_items[1]->scaleX(), 1);
  tap(kArrowDown);
  wait(0.6);
  EXPECT_EQ(food->food_items[1]->scaleX(), 0);
  EXPECT_EQ(food->food_items[6]->scaleX(), 1);
  EXPECT_EQ(food->arrow_down->opacity(), 150);
  EXPECT_EQ(food->arrow_up->opacity(), 255);

  down(top);
  EXPECT_EQ(food->selected_food, 6);
  move(kAway);
  up(kAway);
  EXPECT_EQ(food->selected_food, 0);
  EXPECT_EQ(food->food_items[6]->position(), top);

  drag(top, kMouth);
  EXPECT_EQ(food->selected_food, 0);
  wait(1.4);
  EXPECT_FALSE(food->food_items[6]->isVisible());
  EXPECT_EQ(effectsOf("eating.mp3"), 1u);
  // One item a visit: the panel leaves 4 s later and the phone becomes the tool.
  wait(2.7);
  EXPECT_EQ(food->tools[food_view::kPhone]->opacity(), 255);
  // The eaten item and the hidden page stay where they are: nothing unseen is set going.
  const eng::Vec2 eatenAt = food->food_items[6]->position();
  EXPECT_EQ(food->food_items[6]->numberOfRunningActions(), 0);
  EXPECT_EQ(food->food_items[1]->numberOfRunningActions(), 0);
  EXPECT_GT(food->food_items[7]->numberOfRunningActions(), 0);
  wait(1.1);
  EXPECT_EQ(food->side_panel->position(), eng::Vec2(-180, 574));
  EXPECT_EQ(food->arrow_up->scaleX(), 0);
  EXPECT_FALSE(food->food_items[6]->isVisible());
  EXPECT_EQ(food->food_items[6]->position(), eatenAt);
  EXPECT_NEAR(food->food_items[1]->position().x, food->food_home[1].x, 1e-9);
  EXPECT_NEAR(food->food_items[7]->position().x, food->food_home[7].x - 300, 1e-9);
}

}  // namespace
}  // namespace game::test
