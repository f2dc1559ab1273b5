// SPDX-License-Identifier: GPL-3.0-or-later
// The feeding scene under a small child's fingers: quick taps on the page arrows, taps where
// something is not shown (yet), things let go away from their target, the phone given before
// the other steps, and nothing that invites a touch while touches are off.
#include <functional>

#include "feeding_fixture.h"
#include "game/app/hand_indication.h"

namespace game::test {
namespace {

using FeedingTouches = FeedingFixture;

TEST_F(FeedingTouches, PageArrowsShowOnePageWhateverTheTaps) {
  struct Tap {
    eng::Vec2 arrow;
    int framesAfter;
  };
  struct Case {
    const char* name;
    std::vector<Tap> taps;
    int page;  // the page that must show in the end
  };
  const Case cases[] = {
      {"down", {{kArrowDown, 0}}, 2},
      {"down, then up at once", {{kArrowDown, 2}, {kArrowUp, 0}}, 1},
      {"down, then up while page 2 grows", {{kArrowDown, 20}, {kArrowUp, 0}}, 1},
      {"down, up, down", {{kArrowDown, 2}, {kArrowUp, 2}, {kArrowDown, 0}}, 2},
      {"down, up, down, up", {{kArrowDown, 1}, {kArrowUp, 1}, {kArrowDown, 1}, {kArrowUp, 0}}, 1},
      {"the dimmed arrow twice", {{kArrowUp, 1}, {kArrowUp, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    food_view* food = startFeeding();
    openPanel(*food);
    for (const Tap& t : c.taps) {
      tap(t.arrow);
      frames(t.framesAfter);
    }
    wait(0.6);
    const int shown = (c.page - 1) * food_view::kFoodPage + 1;
    const int hidden = (2 - c.page) * food_view::kFoodPage + 1;
    for (int k = 0; k < food_view::kFoodPage; ++k) {
      EXPECT_EQ(food->food_items[shown + k]->scaleX(), 1) << shown + k;
      EXPECT_EQ(food->food_items[hidden + k]->scaleX(), 0) << hidden + k;
    }
    // The arrow towards the page shown is dimmed; the other one leads to the hidden page.
    EXPECT_EQ(food->arrow_down->opacity(), c.page == 2 ? 150 : 255);
    EXPECT_EQ(food->arrow_up->opacity(), c.page == 1 ? 150 : 255);
    // The top slot gives the item drawn there.
    down(food->food_home[1]);
    EXPECT_EQ(food->selected_food, shown);
    up(food->food_home[1]);
  }
}

TEST_F(FeedingTouches, SidePanelTakesTouchesOnlyWhileItIsIn) {
  struct Case {
    const char* name;
    std::function<void(food_view&)> reach;
  };
  const Case cases[] = {
      {"sliding in",
       [&](food_view& food) {
         food.check_opecatity(0, food_view::kBowl);
         tap(kBowlHome);
         wait(0.85);
       }},
      {"sliding out after a meal",
       [&](food_view& food) {
         openPanel(food);
         drag(food.food_home[1], kMouth);
         wait(4.15);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    food_view* food = startFeeding();
    c.reach(*food);
    const size_t meals = effectsOf("eating.mp3");
    const size_t taps = effectsOf("tap button.mp3");
    ASSERT_GT(food->arrow_down->scaleX(), 0);
    ASSERT_GT(drawnAt(*food->food_items[2]).x, 0);  // on screen

    tap(drawnAt(*food->arrow_down));
    EXPECT_EQ(food->arrow_down->opacity(), 255);
    EXPECT_EQ(food->food_items[2]->numberOfRunningActions(), 1);  // its slide, no page growth

    down(drawnAt(*food->food_items[2]));
    EXPECT_EQ(food->selected_food, 0);
    move(kMouth);
    up(kMouth);
    wait(1.4);
    EXPECT_EQ(effectsOf("eating.mp3"), meals);
    EXPECT_EQ(effectsOf("tap button.mp3"), taps);
    EXPECT_TRUE(food->food_items[2]->isVisible());
  }
}

TEST_F(FeedingTouches, HiddenPlayerButtonsNeverAnswer) {
  struct Case {
    const char* name;
    bool afterJuice;
    eng::Vec2 button;
  };
  const Case cases[] = {
      {"next, at the glass step", false, kNext},
      {"play, at the glass step", false, kPlay},
      {"next, at the drinking step", true, kNext},
      {"play, at the drinking step", true, kPlay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    food_view* food = c.afterJuice ? startDrinking(3) : startFeeding(3);
    ASSERT_GT(food_hint->hand->numberOfRunningActions(), 0);  // the step's hint runs
    tap(c.button);
    EXPECT_EQ(food->which_song, 1);
    EXPECT_EQ(food->song_playing, 0);
    EXPECT_GT(food_hint->hand->numberOfRunningActions(), 0);  // the hint was not eaten
    EXPECT_EQ(countLogs("which_song 2"), 0u);
    EXPECT_EQ(effectsOf("Music_1.mp3") + effectsOf("Music_2.mp3"), 0u);

    // Given the phone, the player opens paused on song 1, showing play.
    food->check_opecatity(0, food_view::kPhone);
    drag(kPhoneHome, kPhoneTarget);
    wait(1.1);
    EXPECT_EQ(food->song_play->imageFile(), "song_play.png");
    EXPECT_EQ(food->song_playing, 0);
    ASSERT_EQ(effectsOf("Music_1.mp3"), 1u);
    EXPECT_EQ(events("effect_resume").size(), 0u);
    trace.clear();
  }
}

TEST_F(FeedingTouches, PlayerAnswersWhereItIsDrawnWhileItOpens) {
  food_view* food = startFeeding();
  food->check_opecatity(0, food_view::kPhone);
  drag(kPhoneHome, kPhoneTarget);
  frames(12);
  ASSERT_LT(food->music_panel->scaleX(), 0.9);

  tap(kNext);  // where next will be, not where it is drawn now
  EXPECT_EQ(food->which_song, 1);
  tap(drawnAt(*food->song_next));
  EXPECT_EQ(food->which_song, 2);
  tap(drawnAt(*food->song_play));
  EXPECT_EQ(food->song_playing, 1);
  EXPECT_FALSE(handShows(food_hint));
}

TEST_F(FeedingTouches, LetGoObjectStaysHomeUntilTouched) {
  struct Case {
    const char* name;
    bool afterJuice;
    double settle;
    // Picks the object up and lets it go (or loses it) away from its target.
    std::function<void(food_view&)> letGo;
    std::function<eng::Sprite*(food_view&)> object;
    eng::Vec2 home, target;
    int z;            // its z-order once let go
    bool takenAgain;  // a touch on it picks it up again
  };
  auto phone = [](food_view& f) { return f.tools[food_view::kPhone]; };
  auto glass = [](food_view& f) { return f.juice_glass; };
  const Case cases[] = {
      {"phone released away", false, 1.7,
       [&](food_view& f) {
         f.check_opecatity(0, food_view::kPhone);
         drag(kPhoneHome, kAway);
       },
       phone, kPhoneHome, kPhoneTarget, 4, true},
      {"juice glass released away", true, 2.5, [&](food_view&) { drag(kGlassHome, kAway); }, glass, kGlassHome, kMouth,
       100, true},
      // Taken early, the phone is dimmed and sent home at 1.6 s while still held.
      {"phone dimmed while held", false, 1.2,
       [&](food_view&) {
         down(kPhoneHome);
         move(kAway);
         wait(0.5);
         move({450, 500});
         move(kPhoneTarget);
         up(kPhoneTarget);
       },
       phone, kPhoneHome, kPhoneTarget, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    islevelOpen[2] = false;
    food_view* food = c.afterJuice ? startDrinking(c.settle) : startFeeding(c.settle);
    // The step ended: the phone gave the player, or the glass was drunk and the bowl is next.
    auto stepDone = [&] { return islevelOpen[2] || food->tools[food_view::kBowl]->opacity() == 255; };
    c.letGo(*food);
    eng::Sprite* object = c.object(*food);
    EXPECT_EQ(object->position(), c.home);
    EXPECT_EQ(object->localZOrder(), c.z);
    EXPECT_FALSE(stepDone());

    // A touch elsewhere does not bring it back under the finger.
    down({500, 700});
    move({520, 720});
    EXPECT_EQ(object->position(), c.home);
    move(c.target);
    up(c.target);
    EXPECT_EQ(object->position(), c.home);
    EXPECT_FALSE(stepDone());

    drag(c.home, c.target);
    EXPECT_EQ(stepDone(), c.takenAgain);
  }
}

TEST_F(FeedingTouches, PhoneGivenEarlyCompletesOnceAndItsPlayerKeepsAnswering) {
  food_view* food = startDrinking(1.2);
  drag(kPhoneHome, kPhoneTarget);
  ASSERT_TRUE(islevelOpen[2]);
  wait(1.1);

  // The other steps go on; the player answers whichever tool was used last.
  drag(kGlassHome, kMouth);
  wait(4.1);
  tap(kBowlHome);
  ASSERT_EQ(food->which_tool, food_view::kBowl);
  tap(kNext);
  EXPECT_EQ(food->which_song, 2);
  wait(1.1);
  drag(food->food_home[1], kMouth);
  wait(5.2);
  ASSERT_EQ(food->side_panel->position(), eng::Vec2(-180, 574));

  // The phone was given: it is not offered again, and it completes nothing a second time.
  eng::Sprite* phone = food->tools[food_view::kPhone];
  EXPECT_EQ(phone->opacity(), 150);
  for (int i = 0; i < 60; ++i, frames(1)) ASSERT_EQ(phone->scaleX(), 1) << i;
  drag(kPhoneHome, kPhoneTarget);
  EXPECT_EQ(events("store_set", "key", "level_done").size(), 1u);
  EXPECT_EQ(events("store_set", "key", "islevel2").size(), 1u);
  EXPECT_EQ(effectsOf("Music_1.mp3"), 1u);
  EXPECT_EQ(phone->position(), kPhoneHome);
}

TEST_F(FeedingTouches, NothingInvitesATouchThatIsNotAnswered) {
  // Before 1 s every tool waits at scale 0; the glass tool does not pulse while it is dimmed
  // (glass step) or used (drinking step).
  for (bool afterJuice : {false, true}) {
    SCOPED_TRACE(afterJuice ? "drinking step" : "glass step");
    food_view* food = afterJuice ? startDrinking(0.5) : startFeeding(0.5);
    for (int i = 0; i < 24; ++i, frames(1))
      for (int t = 0; t < 3; ++t) ASSERT_EQ(food->tools[t]->scaleX(), 0) << "tool " << t << ", frame " << i;
  }

  // After the drink, neither the bowl nor the hand invites a touch before touches are back.
  food_view* food = startDrinking();
  drag(kGlassHome, kMouth);
  eng::Sprite* bowl = food->tools[food_view::kBowl];
  int off = 0;
  for (; !food->touch_listener->isEnabled() && off < 600; ++off, frames(1)) {
    ASSERT_EQ(bowl->scaleX(), 1) << off;
    ASSERT_FALSE(handShows(food_hint)) << off;
  }
  EXPECT_GT(off, 200);
  wait(0.4);
  EXPECT_NE(bowl->scaleX(), 1);
  EXPECT_TRUE(handShows(food_hint));
  tap(kBowlHome);
  EXPECT_EQ(food->which_tool, food_view::kBowl);
}

}  // namespace
}  // namespace game::test
